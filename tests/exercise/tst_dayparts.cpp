// The time of day: the parts of the day across noon and midnight, the face a time is read on and
// back, the day strip's tables, the questions of 一天的時間 and 24小時制 and their drawing.
#include <QSet>
#include <QTest>
#include <algorithm>

#include "exercise/DayParts.h"

using exercise::Activity;
using exercise::DayTime;
using exercise::Hour24Level;
using exercise::Level;
using exercise::PartOfDay;
using exercise::Sky;

// Registering the enums with the meta-type system is what lets them serve as QTest data columns
// and be read back with QFETCH.
Q_DECLARE_METATYPE(PartOfDay)
Q_DECLARE_METATYPE(Sky)
Q_DECLARE_METATYPE(Activity)
Q_DECLARE_METATYPE(Level)
Q_DECLARE_METATYPE(Hour24Level)

namespace {

// Formats a time with the hour unpadded and the minute in two digits, so {9, 5} gives "9:05"; the
// expected first and last times in the data tables are written in this form.
QString text(const DayTime &t) {
  return QStringLiteral("%1:%2").arg(t.hour24).arg(t.minute, 2, 10, QLatin1Char('0'));
}

// Every span of a table begins where the one before it ends, from 0:00 to 24:00.
template <typename Spans>
void coversTheDay(const Spans &spans) {
  // at holds where the previous span ended, in minutes since midnight; starting at 0 makes the
  // first span begin at 0:00, and requiring each end to lie past at refuses empty or backward
  // spans.
  int at = 0;
  for (const auto &span : spans) {
    QCOMPARE(span.start.minutes(), at);
    QVERIFY2(span.end.minutes() > at, qPrintable(text(span.start)));
    at = span.end.minutes();
  }
  // The last span must end at 1440, that is 24:00, so an end of 24:00 has to be expressible
  // through minutes().
  QCOMPARE(at, 24 * 60);
}

// Draws `draws` questions: each is one of `times`, and is the one a second generator picks with
// a single draw of below(times.size()); together they bring up every time.
template <typename Draw>
void drawsUniformlyFrom(const std::vector<DayTime> &times, Draw draw, int draws) {
  QVERIFY(!times.empty());
  // Both generators get the same seed, so expected replays the single below(times.size()) draw
  // each question should use; a draw that took a second number, or picked from the list in another
  // order, would fall out of step with expected and fail the comparison.
  RandomSource random, expected;
  random.seed(7);
  expected.seed(7);
  QSet<int> seen;
  for (int i = 0; i < draws; ++i) {
    const DayTime t = draw(random);
    const DayTime one = times[static_cast<size_t>(expected.below(static_cast<int>(times.size())))];
    QVERIFY2(t == one, qPrintable(text(t) + " is not the one draw " + text(one)));
    seen.insert(t.minutes());
  }
  // Equality needs every listed time to come up and the list to hold no time twice, since seen
  // counts distinct minutes.
  QCOMPARE(seen.size(), static_cast<qsizetype>(times.size()));
}

}  // namespace

class DayPartsTest : public QObject {
  Q_OBJECT

 private slots:
  // A time's part, its face and its word, and back from part and face, at the edges of the parts.
  void partAndFace_data() {
    QTest::addColumn<int>("hour24");
    QTest::addColumn<int>("minute");
    QTest::addColumn<PartOfDay>("part");
    QTest::addColumn<int>("faceHour");
    QTest::addColumn<QString>("word");
    // Midnight's hour reads 12 on the face and gets the word 午夜, yet its part is still 上午; from
    // 1:00 the word is 上午.
    QTest::newRow("midnight") << 0 << 0 << PartOfDay::Morning << 12 << "午夜";
    QTest::newRow("half past midnight") << 0 << 30 << PartOfDay::Morning << 12 << "午夜";
    QTest::newRow("one at night") << 1 << 0 << PartOfDay::Morning << 1 << "上午";
    QTest::newRow("before dawn") << 5 << 59 << PartOfDay::Morning << 5 << "上午";
    QTest::newRow("last of the morning") << 11 << 59 << PartOfDay::Morning << 11 << "上午";
    // 中午 covers only the 12 o'clock hour, 12:00 to 12:59; 13:00 starts 下午 with face hour 1.
    QTest::newRow("noon") << 12 << 0 << PartOfDay::Noon << 12 << "中午";
    QTest::newRow("last of noon") << 12 << 59 << PartOfDay::Noon << 12 << "中午";
    QTest::newRow("one after noon") << 13 << 0 << PartOfDay::Afternoon << 1 << "下午";
    QTest::newRow("last of the afternoon") << 17 << 59 << PartOfDay::Afternoon << 5 << "下午";
    QTest::newRow("six in the evening") << 18 << 0 << PartOfDay::Evening << 6 << "晚上";
    QTest::newRow("last of the day") << 23 << 59 << PartOfDay::Evening << 11 << "晚上";
  }
  void partAndFace() {
    QFETCH(int, hour24);
    QFETCH(int, minute);
    QFETCH(PartOfDay, part);
    QFETCH(int, faceHour);
    QFETCH(QString, word);
    const DayTime t{hour24, minute};
    QCOMPARE(exercise::partOf(t), part);
    QCOMPARE(exercise::faceTime(t).hour, faceHour);
    QCOMPARE(exercise::faceTime(t).minute, minute);
    QCOMPARE(exercise::dayWord(t), word);
    // Part and face together must bring back the exact time, so 0:30, read as 上午 12:30, has to
    // return to 0:30 and not to 12:30.
    const std::optional<DayTime> back = exercise::dayTimeOf(part, exercise::faceTime(t));
    QVERIFY(back.has_value());
    QCOMPARE(text(*back), text(t));
  }

