// Question levels: which minutes each level asks for, the start of the hands in the
// set-the-clock practice, and the running tally's text.
#include <QMap>
#include <QSet>
#include <QTest>
#include <algorithm>

#include "exercise/Levels.h"
#include "exercise/SetTheClock.h"
#include "practice/Tally.h"

using exercise::Level;

Q_DECLARE_METATYPE(Level)
Q_DECLARE_METATYPE(ClockTime)

namespace {

QList<int> range(int from, int to, int step) {
  QList<int> values;
  for (int v = from; v <= to; v += step) values << v;
  return values;
}

// The levels as a teacher knows them; every test below runs over this one table.
void levelTable() {
  QTest::addColumn<Level>("level");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QList<int>>("minutes");
  QTest::newRow("o'clock") << Level::OClock << "整點" << QList<int>{0};
  QTest::newRow("half past") << Level::HalfHour << "半點" << QList<int>{0, 30};
  QTest::newRow("quarters") << Level::Quarter << "一刻" << QList<int>{0, 15, 30, 45};
  QTest::newRow("five minutes") << Level::FiveMinutes << "五分" << range(0, 55, 5);
  QTest::newRow("any minute") << Level::AnyMinute << "任意" << range(0, 59, 1);
}

}  // namespace

class LevelsTest : public QObject {
  Q_OBJECT

 private slots:
  void questionsFollowTheLevel_data() { levelTable(); }
  // Many seeded draws: every minute is one of the level's, every one of them comes up, and the
  // hour is 1..12 with every hour coming up.
  void questionsFollowTheLevel() {
    QFETCH(Level, level);
    QFETCH(QString, name);
    QFETCH(QList<int>, minutes);
    QCOMPARE(exercise::levelName(level), name);

    RandomSource random;
    random.seed(20261217);
    QSet<int> minutesSeen, hoursSeen;
    for (int i = 0; i < 6000; ++i) {
      const ClockTime t = exercise::drawTime(level, random);
      QVERIFY2(minutes.contains(t.minute), qPrintable(QString::number(t.minute)));
      QVERIFY(t.hour >= 1 && t.hour <= 12);
      minutesSeen << t.minute;
      hoursSeen << t.hour;
    }
    QCOMPARE(minutesSeen, QSet<int>(minutes.cbegin(), minutes.cend()));
    QCOMPARE(hoursSeen.size(), 12);
  }

  // At any minute a question takes exactly the draws it always took: the hour, then the minute.
  void anyMinuteDrawsAsAlways() {
    RandomSource random, expected;
    random.seed(99);
    expected.seed(99);
    for (int i = 0; i < 1000; ++i) {
      const ClockTime t = exercise::drawTime(Level::AnyMinute, random);
      QCOMPARE(t.hour, expected.below(12) + 1);
      QCOMPARE(t.minute, expected.below(60));
    }
  }

  void startElsewhere_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<ClockTime>("target");
    QTest::addColumn<int>("starts");  // how many times the hands may start at
    // At o'clock only the hour hand can be off the target; elsewhere both hands are.
    QTest::newRow("o'clock, 3:00") << Level::OClock << ClockTime{3, 0} << 11;
    QTest::newRow("o'clock, 12:00") << Level::OClock << ClockTime{12, 0} << 11;
    QTest::newRow("o'clock, target off the level") << Level::OClock << ClockTime{3, 17} << 11;
    QTest::newRow("half past, 1:30") << Level::HalfHour << ClockTime{1, 30} << 11;
    QTest::newRow("half past, 11:00") << Level::HalfHour << ClockTime{11, 0} << 11;
    QTest::newRow("quarters, 12:45") << Level::Quarter << ClockTime{12, 45} << 33;
    QTest::newRow("quarters, target off the level") << Level::Quarter << ClockTime{6, 10} << 44;
    QTest::newRow("five minutes, 4:40") << Level::FiveMinutes << ClockTime{4, 40} << 121;
    QTest::newRow("any minute, 12:59") << Level::AnyMinute << ClockTime{12, 59} << 649;
  }
  // The hands start at one of the level's times with both hands off the target where the level
  // allows it (the hour always; the minute unless the level has no other), each such time with
  // a chance, with one draw of the generator.
  void startElsewhere() {
    QFETCH(Level, level);
    QFETCH(ClockTime, target);
    QFETCH(int, starts);
    const std::vector<int> minutes = exercise::levelMinutes(level);
    const bool minuteCanDiffer = minutes.size() > 1 || minutes.front() != target.minute;
    RandomSource random, shadow;
    random.seed(5);
    shadow.seed(5);
    QSet<int> seen;
    for (int i = 0; i < 40 * starts; ++i) {
      const ClockTime start = exercise::startTime(target, level, random);
      const QByteArray shown = QStringLiteral("%1:%2").arg(start.hour).arg(start.minute).toUtf8();
      QVERIFY2(start.hour >= 1 && start.hour <= 12, shown);
      QVERIFY2(std::find(minutes.cbegin(), minutes.cend(), start.minute) != minutes.cend(), shown);
      QVERIFY2(start.hour % 12 != target.hour % 12, shown);
      if (minuteCanDiffer) QVERIFY2(start.minute != target.minute, shown);
      seen << start.hour * 100 + start.minute;
      shadow.below(2);  // one draw each time: the two generators stay in step
    }
    QCOMPARE(seen.size(), starts);
    QCOMPARE(random.below(1000000), shadow.below(1000000));
  }

  void tallyText_data() {
    QTest::addColumn<QString>("events");  // R right, W wrong, a level letter: that level chosen
    QTest::addColumn<QString>("text");
    QTest::newRow("at start") << ""
                              << "答對 0 題／共 0 題";
    QTest::newRow("7 of 9") << "RRWRRRWRR"
                            << "答對 7 題／共 9 題";
    QTest::newRow("a level change names the level and starts again") << "RRWo"
                                                                     << "整點：答對 0 題／共 0 題";
    QTest::newRow("counts on in the new level") << "RWqRRW"
                                                << "一刻：答對 2 題／共 3 題";
    QTest::newRow("back to any minute") << "RoRa"
                                        << "任意：答對 0 題／共 0 題";
  }
  void tallyText() {
    QFETCH(QString, events);
    QFETCH(QString, text);
    const QMap<QChar, Level> levels = {{'o', Level::OClock},
                                       {'h', Level::HalfHour},
                                       {'q', Level::Quarter},
                                       {'f', Level::FiveMinutes},
                                       {'a', Level::AnyMinute}};
    practice::Tally tally;
    for (QChar e : events) {
      if (levels.contains(e)) {
        tally.restartFor(exercise::levelName(levels.value(e)));
      } else {
        tally.record(e == 'R');
      }
    }
    QCOMPARE(tally.text(), text);
  }
};

QTEST_GUILESS_MAIN(LevelsTest)
#include "tst_levels.moc"
