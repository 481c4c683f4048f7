// The class at a glance and one pupil's page, computed from kept answers.
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "progress/ClassSummary.h"
#include "progress/PracticeLevels.h"

using exercise::Level;
using records::AnswerRecord;
using records::Practice;

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(records::Practice)
Q_DECLARE_METATYPE(std::vector<records::AnswerRecord>)

namespace {

// The tests run in Taipei's time (UTC+8, no summer time): days and weeks are local.
const QDate wednesday(2024, 5, 15);
// A function, not a constant: a local time is made only after the time zone is set.
QDateTime now() {
  return QDateTime(wednesday, QTime(10, 0));
}

// A right reading answer to 3:40 at the given moment; tests change what they need.
AnswerRecord answer(const QDateTime &at, Level level = Level::AnyMinute) {
  AnswerRecord a;
  a.pupil = QStringLiteral("小明");
  a.answeredAt = at;
  a.level = exercise::levelName(level);
  a.askedHour = 3;
  a.askedMinute = 40;
  a.answerHour = QStringLiteral("3");
  a.answerMinute = QStringLiteral("40");
  a.hourRight = a.minuteRight = true;
  return a;
}

AnswerRecord wrong(AnswerRecord a, const QString &hour, const QString &minute) {
  a.answerHour = hour;
  a.answerMinute = minute;
  a.hourRight = hour == QString::number(a.askedHour);
  a.minuteRight = minute == QString::number(a.askedMinute);
  return a;
}

// Answers at one level from a pattern, oldest first, a minute apart: R right, W wrong, M right
// after moving the hands, x right at another level.
std::vector<AnswerRecord> pattern(const QString &marks, Level level) {
  std::vector<AnswerRecord> answers;
  QDateTime at = now().addDays(-1);
  for (QChar c : marks) {
    at = at.addSecs(60);
    AnswerRecord a = answer(at, c == 'x' ? Level::OClock : level);
    if (c == 'W') a = wrong(a, QStringLiteral("3"), QStringLiteral("45"));
    if (c == 'M') a.movedHands = true;
    answers.push_back(a);
  }
  return answers;
}

// A right answer of a practice at one of its levels, `seconds` before now; the practices beyond
// the 12-hour face keep their texts, those of the day a part of the day's mark.
AnswerRecord of(Practice practice, const QString &level, int seconds) {
  AnswerRecord a = answer(now().addSecs(-seconds));
  a.practice = practice;
  a.level = level;
  if (practice != Practice::Reading && practice != Practice::Setting) {
    a.questionText = QStringLiteral("下午 3:40");
    a.answerText = QStringLiteral("15:40");
  }
  if (practice == Practice::TimeOfDay || practice == Practice::TwentyFour) a.partRight = true;
  return a;
}

// The same, marked wrong as `kind`: in the part of the day where the answer has one, else in
// the hours box.
AnswerRecord wrongOf(Practice practice, const QString &level, int seconds, const QString &kind) {
  AnswerRecord a = of(practice, level, seconds);
  if (a.partRight) {
    a.partRight = false;
  } else {
    a.hourRight = false;
  }
  a.mistake = kind;
  return a;
}

// `count` answers of a practice at a level, the first `wrong` of them wrong, a second apart.
std::vector<AnswerRecord> run(Practice practice, const QString &level, int count, int wrong,
                              int from) {
  std::vector<AnswerRecord> answers;
  for (int i = 0; i < count; ++i) {
    answers.push_back(i < wrong ? wrongOf(practice, level, from - i, QStringLiteral("其他"))
                                : of(practice, level, from - i));
  }
  return answers;
}

}  // namespace

class ClassSummaryTest : public QObject {
  Q_OBJECT

