// The demonstration clock's words: the digital readout on the 12-hour clock (with the part of the
// day the practices use) and on the 24-hour clock, and the label of the time passed.
#include <QTest>

#include "exercise/TimeReadout.h"

using exercise::HourClock;

// Checks readoutAt on both hour clocks for minutes of the day, and passedText for signed spans of
// minutes.
class TimeReadoutTest : public QObject {
  Q_OBJECT

 private slots:
  void readout_data() {
    QTest::addColumn<int>("minuteOfDay");
    QTest::addColumn<QString>("twelve");
    QTest::addColumn<QString>("twentyFour");
    // The hour after midnight gets its own day word and shows 12, not 0, on the 12-hour clock.
    QTest::newRow("the hour after midnight") << 30 << "午夜 12:30"
                                             << "00:30";
    // The 12-hour digits drop the hour's leading zero, the 24-hour ones keep two digits: 8:05
    // against 08:05.
    QTest::newRow("morning") << 8 * 60 + 5 << "上午 8:05"
                             << "08:05";
    QTest::newRow("the minute before noon") << 11 * 60 + 59 << "上午 11:59"
                                            << "11:59";
    QTest::newRow("noon") << 12 * 60 << "中午 12:00"
                          << "12:00";
    QTest::newRow("afternoon") << 14 * 60 + 5 << "下午 2:05"
                               << "14:05";
    QTest::newRow("evening from six") << 18 * 60 << "晚上 6:00"
                                      << "18:00";
    QTest::newRow("the day's last minute") << 23 * 60 + 59 << "晚上 11:59"
                                           << "23:59";
    // Minutes wrap by the day: 1440 reads as 00:00 and −1 as 23:59, the last minute of the day
    // before.
    QTest::newRow("the day's end is midnight") << 24 * 60 << "午夜 12:00"
                                               << "00:00";
    QTest::newRow("before the first midnight") << -1 << "晚上 11:59"
                                               << "23:59";
  }
  void readout() {
    QFETCH(int, minuteOfDay);
    QFETCH(QString, twelve);
    QFETCH(QString, twentyFour);
    const exercise::Readout onTwelve = exercise::readoutAt(minuteOfDay, HourClock::Twelve);
    QCOMPARE(onTwelve.text(), twelve);
    // The 12-hour text is the day word and the digits joined by one space.
    QCOMPARE(onTwelve.dayWord + QLatin1Char(' ') + onTwelve.digits, twelve);
    const exercise::Readout onTwentyFour = exercise::readoutAt(minuteOfDay, HourClock::TwentyFour);
    QCOMPARE(onTwentyFour.text(), twentyFour);
    // The 24-hour readout carries no day word at all.
    QVERIFY(onTwentyFour.dayWord.isEmpty());
  }

  void passed_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "經過 0 分鐘";
    QTest::newRow("within the hour") << 25 << "經過 25 分鐘";
    QTest::newRow("a minute short of the hour") << 59 << "經過 59 分鐘";
    // From 60 minutes on, the hours and the minutes left are added in brackets: 125 → 2 h 5 min,
    // while 60 → 1 h has no minutes part.
    QTest::newRow("an hour") << 60 << "經過 60 分鐘（1 小時）";
    QTest::newRow("an hour and a quarter") << 75 << "經過 75 分鐘（1 小時 15 分鐘）";
    QTest::newRow("two hours and five minutes") << 125 << "經過 125 分鐘（2 小時 5 分鐘）";
    // A negative span takes another word and the minutes' magnitude; 60 still splits into an hour.
    QTest::newRow("turned back") << -5 << "倒回 5 分鐘";
    QTest::newRow("turned back an hour") << -60 << "倒回 60 分鐘（1 小時）";
  }
  void passed() {
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(exercise::passedText(minutes), text);
  }
};

// No application object is built; these checks need none.
QTEST_APPLESS_MAIN(TimeReadoutTest)
#include "tst_timereadout.moc"
