// Elapsed time: durations across noon and midnight, the questions each level draws (checked as
// properties of many draws), the part of day, what the duration boxes take, and the texts the
// records keep.
#include <QMap>
#include <QSet>
#include <QTest>

#include "exercise/Elapsed.h"

using exercise::ElapsedLevel;
using exercise::HowLongQuestion;
using exercise::Moment;
using exercise::PartOfDay;
using exercise::WhatTimeQuestion;

Q_DECLARE_METATYPE(exercise::ElapsedLevel)
Q_DECLARE_METATYPE(exercise::PartOfDay)

namespace {

// Minutes in half a day, 720; dividing a moment's minutes by it gives the half day the moment
// falls in, counted from the start of day 0.
constexpr int halfDay = 12 * 60;

// Minutes of the moment for a 24-hour time on the given day, day 0 by default; at(7, 0, 1) is 7:00
// on the day after.
int at(int hour24, int minute, int day = 0) {
  return Moment::at(day, hour24, minute).minutes;
}

// The level's rule for a pair of times in time order, as the levels are described to teachers.
// Returns what is wrong, or an empty text.
QString breaksLevel(ElapsedLevel level, Moment from, Moment to) {
  // The rules shared by all levels come first: some time must pass, less than a day, and both ends
  // lie on a five-minute mark.
  const int length = to.minutes - from.minutes;
  if (length <= 0) return QStringLiteral("no time passes");
  if (length >= 24 * 60) return QStringLiteral("a day or longer");
  if (from.minutes % 5 != 0 || to.minutes % 5 != 0) return QStringLiteral("off the five minutes");
  // Using the minute before the end lets a span that ends exactly at 12:00 still count as one half
  // day: 9:00 to 12:00 gives 540 / 720 = 0 and 719 / 720 = 0.
  const bool oneHalfDay = from.minutes / halfDay == (to.minutes - 1) / halfDay;
  switch (level) {
    case ElapsedLevel::WholeHours:
      if (from.minute() != 0 || to.minute() != 0) return QStringLiteral("not o'clock");
      // 整時 checks that both times are o'clock and then also keeps the no-borrow rule, which two
      // o'clock times always pass.
      [[fallthrough]];
    case ElapsedLevel::NoBorrow:
      if (to.minute() < from.minute()) return QStringLiteral("borrows");
      break;
    case ElapsedLevel::Borrow:
      // 借位 needs the end's minute below the start's, as in 2:50 to 4:05.
      if (to.minute() >= from.minute()) return QStringLiteral("does not borrow");
      break;
    // The two crossing levels return inside the switch, so the half-day and same-face checks below
    // apply only to the first three levels.
    case ElapsedLevel::AcrossNoon:
      if (from.day() != 0 || to.day() != 0) return QStringLiteral("not on the first day");
      // The start must fall from 6:00 up to but not including 12:00; the end must lie after 12:00,
      // up to and including 18:00.
      if (from.hour24() < 6 || from.minutes >= at(12, 0)) return QStringLiteral("start not 上午");
      if (to.minutes <= at(12, 0) || to.minutes > at(18, 0)) return QStringLiteral("end not 下午");
      return QString();
    case ElapsedLevel::AcrossMidnight:
      if (from.day() != 0 || from.hour24() < 18) return QStringLiteral("start not 晚上");
      // The end must be on the next day, from 5:00 to 11:59.
      if (to.day() != 1 || to.hour24() < 5 || to.hour24() >= 12) {
        return QStringLiteral("end not the next 上午");
      }
      return QString();
  }
  if (!oneHalfDay) return QStringLiteral("leaves its half day");
  // Inside one half day the faces can still match when a span runs from 0:00 to 12:00, since both
  // read 12:00.
  if (from.clock().sameClock(to.clock())) return QStringLiteral("the faces show the same time");
  return QString();
}

QString describe(Moment from, Moment to) {
  return QStringLiteral("%1 -> %2").arg(from.minutes).arg(to.minutes);
}

// Number of questions drawn for each level in the property tests.
constexpr int draws = 4000;

// Adds one data row per level, named by the level's own name, for the tests that run once per
// level.
void levelRows() {
  QTest::addColumn<ElapsedLevel>("level");
  for (ElapsedLevel level : exercise::allElapsedLevels) {
    QTest::newRow(qPrintable(exercise::elapsedLevelName(level))) << level;
  }
}

}  // namespace