  // Every minute of the day comes back from its part and face, and a part and a face give
  // nothing but a time of that part on that face.
  void backFromPartAndFaceEverywhere() {
    for (int m = 0; m < 24 * 60; ++m) {
      const DayTime t = exercise::dayTimeAt(m);
      const std::optional<DayTime> back =
          exercise::dayTimeOf(exercise::partOf(t), exercise::faceTime(t));
      QVERIFY2(back && *back == t, qPrintable(text(t)));
    }
    // With minute 20 on each of the 48 part-and-hour pairs, only real ones give a time: 上午 has 12
    // (12 for the 0 o'clock hour, then 1 to 11), 中午 1, 下午 5 (1 to 5) and 晚上 6 (6 to 11), which
    // adds up to 24.
    int found = 0;
    for (PartOfDay part : exercise::allParts) {
      for (int hour = 1; hour <= 12; ++hour) {
        const std::optional<DayTime> t = exercise::dayTimeOf(part, ClockTime{hour, 20});
        if (!t) continue;
        ++found;
        QCOMPARE(exercise::partOf(*t), part);
        QCOMPARE(exercise::faceTime(*t).hour, hour);
      }
    }
    QCOMPARE(found, 24);  // each hour of the day once
  }

  void noTimeForPartAndFace_data() {
    QTest::addColumn<PartOfDay>("part");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    // Each row names a face hour outside its part, as 中午 takes only 12, 下午 only 1 to 5 and 晚上 only
    // 6 to 11; the last row has a valid part and hour but a minute past 59.
    QTest::newRow("中午 one") << PartOfDay::Noon << 1 << 0;
    QTest::newRow("中午 eleven") << PartOfDay::Noon << 11 << 30;
    QTest::newRow("下午 twelve") << PartOfDay::Afternoon << 12 << 30;
    QTest::newRow("下午 six") << PartOfDay::Afternoon << 6 << 0;
    QTest::newRow("晚上 twelve") << PartOfDay::Evening << 12 << 0;
    QTest::newRow("晚上 five") << PartOfDay::Evening << 5 << 0;
    QTest::newRow("minute 60") << PartOfDay::Morning << 3 << 60;
  }
  void noTimeForPartAndFace() {
    QFETCH(PartOfDay, part);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QVERIFY(!exercise::dayTimeOf(part, ClockTime{hour, minute}).has_value());
  }

  void names() {
    QStringList all;
    for (PartOfDay part : exercise::allParts) {
      all << exercise::partName(part);
      QCOMPARE(exercise::partNamed(exercise::partName(part)), part);
    }
    QCOMPARE(all, (QStringList{"上午", "中午", "下午", "晚上"}));
    // 午夜 is a word dayWord gives, but not the name of a part, so looking it up finds nothing.
    QVERIFY(!exercise::partNamed("午夜"));
    QVERIFY(!exercise::partNamed(""));

    for (Hour24Level level : exercise::allHour24Levels) {
      QCOMPARE(exercise::hour24LevelNamed(exercise::hour24LevelName(level)), level);
    }
    QCOMPARE(exercise::hour24LevelName(Hour24Level::AfternoonHours), QString("下午整點"));
    QCOMPARE(exercise::hour24LevelName(Hour24Level::AfternoonEvening), QString("下午晚上"));
    QCOMPARE(exercise::hour24LevelName(Hour24Level::WholeDay), QString("全天"));
    QVERIFY(!exercise::hour24LevelNamed("整點"));
    for (auto direction : exercise::allHour24Directions) {
      QCOMPARE(exercise::hour24DirectionNamed(exercise::hour24DirectionName(direction)), direction);
    }
    // Distinct names are needed for the round trip above to tell the two directions apart.
    QVERIFY(exercise::hour24DirectionName(exercise::Hour24Direction::Reading) !=
            exercise::hour24DirectionName(exercise::Hour24Direction::Setting));
  }