 private slots:
  void levelMastered_data() {
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("mastered");

    QTest::newRow("no answers") << "" << false;
    QTest::newRow("eight of eight") << "RRRRRRRR" << true;
    QTest::newRow("seven of seven") << "RRRRRRR" << false;
    QTest::newRow("eight of the last ten") << "WWRRRRRRRR" << true;
    QTest::newRow("only the last ten count") << "WWWRRRRRRRR" << true;
    QTest::newRow("recent wrong ones weigh") << "RRRRRRRRRRWWW" << false;
    // Counting the moved-hands answers would give 8 of the last 10.
    QTest::newRow("moved hands do not count") << "RRRRRRRWWMMM" << false;
    // Counting the other level's answers would push the wrong ones out of the last ten.
    QTest::newRow("other levels do not count") << "WWWRRRRRRRxxxx" << false;
  }

  void levelMastered() {
    QFETCH(QString, marks);
    QFETCH(bool, mastered);
    std::vector<AnswerRecord> answers = pattern(marks, Level::Quarter);
    QCOMPARE(teacher::levelMastered(answers, Level::Quarter), mastered);
    // The order in which the records arrive does not matter: their times do.
    std::reverse(answers.begin(), answers.end());
    QCOMPARE(teacher::levelMastered(answers, Level::Quarter), mastered);
  }

  void nextLevel_data() {
    QTest::addColumn<QStringList>("masteredLevels");
    QTest::addColumn<std::optional<QString>>("next");
    QTest::addColumn<QString>("text");

    using Next = std::optional<QString>;
    QTest::newRow("nothing yet") << QStringList() << Next("整點") << "整點";
    QTest::newRow("o'clock done") << QStringList{"整點"} << Next("半點") << "半點";
    QTest::newRow("a gap: the lowest")
        << QStringList{"整點", "一刻", "五分"} << Next("半點") << "半點";
    QTest::newRow("all but any minute")
        << QStringList{"整點", "半點", "一刻", "五分"} << Next("任意") << "任意";
    QTest::newRow("all five") << QStringList{"整點", "半點", "一刻", "五分", "任意"} << Next()
                              << "全部學會";
  }

  void nextLevel() {
    QFETCH(QStringList, masteredLevels);
    QFETCH(std::optional<QString>, next);
    QFETCH(QString, text);
    std::vector<AnswerRecord> answers;
    for (Level level : exercise::allLevels) {
      // Every level has answers; the ones not mastered have only seven right of ten.
      const bool has = masteredLevels.contains(exercise::levelName(level));
      for (const AnswerRecord &a : pattern(has ? "RRRRRRRRRR" : "WWWRRRRRRR", level)) {
        answers.push_back(a);
      }
    }
    QCOMPARE(teacher::nextLevel(answers), next);
    QCOMPARE(teacher::nextLevelText(teacher::nextLevel(answers)), text);
  }

  // One pupil's row: the week, the shares per level, the most frequent mistake and its example.
  void pupilRow() {
    const QDate monday = wednesday.addDays(-2);
    std::vector<AnswerRecord> answers = {
        answer(QDateTime(monday, QTime(0, 0)), Level::OClock),
        answer(QDateTime(monday.addDays(-1), QTime(23, 59)), Level::OClock),
        // Monday 4:00 in Taipei, kept in UTC (Sunday 20:00): this week. Made from local time, so
        // that it holds where TZ is not read (Windows takes the system's zone).
        answer(QDateTime(monday, QTime(4, 0)).toUTC(), Level::HalfHour),
        wrong(answer(now().addSecs(-300), Level::HalfHour), "8", "15"),
        wrong(answer(now().addSecs(-200), Level::HalfHour), "3", "8"),
        wrong(answer(now().addSecs(-100), Level::HalfHour), "8", "15"),
    };
    // A moved-hands answer counts as practice only: not in shares nor mistakes.
    AnswerRecord moved = wrong(answer(now().addSecs(-50), Level::OClock), "3", "8");
    moved.movedHands = true;
    answers.push_back(moved);
    // An answer from another week that is the latest overall decides "last practised".
    answers.push_back(answer(now().addDays(6), Level::Quarter));

    const teacher::PupilSummary row =
        teacher::summarisePupil(QStringLiteral("小明"), answers, now());
    QCOMPARE(row.pupil, QStringLiteral("小明"));
    QCOMPARE(row.lastPractised, now().addDays(6));
    QCOMPARE(row.answersThisWeek, 6);  // Monday 0:00, Monday 4:00, three wrong, the moved one
    const auto &levels = row.levels;
    QCOMPARE(levels.size(), size_t(5));
    QCOMPARE(levels[0].level, QStringLiteral("整點"));
    QCOMPARE(std::make_pair(levels[0].right, levels[0].total), std::make_pair(2, 2));
    QCOMPARE(std::make_pair(levels[1].right, levels[1].total), std::make_pair(1, 4));
    QCOMPARE(levels[1].share(), 0.25);
    QCOMPARE(std::make_pair(levels[2].right, levels[2].total), std::make_pair(1, 1));
    QVERIFY(!levels[3].hasAnswers());
    QCOMPARE(row.nextLevel, std::optional<QString>("整點"));
    QCOMPARE(row.commonMistake.kind, QStringLiteral("長短針弄反"));
    QCOMPARE(row.commonMistake.count, 2);
    QCOMPARE(row.commonMistake.example, QStringLiteral("3:40 答 8:15"));
  }