class ElapsedTest : public QObject {
  Q_OBJECT

 private slots:
  void elapsedMinutes_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("minutes");
    QTest::newRow("whole hours") << at(3, 0) << at(7, 0) << 240;
    QTest::newRow("borrowing an hour") << at(14, 50) << at(16, 10) << 80;
    QTest::newRow("across noon") << at(9, 30) << at(14, 15) << 285;
    QTest::newRow("up to noon") << at(11, 20) << at(12, 0) << 40;
    QTest::newRow("across midnight, end on day two") << at(22, 0) << at(7, 0, 1) << 540;
    // An end read earlier than the start on the same day is taken as the next day, so 22:00 to
    // 7:00 is 540 minutes either way.
    QTest::newRow("across midnight, end read on the next day") << at(22, 0) << at(7, 0) << 540;
    QTest::newRow("to midnight") << at(23, 55) << at(0, 0, 1) << 5;
    // Equal start and end count as a whole day, 1440 minutes, not zero.
    QTest::newRow("the same time is a whole day") << at(8, 0) << at(8, 0) << 24 * 60;
  }
  void elapsedMinutes() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, minutes);
    QCOMPARE(exercise::elapsedMinutes({start}, {end}), minutes);
  }

  void momentParts() {
    const Moment m = Moment::at(1, 22, 35);
    QCOMPARE(m.day(), 1);
    QCOMPARE(m.hour24(), 22);
    QCOMPARE(m.minute(), 35);
    // 22:35 on day 1 reads 10 on the face, and both 0:05 and 12:00 read 12.
    QCOMPARE(m.clock().hour, 10);
    QCOMPARE(Moment::at(0, 0, 5).clock().hour, 12);
    QCOMPARE(Moment::at(0, 12, 0).clock().hour, 12);
  }

  void levelNames() {
    QStringList names;
    for (ElapsedLevel level : exercise::allElapsedLevels) {
      names << exercise::elapsedLevelName(level);
      QCOMPARE(exercise::elapsedLevelNamed(names.last()), std::optional<ElapsedLevel>(level));
    }
    QCOMPARE(names, QStringList({"整時", "不借位", "借位", "跨中午", "跨半夜"}));
    // 整點 is a level of the day-parts exercise, not of elapsed time, so it names no level here.
    QVERIFY(!exercise::elapsedLevelNamed(QStringLiteral("整點")));
  }

  void whatEachLevelShows() {
    QString shown;
    for (ElapsedLevel level : exercise::allElapsedLevels) {
      shown += QStringLiteral("%1%2%3 ")
                   .arg(exercise::showsPartOfDay(level))
                   .arg(exercise::shows24Hour(level))
                   .arg(exercise::asksEarlier(level));
    }
    // Each group gives part of day, 24-hour and earlier as 0 or 1, in level order: the first three
    // levels show none, 跨中午 shows the part of day and asks earlier, and 跨半夜 does all three.
    QCOMPARE(shown, QStringLiteral("000 000 000 101 111 "));
  }

  // ---- question drawing: properties over many draws ------------------------------------------

  // Every question keeps the level's rule; over many draws the level's range shows: both halves
  // of the day below noon, every start minute the level allows, whole-hour and under-an-hour
  // durations where they belong.
  void howLongKeepsTheLevel_data() { levelRows(); }
  void howLongKeepsTheLevel() {
    QFETCH(ElapsedLevel, level);
    RandomSource random;
    random.seed(7);
    // halves records the half day of each start as its minutes divided by 720; startMinutes
    // records the minute past the hour.
    QSet<int> halves, startMinutes;
    bool underAnHour = false;
    int shortest = 24 * 60, longest = 0;
    for (int i = 0; i < draws; ++i) {
      const HowLongQuestion q = exercise::drawHowLong(level, random);
      const QString fault = breaksLevel(level, q.start, q.end);
      if (!fault.isEmpty()) QFAIL(qPrintable(describe(q.start, q.end) + ": " + fault));
      // The question's own length must agree with elapsedMinutes for its two ends.
      QCOMPARE(q.minutes(), exercise::elapsedMinutes(q.start, q.end));
      halves << q.start.minutes / halfDay;
      startMinutes << q.start.minute();
      underAnHour = underAnHour || q.minutes() < 60;
      shortest = std::min(shortest, q.minutes());
      longest = std::max(longest, q.minutes());
    }
    switch (level) {
      case ElapsedLevel::WholeHours:
        QCOMPARE(halves.size(), 2);
        // 整時 starts only at :00, and its durations run from 1 to 11 hours.
        QCOMPARE(startMinutes.size(), 1);
        QCOMPARE(shortest, 60);
        QCOMPARE(longest, 11 * 60);
        break;
      case ElapsedLevel::NoBorrow:
      case ElapsedLevel::Borrow:
        // Starts must come from both halves and cover the 12 five-minute marks from :00 to :55, or
        // 11 of them for 借位.
        QCOMPARE(halves.size(), 2);
        // A start on the hour has no minutes to borrow from.
        QCOMPARE(startMinutes.size(), level == ElapsedLevel::Borrow ? 11 : 12);
        QVERIFY(underAnHour);
        QVERIFY(longest > 10 * 60);
        break;
      case ElapsedLevel::AcrossNoon:
      case ElapsedLevel::AcrossMidnight:
        // The crossing levels check only start minutes and length, since their starts lie in fixed
        // parts of the day.
        QCOMPARE(startMinutes.size(), 12);
        QVERIFY(longest > 10 * 60);
        break;
    }
  }

  // 整時 has few enough pairs to see them all come about equally often: 77 pairs of o'clock
  // times a half day (1 to 11 hours apart), in each of the two halves.
  void wholeHoursAreUniform() {
    RandomSource random;
    random.seed(11);
    QMap<QPair<int, int>, int> counts;
    // 154 pairs times 200 draws, so each pair is expected about 200 times and must land strictly
    // between 100 and 300.
    const int many = 154 * 200;
    for (int i = 0; i < many; ++i) {
      const HowLongQuestion q = exercise::drawHowLong(ElapsedLevel::WholeHours, random);
      ++counts[{q.start.minutes, q.end.minutes}];
    }
    // The 77: the 13 o'clock times from 0:00 to 12:00 make 78 pairs in time order, and 0:00 to
    // 12:00 is dropped as twelve hours apart with matching faces.
    QCOMPARE(counts.size(), 154);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
      QVERIFY2(it.value() > 200 / 2 && it.value() < 200 * 3 / 2,
               qPrintable(describe({it.key().first}, {it.key().second})));
    }
  }

  // The start and the answer, in time order, are one of the level's pairs; earlier is asked only
  // at the top two levels, and there about as often as later.
  void whatTimeKeepsTheLevel_data() { levelRows(); }
  void whatTimeKeepsTheLevel() {
    QFETCH(ElapsedLevel, level);
    RandomSource random;
    random.seed(3);
    int earlier = 0;
    for (int i = 0; i < draws; ++i) {
      const WhatTimeQuestion q = exercise::drawWhatTime(level, random);
      const Moment answer = q.answer();
      // The answer lies q.minutes after the start, or that many before it when earlier is set.
      QCOMPARE(answer.minutes - q.start.minutes, q.earlier ? -q.minutes : q.minutes);
      // Putting the two ends in time order lets one level rule check both directions.
      const Moment from = q.earlier ? answer : q.start, to = q.earlier ? q.start : answer;
      const QString fault = breaksLevel(level, from, to);
      if (!fault.isEmpty()) QFAIL(qPrintable(describe(from, to) + ": " + fault));
      if (q.earlier) ++earlier;
    }
    if (exercise::asksEarlier(level)) {
      // With 4000 draws, earlier must come up more than 1600 and fewer than 2400 times.
      QVERIFY2(earlier > draws * 2 / 5 && earlier < draws * 3 / 5,
               qPrintable(QString::number(earlier)));
    } else {
      QCOMPARE(earlier, 0);
    }
  }

  // ---- the part of day -----------------------------------------------------------------------

  void partOfDay_data() {
    QTest::addColumn<int>("hour24");
    QTest::addColumn<QString>("word");
    // Here hour 0 gets 上午, since partOfDayWord gives no separate word for midnight.
    QTest::newRow("midnight") << 0 << "上午";
    QTest::newRow("morning") << 11 << "上午";
    QTest::newRow("noon") << 12 << "中午";
    QTest::newRow("afternoon") << 13 << "下午";
    QTest::newRow("late afternoon") << 17 << "下午";
    QTest::newRow("evening") << 18 << "晚上";
    QTest::newRow("late evening") << 23 << "晚上";
  }
  void partOfDay() {
    QFETCH(int, hour24);
    QFETCH(QString, word);
    QCOMPARE(exercise::partOfDayWord(exercise::partOfDayAt(hour24)), word);
  }

  void hourOfDay_data() {
    QTest::addColumn<PartOfDay>("part");
    QTest::addColumn<int>("clockHour");
    QTest::addColumn<int>("hour24");
    QTest::newRow("上午 7") << PartOfDay::Morning << 7 << 7;
    // 12 read in 上午 or 晚上 is midnight, hour 0, while in 中午 or 下午 it is noon; 中午 1 still gives 13,
    // and a clock hour of 0 is read as 12.
    QTest::newRow("上午 12 is midnight") << PartOfDay::Morning << 12 << 0;
    QTest::newRow("中午 12") << PartOfDay::Noon << 12 << 12;
    QTest::newRow("中午 1") << PartOfDay::Noon << 1 << 13;
    QTest::newRow("下午 12 is noon") << PartOfDay::Afternoon << 12 << 12;
    QTest::newRow("下午 3") << PartOfDay::Afternoon << 3 << 15;
    QTest::newRow("晚上 10") << PartOfDay::Evening << 10 << 22;
    QTest::newRow("晚上 12 is midnight") << PartOfDay::Evening << 12 << 0;
    QTest::newRow("hour 0 is 12") << PartOfDay::Afternoon << 0 << 12;
  }
  void hourOfDay() {
    QFETCH(PartOfDay, part);
    QFETCH(int, clockHour);
    QFETCH(int, hour24);
    QCOMPARE(exercise::hour24In(part, clockHour), hour24);
  }

  // ---- the duration boxes --------------------------------------------------------------------

  void durationBoxes_data() {
    QTest::addColumn<bool>("hours");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("taken");  // "refused" when the edit is refused
    QTest::newRow("23 hours") << true << "23"
                              << "23";
    // The hours box takes up to 23 and the minutes box up to 59.
    QTest::newRow("24 hours refused") << true << "24"
                                      << "refused";
    QTest::newRow("59 minutes") << false << "59"
                                << "59";
    QTest::newRow("60 minutes refused") << false << "60"
                                        << "refused";
    QTest::newRow("0") << false << "0"
                       << "0";
    QTest::newRow("emptied") << true << ""
                             << "";
    QTest::newRow("full-width digits") << false << "４５"
                                       << "45";
    QTest::newRow("a letter refused") << true << "1a"
                                      << "refused";
    // Three digits are refused even when their value, here 5, would fit.
    QTest::newRow("three digits refused") << false << "005"
                                          << "refused";
  }
  void durationBoxes() {
    QFETCH(bool, hours);
    QFETCH(QString, edited);
    QFETCH(QString, taken);
    const auto box = hours ? exercise::DurationBox::Hours : exercise::DurationBox::Minutes;
    const std::optional<QString> text = exercise::acceptedDurationText(box, edited);
    QCOMPARE(text.value_or(QStringLiteral("refused")), taken);
  }

  // ---- texts for the records -----------------------------------------------------------------

  void howLongCsv_data() {
    QTest::addColumn<ElapsedLevel>("level");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole hours, afternoon half")
        << ElapsedLevel::WholeHours << at(15, 0) << at(19, 0) << "3:00→7:00";
    QTest::newRow("borrow, minutes with two digits")
        << ElapsedLevel::Borrow << at(2, 50) << at(4, 5) << "2:50→4:05";
    QTest::newRow("ending at noon")
        << ElapsedLevel::NoBorrow << at(9, 0) << at(12, 0) << "9:00→12:00";
    QTest::newRow("across noon with parts of day")
        << ElapsedLevel::AcrossNoon << at(9, 30) << at(14, 15) << "上午 9:30→下午 2:15";
    // 12:05 is written with 中午 rather than 下午.
    QTest::newRow("中午") << ElapsedLevel::AcrossNoon << at(11, 40) << at(12, 5)
                          << "上午 11:40→中午 12:05";
    QTest::newRow("across midnight in 24-hour digits")
        << ElapsedLevel::AcrossMidnight << at(22, 0) << at(7, 5, 1) << "22:00→隔天 07:05";
  }
  void howLongCsv() {
    QFETCH(ElapsedLevel, level);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QCOMPARE(exercise::howLongCsv({{start}, {end}}, level), text);
  }

  void whatTimeCsv_data() {
    QTest::addColumn<ElapsedLevel>("level");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QString>("text");
    // A later question is the start, 再過 and the duration in hours and two-digit minutes, 85
    // minutes giving 1:25.
    QTest::newRow("later") << ElapsedLevel::NoBorrow << at(3, 45) << 85 << false
                           << "3:45 再過 1:25";
    QTest::newRow("under an hour")
        << ElapsedLevel::Borrow << at(3, 45) << 25 << false << "3:45 再過 0:25";
    QTest::newRow("earlier with the part of day")
        << ElapsedLevel::AcrossNoon << at(15, 45) << 85 << true << "下午 3:45 1:25 以前";
    QTest::newRow("earlier in 24-hour digits")
        << ElapsedLevel::AcrossMidnight << at(7, 0, 1) << 540 << true << "07:00 9:00 以前";
  }
  void whatTimeCsv() {
    QFETCH(ElapsedLevel, level);
    QFETCH(int, start);
    QFETCH(int, minutes);
    QFETCH(bool, earlier);
    QFETCH(QString, text);
    QCOMPARE(exercise::whatTimeCsv({{start}, minutes, earlier}, level), text);
  }

  void answerCsv_data() {
    QTest::addColumn<QString>("typedHour");
    QTest::addColumn<QString>("typedMinute");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole hours") << "4"
                                 << "0"
                                 << "4:00";
    // Numbers are rewritten, the hour without leading zeros and the minute in two digits, but 60
    // is kept as typed and an empty or non-number box stays as it is.
    QTest::newRow("as typed with a leading zero") << "01"
                                                  << "5"
                                                  << "1:05";
    QTest::newRow("sixty minutes kept") << "1"
                                        << "60"
                                        << "1:60";
    QTest::newRow("an empty box stays empty") << ""
                                              << "35"
                                              << ":35";
    QTest::newRow("no number stays as typed") << "a"
                                              << "5"
                                              << "a:05";
  }
  void answerCsv() {
    QFETCH(QString, typedHour);
    QFETCH(QString, typedMinute);
    QFETCH(QString, text);
    QCOMPARE(exercise::howLongAnswerCsv(typedHour, typedMinute), text);
  }

  void handsAnswerCsv() {
    QCOMPARE(exercise::whatTimeAnswerCsv({4, 10}, std::nullopt), QStringLiteral("4:10"));
    // Hour 0 from the hands reads 12, and a part of day, when given, goes before the time.
    QCOMPARE(exercise::whatTimeAnswerCsv({0, 5}, std::nullopt), QStringLiteral("12:05"));
    QCOMPARE(exercise::whatTimeAnswerCsv({4, 10}, PartOfDay::Afternoon),
             QStringLiteral("下午 4:10"));
  }
};

// QTEST_GUILESS_MAIN runs the slots under a core application without widgets.
QTEST_GUILESS_MAIN(ElapsedTest)
#include "tst_elapsed.moc"