  // The strip: each table covers the day once, without gaps or overlaps.
  void stripTablesCoverTheDay() {
    coversTheDay(exercise::skySpans);
    coversTheDay(exercise::activitySpans);
  }

  void strip_data() {
    QTest::addColumn<int>("hour24");
    QTest::addColumn<int>("minute");
    QTest::addColumn<Sky>("sky");
    QTest::addColumn<bool>("sun");
    QTest::addColumn<QString>("activity");
    // Night runs until 5:00, dawn to 6:00, day to 17:30, dusk to 18:30, then night again; the sun
    // shows in every sky except night.
    QTest::newRow("midnight") << 0 << 0 << Sky::Night << false << "睡覺";
    QTest::newRow("before dawn") << 4 << 59 << Sky::Night << false << "睡覺";
    QTest::newRow("dawn") << 5 << 0 << Sky::Dawn << true << "睡覺";
    QTest::newRow("getting up") << 6 << 0 << Sky::Day << true << "起床";
    QTest::newRow("to school") << 7 << 0 << Sky::Day << true << "上學";
    QTest::newRow("morning lessons") << 11 << 59 << Sky::Day << true << "上學";
    QTest::newRow("lunch") << 12 << 0 << Sky::Day << true << "吃午餐";
    QTest::newRow("afternoon lessons") << 13 << 0 << Sky::Day << true << "上學";
    QTest::newRow("out of school") << 16 << 0 << Sky::Day << true << "放學";
    QTest::newRow("dusk") << 17 << 30 << Sky::Dusk << true << "放學";
    QTest::newRow("dinner") << 18 << 0 << Sky::Dusk << true << "吃晚餐";
    QTest::newRow("night") << 18 << 30 << Sky::Night << false << "吃晚餐";
    QTest::newRow("bedtime") << 21 << 0 << Sky::Night << false << "睡覺";
    QTest::newRow("last minute") << 23 << 59 << Sky::Night << false << "睡覺";
  }
  void strip() {
    QFETCH(int, hour24);
    QFETCH(int, minute);
    QFETCH(Sky, sky);
    QFETCH(bool, sun);
    QFETCH(QString, activity);
    const DayTime t{hour24, minute};
    QCOMPARE(exercise::skyAt(t), sky);
    QCOMPARE(exercise::sunShows(exercise::skyAt(t)), sun);
    QCOMPARE(exercise::activityName(exercise::activityAt(t)), activity);
  }

  // Each window of 一天的時間 lies inside its part, and only at the waking day's times.
  void questionWindows() {
    // Each window includes both first and last, and every minute between them is checked, not just
    // the ends.
    for (const exercise::QuestionWindow &w : exercise::dayQuestionWindows) {
      for (int m = w.first.minutes(); m <= w.last.minutes(); ++m) {
        const DayTime t = exercise::dayTimeAt(m);
        QVERIFY2(exercise::partOf(t) == w.part, qPrintable(text(t)));
        QVERIFY2(m >= 6 * 60 && m <= 21 * 60 + 30, qPrintable(text(t)));
      }
    }
  }