  void commonMistake_data() {
    QTest::addColumn<std::vector<AnswerRecord>>("answers");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("example");

    const AnswerRecord base = answer(now().addSecs(-1000));
    QTest::newRow("none wrong") << std::vector<AnswerRecord>{base} << ""
                                << "";
    QTest::newRow("a tie goes to the latest")
        << std::vector<AnswerRecord>{wrong(answer(now().addSecs(-20)), "3", "45"),
                                     wrong(answer(now().addSecs(-30)), "2", "40")}
        << "差五分"
        << "3:40 答 3:45";
    AnswerRecord kept = wrong(base, "8", "15");
    kept.mistake = QStringLiteral("其他");
    QTest::newRow("the kept kind wins over working it out")
        << std::vector<AnswerRecord>{kept} << "其他"
        << "3:40 答 8:15";
    AnswerRecord set = wrong(base, "8", "15");
    set.practice = Practice::Setting;
    set.askedMinute = 5;
    set.answerHour = QStringLiteral("3");
    set.answerMinute = QStringLiteral("25");
    set.hourRight = true;
    QTest::newRow("setting: the hands' time") << std::vector<AnswerRecord>{set} << "分針撥到數字"
                                              << "3:05 撥成 3:25";
    QTest::newRow("empty boxes") << std::vector<AnswerRecord>{wrong(base, "", "")} << "沒有作答"
                                 << "3:40 答 :";
  }

  void commonMistake() {
    QFETCH(std::vector<AnswerRecord>, answers);
    QFETCH(QString, kind);
    QFETCH(QString, example);
    // Each row's answers are of one practice: the row of that practice.
    const teacher::MistakeCount m =
        teacher::summarisePupil(QStringLiteral("小明"), answers, now(), answers.front().practice)
            .commonMistake;
    QCOMPARE(m.kind, kind);
    QCOMPARE(m.example, example);
  }

  void classRows() {
    std::vector<AnswerRecord> answers = pattern("RRRRRRRRRR", Level::OClock);
    AnswerRecord other = answer(now(), Level::OClock);
    other.pupil = QStringLiteral("退學的");
    answers.push_back(other);
    const QStringList pupils{QStringLiteral("阿美"), QStringLiteral("小明"), QStringLiteral("𠮷")};

    const std::vector<teacher::PupilSummary> rows = teacher::summariseClass(pupils, answers, now());
    QCOMPARE(int(rows.size()), 3);
    QCOMPARE(rows[0].pupil, QStringLiteral("阿美"));
    QVERIFY(!rows[0].lastPractised.isValid());
    QCOMPARE(rows[0].answersThisWeek, 0);
    QCOMPARE(rows[0].nextLevel, std::optional<QString>("整點"));
    QVERIFY(rows[0].commonMistake.kind.isEmpty());
    QCOMPARE(rows[1].levels[0].total, 10);
    QCOMPARE(rows[1].nextLevel, std::optional<QString>("半點"));
    QCOMPARE(rows[2].pupil, QStringLiteral("𠮷"));
    QCOMPARE(rows[2].levels[0].total, 0);
  }

