// The class at a glance and one pupil's page, computed from kept answers.
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "progress/ClassSummary.h"

using exercise::Level;
using records::AnswerRecord;
using records::Practice;

Q_DECLARE_METATYPE(std::optional<exercise::Level>)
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
    QTest::addColumn<std::optional<Level>>("next");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing yet") << QStringList() << std::optional<Level>(Level::OClock) << "整點";
    QTest::newRow("o'clock done") << QStringList{"整點"} << std::optional<Level>(Level::HalfHour)
                                  << "半點";
    QTest::newRow("a gap: the lowest")
        << QStringList{"整點", "一刻", "五分"} << std::optional<Level>(Level::HalfHour) << "半點";
    QTest::newRow("all but any minute") << QStringList{"整點", "半點", "一刻", "五分"}
                                        << std::optional<Level>(Level::AnyMinute) << "任意";
    QTest::newRow("all five") << QStringList{"整點", "半點", "一刻", "五分", "任意"}
                              << std::optional<Level>() << "全部學會";
  }

  void nextLevel() {
    QFETCH(QStringList, masteredLevels);
    QFETCH(std::optional<Level>, next);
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
    QCOMPARE(levels[0].level, Level::OClock);
    QCOMPARE(std::make_pair(levels[0].right, levels[0].total), std::make_pair(2, 2));
    QCOMPARE(std::make_pair(levels[1].right, levels[1].total), std::make_pair(1, 4));
    QCOMPARE(levels[1].share(), 0.25);
    QCOMPARE(std::make_pair(levels[2].right, levels[2].total), std::make_pair(1, 1));
    QVERIFY(!levels[3].hasAnswers());
    QCOMPARE(row.nextLevel, std::optional<Level>(Level::OClock));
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
    const teacher::MistakeCount m =
        teacher::summarisePupil(QStringLiteral("小明"), answers, now()).commonMistake;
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
    QCOMPARE(rows[0].nextLevel, std::optional<Level>(Level::OClock));
    QVERIFY(rows[0].commonMistake.kind.isEmpty());
    QCOMPARE(rows[1].levels[0].total, 10);
    QCOMPARE(rows[1].nextLevel, std::optional<Level>(Level::HalfHour));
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
};

int main(int argc, char **argv) {
  qputenv("TZ", "Asia/Taipei");
  tzset();
  ClassSummaryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_classsummary.moc"