  void dayQuestionTimes_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // 上午 6-11, 中午 12, 下午 13-17, 晚上 19-21 (the whole hours, then their halves too).
    QTest::newRow("整點") << Level::OClock << 6 + 1 + 5 + 3 << "6:00"
                          << "21:00";
    // 半點 adds the half past of each whole hour, doubling 15 times to 30, so the last time moves
    // from 21:00 to 21:30.
    QTest::newRow("半點") << Level::HalfHour << 12 + 2 + 10 + 6 << "6:00"
                          << "21:30";
    // At five minutes each window runs from its first hour to half past its last: 6:00 to 11:30 is
    // 66 steps of five plus the start, 67 times, and likewise 12:00 to 12:30 gives 7, 13:00 to
    // 17:30 gives 55 and 19:00 to 21:30 gives 31, 160 in all.
    QTest::newRow("五分") << Level::FiveMinutes << 67 + 7 + 55 + 31 << "6:00"
                          << "21:30";
  }
  void dayQuestionTimes() {
    QFETCH(Level, level);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const std::vector<DayTime> times = exercise::dayQuestionTimes(level);
    QCOMPARE(static_cast<int>(times.size()), count);
    QCOMPARE(text(times.front()), first);
    QCOMPARE(text(times.back()), last);
    // Each time's minute must appear exactly once in the level's list of minutes, so every
    // question sits on a minute the level allows.
    const std::vector<int> minutes = exercise::levelMinutes(level);
    for (const DayTime &t : times) {
      QVERIFY2(std::count(minutes.begin(), minutes.end(), t.minute) == 1, qPrintable(text(t)));
    }
    // Forty draws per time makes it all but certain that every time turns up, which
    // drawsUniformlyFrom requires.
    drawsUniformlyFrom(
        times, [level](RandomSource &r) { return exercise::drawDayQuestion(level, r); },
        count * 40);
  }

  void dayLevelsAreTheSchoolLevels() {
    QStringList names;
    for (Level level : exercise::dayLevels) names << exercise::levelName(level);
    QCOMPARE(names, (QStringList{"整點", "半點", "五分"}));
  }

  void hour24QuestionTimes_data() {
    QTest::addColumn<Hour24Level>("level");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // midnightAndNoon says whether any time reads 12 on the face; only the whole day reaches the 0
    // and 12 o'clock hours.
    QTest::addColumn<bool>("midnightAndNoon");
    QTest::newRow("下午整點") << Hour24Level::AfternoonHours << 5 << "13:00"
                              << "17:00" << false;
    // AfternoonEvening takes every minute from 13:00 to 23:59, 11 hours of 60 minutes, so 660
    // times.
    QTest::newRow("下午晚上") << Hour24Level::AfternoonEvening << 11 * 60 << "13:00"
                              << "23:59" << false;
    QTest::newRow("全天") << Hour24Level::WholeDay << 24 * 60 << "0:00"
                          << "23:59" << true;
  }
  void hour24QuestionTimes() {
    QFETCH(Hour24Level, level);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, midnightAndNoon);
    const std::vector<DayTime> times = exercise::hour24QuestionTimes(level);
    QCOMPARE(static_cast<int>(times.size()), count);
    QCOMPARE(text(times.front()), first);
    QCOMPARE(text(times.back()), last);
    bool twelveOnTheFace = false;
    for (const DayTime &t : times) {
      // Only AfternoonHours is held to o'clock times; the other levels use every minute.
      if (level == Hour24Level::AfternoonHours) QCOMPARE(t.minute, 0);
      twelveOnTheFace = twelveOnTheFace || exercise::faceTime(t).hour == 12;
    }
    QCOMPARE(twelveOnTheFace, midnightAndNoon);
    drawsUniformlyFrom(
        times, [level](RandomSource &r) { return exercise::drawHour24Question(level, r); },
        count * 20);
  }

  // The 24-hour box: what an answer box takes, below 24.
  void hour24Box_data() {
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("held");
    // An empty box is accepted and stays empty, and a single digit such as 2 is kept because more
    // typing may still make a valid hour.
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("0") << "0" << true << "0";
    QTest::newRow("2 on the way to 23") << "2" << true << "2";
    QTest::newRow("23") << "23" << true << "23";
    QTest::newRow("24 refused") << "24" << false << "";
    QTest::newRow("99 refused") << "99" << false << "";
    // Full-width digits are accepted and held as ordinary digits, but their value is still
    // checked, so ２４ is refused just like 24.
    QTest::newRow("full-width 15") << "１５" << true << "15";
    QTest::newRow("full-width 24 refused") << "２４" << false << "";
    QTest::newRow("three digits") << "123" << false << "";
    QTest::newRow("a letter") << "1a" << false << "";
  }
  void hour24Box() {
    QFETCH(QString, edited);
    QFETCH(bool, taken);
    QFETCH(QString, held);
    const std::optional<QString> box = exercise::acceptedHour24Text(edited);
    QCOMPARE(box.has_value(), taken);
    if (taken) QCOMPARE(*box, held);
  }
};

// QTEST_APPLESS_MAIN runs the slots without creating an application object.
QTEST_APPLESS_MAIN(DayPartsTest)
#include "tst_dayparts.moc"