  void dailyShares() {
    const QDate today = wednesday;
    std::vector<AnswerRecord> answers;
    answers.push_back(answer(QDateTime(today, QTime(9, 0))));
    answers.push_back(wrong(answer(QDateTime(today, QTime(9, 1))), "3", "45"));
    // 0:30 today in Taipei, kept in UTC (16:30 the day before).
    answers.push_back(answer(QDateTime(today, QTime(0, 30)).toUTC()));
    AnswerRecord set = answer(QDateTime(today.addDays(-29), QTime(23, 59)));
    set.practice = Practice::Setting;
    answers.push_back(set);
    AnswerRecord tooOld = set;
    tooOld.answeredAt = QDateTime(today.addDays(-30), QTime(23, 59));
    answers.push_back(tooOld);
    AnswerRecord moved = answer(QDateTime(today, QTime(9, 2)));
    moved.movedHands = true;
    answers.push_back(moved);

    const auto series = teacher::dailyShares(answers, today);
    QCOMPARE(series.size(), size_t(2));
    QCOMPARE(series[0].practice, Practice::Reading);
    QCOMPARE(series[1].practice, Practice::Setting);
    for (const teacher::DailySeries &s : series) {
      QCOMPARE(int(s.days.size()), 30);
      QCOMPARE(s.days.front().day, today.addDays(-29));
      QCOMPARE(s.days.back().day, today);
    }
    QCOMPARE(series[0].days.back().right, 2);
    QCOMPARE(series[0].days.back().total, 3);
    QCOMPARE(series[0].days[28].total, 0);
    QCOMPARE(series[1].days.front().right, 1);
    QCOMPARE(series[1].days.front().total, 1);
    int settingTotal = 0;
    for (const teacher::DayShare &d : series[1].days) settingTotal += d.total;
    QCOMPARE(settingTotal, 1);
  }

  void lastAnswers() {
    std::vector<AnswerRecord> answers = pattern("RRRRRRRRRRRRRRRRRRRRRRR", Level::AnyMinute);
    AnswerRecord typed = wrong(answer(now().addSecs(-5)), "3", "5");
    AnswerRecord set = answer(now().addSecs(-10));
    set.practice = Practice::Setting;
    set.answerHour = QStringLiteral("4");
    set.answerMinute = QStringLiteral("5");
    set.hourRight = set.minuteRight = false;
    answers.insert(answers.begin(), typed);  // out of time order on purpose
    answers.push_back(set);

    const std::vector<teacher::AnswerLine> lines = teacher::lastAnswers(answers);
    QCOMPARE(int(lines.size()), 20);
    QCOMPARE(lines[0].asked, QStringLiteral("3:40"));
    QCOMPARE(lines[0].given, QStringLiteral("3:5"));
    QCOMPARE(lines[0].mistake, QStringLiteral("其他"));
    QCOMPARE(lines[1].given, QStringLiteral("4:05"));
    QCOMPARE(lines[1].mistake, QStringLiteral("其他"));
    QVERIFY(lines[2].mistake.isEmpty());
    for (size_t i = 1; i < lines.size(); ++i) {
      QVERIFY(lines[i - 1].answer.answeredAt >= lines[i].answer.answeredAt);
    }
  }

  void levelsOfEachPractice_data() {
    QTest::addColumn<Practice>("practice");
    QTest::addColumn<QStringList>("levels");
    const QStringList clock{"整點", "半點", "一刻", "五分", "任意"};
    const QStringList passing{"整時", "不借位", "借位", "跨中午", "跨半夜"};
    QTest::newRow("讀鐘") << Practice::Reading << clock;
    QTest::newRow("撥鐘") << Practice::Setting << clock;
    QTest::newRow("一天的時間") << Practice::TimeOfDay << QStringList{"整點", "半點", "五分"};
    QTest::newRow("24小時制") << Practice::TwentyFour
                              << QStringList{"讀下午整點", "讀下午晚上", "讀全天",
                                             "撥下午整點", "撥下午晚上", "撥全天"};
    QTest::newRow("經過多久") << Practice::Elapsed << passing;
    QTest::newRow("再過多久") << Practice::Later << passing;
  }

  // Each practice's row has a bar for each of its levels, in its order, counting the answers of
  // its ladder only; the next level is its own.
  void levelsOfEachPractice() {
    QFETCH(Practice, practice);
    QFETCH(QStringList, levels);
    QCOMPARE(teacher::practiceLevels(practice), levels);
    QCOMPARE(teacher::levelIndex(practice, levels.last()), int(levels.size()) - 1);
    QCOMPARE(teacher::levelIndex(practice, QStringLiteral("@級")), -1);
    // Every practice has its first level; 一天的時間 and reading share the name 整點, 經過多久
    // and 再過多久 all their names.
    std::vector<AnswerRecord> answers;
    for (Practice p : records::allPractices) {
      const QString first = teacher::practiceLevels(p).front();
      // The practice's own answers come first, nearly all right; the others' later, worse.
      const int wrong = p == practice ? 1 : 4;
      const auto some = run(p, first, 10, wrong, p == practice ? 5000 : 1000 + 100 * int(p));
      answers.insert(answers.end(), some.begin(), some.end());
    }
    const teacher::PupilSummary row =
        teacher::summarisePupil(QStringLiteral("小明"), answers, now(), practice);
    QCOMPARE(row.practice, practice);
    QCOMPARE(int(row.levels.size()), int(levels.size()));
    for (size_t i = 0; i < row.levels.size(); ++i) QCOMPARE(row.levels[i].level, levels[int(i)]);
    // Reading and setting climb one ladder: both count at the clock's levels, and the other's
    // later answers keep the first level from being had.
    const bool clock = practice == Practice::Reading || practice == Practice::Setting;
    QCOMPARE(row.levels[0].total, clock ? 20 : 10);
    QCOMPARE(row.levels[0].right, clock ? 15 : 9);
    QCOMPARE(row.levels[1].total, 0);
    QCOMPARE(row.nextLevel, clock ? std::optional<QString>(levels[0]) : levels[1]);
    QCOMPARE(teacher::nextLevel(answers, practice), row.nextLevel);
  }

  // The part of the day's mark counts: with both boxes right, a wrong part is a wrong answer.
  void partOfTheDayCounts() {
    std::vector<AnswerRecord> answers = run(Practice::TimeOfDay, QStringLiteral("整點"), 10, 0, 99);
    QVERIFY(teacher::levelMastered(answers, Practice::TimeOfDay, QStringLiteral("整點")));
    // The 12-hour clock's 整點 is another ladder's.
    QVERIFY(!teacher::levelMastered(answers, Level::OClock));
    for (int i = 0; i < 3; ++i) answers[size_t(i) + 7].partRight = false;
    QVERIFY(!teacher::levelMastered(answers, Practice::TimeOfDay, QStringLiteral("整點")));
    const teacher::PupilSummary row =
        teacher::summarisePupil(QStringLiteral("小明"), answers, now(), Practice::TimeOfDay);
    QCOMPARE(row.levels[0].right, 7);
    QCOMPARE(row.commonMistake.count, 3);
  }

  void mistakesOfEachPractice_data() {
    QTest::addColumn<Practice>("practice");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("example");
    QTest::newRow("讀鐘") << Practice::Reading << "差五分"
                          << "3:40 答 3:45";
    QTest::newRow("撥鐘: its own, not reading's") << Practice::Setting << "長短針弄反"
                                                  << "3:40 撥成 8:15";
    QTest::newRow("一天的時間") << Practice::TimeOfDay << "上午下午弄反"
                                << "下午 3:40 答 上午 3:40";
    QTest::newRow("24小時制, setting") << Practice::TwentyFour << "中午和午夜弄反"
                                       << "下午 3:40 撥成 15:40";
    QTest::newRow("經過多久") << Practice::Elapsed << "一小時當一百分"
                              << "3:00→7:00 答 3:40";
    QTest::newRow("再過多久: kept without a kind") << Practice::Later << "其他"
                                                   << "下午 3:40 答 15:40";
  }

  // Each practice's row names the kind met most among that practice's own answers, with its
  // example in the texts the records keep.
  void mistakesOfEachPractice() {
    QFETCH(Practice, practice);
    QFETCH(QString, kind);
    QFETCH(QString, example);
    std::vector<AnswerRecord> answers{
        wrong(answer(now().addSecs(-500)), "3", "45"),
        wrong(answer(now().addSecs(-400)), "3", "45"),
    };
    AnswerRecord set = wrong(answer(now().addSecs(-300)), "8", "15");
    set.practice = Practice::Setting;
    set.mistake = QStringLiteral("長短針弄反");
    answers.push_back(set);
    AnswerRecord day = wrongOf(Practice::TimeOfDay, QStringLiteral("整點"), 200, "上午下午弄反");
    day.answerText = QStringLiteral("上午 3:40");
    answers.push_back(day);
    answers.push_back(wrongOf(Practice::TwentyFour, QStringLiteral("撥全天"), 150,
                              QStringLiteral("中午和午夜弄反")));
    AnswerRecord passing =
        wrongOf(Practice::Elapsed, QStringLiteral("整時"), 100, "一小時當一百分");
    passing.questionText = QStringLiteral("3:00→7:00");
    passing.answerText = QStringLiteral("3:40");
    answers.push_back(passing);
    answers.push_back(wrongOf(Practice::Later, QStringLiteral("借位"), 50, QString()));
    // Moved hands never count, of any practice.
    AnswerRecord moved = wrongOf(practice, QStringLiteral("整點"), 10, QStringLiteral("時分弄反"));
    moved.movedHands = true;
    answers.push_back(moved);
    answers.push_back(moved);
    answers.push_back(moved);

    const teacher::MistakeCount m =
        teacher::summarisePupil(QStringLiteral("小明"), answers, now(), practice).commonMistake;
    QCOMPARE(m.kind, kind);
    QCOMPARE(m.example, example);
  }

  // A pupil's next level in every practice, reading and setting alike.
  void nextLevelOfEveryPractice() {
    std::vector<AnswerRecord> answers = run(Practice::Setting, QStringLiteral("整點"), 10, 0, 900);
    const auto elapsed = run(Practice::Elapsed, QStringLiteral("整時"), 10, 2, 500);
    answers.insert(answers.end(), elapsed.begin(), elapsed.end());
    const std::vector<teacher::PracticeNext> next = teacher::nextLevels(answers);
    QCOMPARE(int(next.size()), 6);
    const QStringList want{"半點", "半點", "整點", "讀下午整點", "不借位", "整時"};
    for (size_t i = 0; i < next.size(); ++i) {
      QCOMPARE(next[i].practice, records::allPractices[i]);
      QCOMPARE(next[i].level, std::optional<QString>(want[int(i)]));
    }
  }

  // The chart has a line for each practice with answers in its 30 days, and the clock's two
  // when there are none.
  void dailySharesOfEveryPractice() {
    const std::vector<AnswerRecord> answers{
        of(Practice::Later, QStringLiteral("整時"), 60),
        wrongOf(Practice::TimeOfDay, QStringLiteral("整點"), 30, QStringLiteral("沒有選時段")),
        of(Practice::TimeOfDay, QStringLiteral("整點"), 20),
    };
    const auto series = teacher::dailyShares(answers, wednesday);
    QCOMPARE(series.size(), size_t(2));
    QCOMPARE(series[0].practice, Practice::TimeOfDay);
    QCOMPARE(series[0].days.back().right, 1);
    QCOMPARE(series[0].days.back().total, 2);
    QCOMPARE(series[1].practice, Practice::Later);
    QCOMPARE(series[1].days.back().total, 1);
    const auto none = teacher::dailyShares({}, wednesday);
    QCOMPARE(none.size(), size_t(2));
    QCOMPARE(none[0].practice, Practice::Reading);
    QCOMPARE(none[1].practice, Practice::Setting);
    QCOMPARE(int(none[1].days.size()), 30);
  }
};

int main(int argc, char **argv) {
  qputenv("TZ", "Asia/Taipei");
  tzset();
  ClassSummaryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_classsummary.moc"
