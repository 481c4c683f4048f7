// The demonstration clock's rules without a window: the gear between the hands, a hand turned to
// the pointer (the hour carried on and back as the minute hand passes 12), the hand a press
// takes, and the minutes passed since the teacher's mark with the sector that shows them.
#include <QTest>

#include "clock/GearedTime.h"

namespace {
double at(int hour24, int minute) {
  return hour24 * 60 + minute;
}
}  // namespace

class GearedTimeTest : public QObject {
  Q_OBJECT

 private slots:
  // At every minute of a day the hour hand stands at hours * 30 + minutes * 0.5, and between
  // two minutes it moves on in step with the minute hand.
  void hourHandIsGearedToTheMinuteHand() {
    for (int m = 0; m < geared::minutesPerDay; ++m) {
      const int hours = m / 60 % 12, minutes = m % 60;
      QCOMPARE(geared::hourAngle(m), hours * 30 + minutes * 0.5);
      QCOMPARE(geared::minuteAngle(m), minutes * 6.0);
    }
    QCOMPARE(geared::hourAngle(at(10, 30) + 0.5), 315.25);
    QCOMPARE(geared::minuteAngle(at(10, 30) + 0.5), 183.0);
    // Counts before the first midnight and after the day's end are the same clock.
    QCOMPARE(geared::hourAngle(-30), 345.0);
    QCOMPARE(geared::minuteAngle(-30), 180.0);
    QCOMPARE(geared::hourAngle(at(26, 15)), geared::hourAngle(at(2, 15)));
  }

  void minuteOfDay_data() {
    QTest::addColumn<double>("minutes");
    QTest::addColumn<int>("shown");
    QTest::newRow("a morning minute") << at(8, 5) << 485;
    QTest::newRow("nearer the next minute") << at(10, 59) + 0.5 << 660;
    QTest::newRow("nearer the last minute") << at(10, 59) + 0.49 << 659;
    QTest::newRow("past the day's end") << at(24, 5) << 5;
    QTest::newRow("before the first midnight") << -5.0 << 1435;
  }
  void minuteOfDay() {
    QFETCH(double, minutes);
    QFETCH(int, shown);
    QCOMPARE(geared::minuteOfDay(minutes), shown);
  }

  void pointerAngle_data() {
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("angle");
    QTest::newRow("up is 12") << QPointF(0, -5) << 0.0;
    QTest::newRow("right is 3") << QPointF(5, 0) << 90.0;
    QTest::newRow("down is 6") << QPointF(0, 5) << 180.0;
    QTest::newRow("left is 9") << QPointF(-5, 0) << 270.0;
    QTest::newRow("up and right") << QPointF(5, -5) << 45.0;
    QTest::newRow("up and left") << QPointF(-5, -5) << 315.0;
    QTest::newRow("the centre") << QPointF(0, 0) << 0.0;
  }
  void pointerAngle() {
    QFETCH(QPointF, offset);
    QFETCH(double, angle);
    QCOMPARE(geared::pointerAngle(offset), angle);
  }

  // The minute hand turned to the pointer: the nearest time with the hand there.
  void minuteHandTurned_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("to");
    QTest::newRow("no carry") << at(3, 20) << 180.0 << at(3, 30);
    QTest::newRow("between two minutes") << at(3, 20) << 123.0 << at(3, 20) + 0.5;
    QTest::newRow("onto 12 carries the hour on") << at(10, 50) << 0.0 << at(11, 0);
    QTest::newRow("past 12 carries the hour on") << at(10, 50) << 30.0 << at(11, 5);
    QTest::newRow("back past 12 carries the hour back") << at(11, 5) << 330.0 << at(10, 55);
    QTest::newRow("past 12 at 11 p.m. is the next day") << at(23, 55) << 30.0 << at(24, 5);
    QTest::newRow("back past midnight") << at(0, 5) << 330.0 << -5.0;
    QTest::newRow("noon is a carry like any other") << at(11, 58) << 6.0 << at(12, 1);
  }
  void minuteHandTurned() {
    QFETCH(double, from);
    QFETCH(double, angle);
    QFETCH(double, to);
    QCOMPARE(geared::withMinuteHandAt(from, angle), to);
  }

  // A drag in small steps round the face twice moves the time on two hours, and back again;
  // at every step the hour hand keeps to the gear.
  void minuteHandDraggedRound() {
    double minutes = at(9, 0);
    for (int step = 1; step <= 144; ++step) {
      minutes = geared::withMinuteHandAt(minutes, step * 5 % 360);
      QVERIFY(qFuzzyCompare(geared::hourAngle(minutes), 270 + step * 5 / 12.0));
    }
    QCOMPARE(minutes, at(11, 0));
    for (int step = 1; step <= 144; ++step)
      minutes = geared::withMinuteHandAt(minutes, 360 - step * 5 % 360);
    QCOMPARE(minutes, at(9, 0));
  }

  // The hour hand turned: the minute hand follows, twelve minutes for six degrees; past 12 the
  // next half day begins.
  void hourHandTurned_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("to");
    QTest::newRow("half an hour on") << at(3, 0) << 105.0 << at(3, 30);
    QTest::newRow("back a quarter") << at(3, 0) << 82.5 << at(2, 45);
    QTest::newRow("past 12 into the afternoon") << at(11, 50) << 5.0 << at(12, 10);
    QTest::newRow("back past 12 into the morning") << at(12, 10) << 355.0 << at(11, 50);
  }
  void hourHandTurned() {
    QFETCH(double, from);
    QFETCH(double, angle);
    QFETCH(double, to);
    const double turned = geared::withHourHandAt(from, angle);
    QCOMPARE(turned, to);
    QCOMPARE(geared::hourAngle(turned), angle);
  }

  // At 3:00 the hour hand points right, the minute hand up; at 12:00 both up.
  void handAt_data() {
    QTest::addColumn<double>("minutes");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<geared::Hand>("hand");
    QTest::newRow("on the hour hand") << at(3, 0) << QPointF(100, 0) << geared::Hand::Hour;
    QTest::newRow("on the hour hand's edge") << at(3, 0) << QPointF(100, 11) << geared::Hand::Hour;
    QTest::newRow("beside the hour hand, within the grip")
        << at(3, 0) << QPointF(100, 20) << geared::Hand::Hour;
    QTest::newRow("beside the hour hand, beyond the grip")
        << at(3, 0) << QPointF(100, 22) << geared::Hand::None;
    QTest::newRow("on the minute hand") << at(3, 0) << QPointF(0, -200) << geared::Hand::Minute;
    QTest::newRow("just beyond the minute hand's tip")
        << at(3, 0) << QPointF(0, -230) << geared::Hand::Minute;
    QTest::newRow("on the bare face") << at(3, 0) << QPointF(-100, 0) << geared::Hand::None;
    QTest::newRow("where both hands lie: the hour hand")
        << at(12, 0) << QPointF(0, -100) << geared::Hand::Hour;
    QTest::newRow("beyond the hour hand's tip: the minute hand")
        << at(12, 0) << QPointF(0, -180) << geared::Hand::Minute;
    QTest::newRow("nearer the hour hand's edge")
        << at(12, 0) << QPointF(15, -100) << geared::Hand::Hour;
    QTest::newRow("the centre") << at(3, 0) << QPointF(0, 0) << geared::Hand::Hour;
    QTest::newRow("nearer the minute hand")
        << at(3, 10) << QPointF(90, -45) << geared::Hand::Minute;
  }
  void handAt() {
    QFETCH(double, minutes);
    QFETCH(QPointF, press);
    QFETCH(geared::Hand, hand);
    const geared::Reach reach{150, 11, 220, 6, 10};
    QCOMPARE(geared::handAt(press, minutes, reach), hand);
  }

  // The minutes passed and the sector: across 12, past an hour, turned back past the mark.
  void passedAndSector_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("now");
    QTest::addColumn<int>("passed");
    QTest::addColumn<double>("startAngle");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<int>("fullTurns");
    QTest::newRow("none yet") << at(4, 10) << at(4, 10) << 0 << 60.0 << 0.0 << 0;
    QTest::newRow("within the hour") << at(4, 10) << at(4, 35) << 25 << 60.0 << 150.0 << 0;
    QTest::newRow("across 12") << at(10, 50) << at(11, 15) << 25 << 300.0 << 150.0 << 0;
    QTest::newRow("across midnight") << at(23, 50) << at(24, 10) << 20 << 300.0 << 120.0 << 0;
    QTest::newRow("a whole hour") << at(2, 0) << at(3, 0) << 60 << 0.0 << 0.0 << 1;
    QTest::newRow("an hour and a quarter") << at(2, 0) << at(3, 15) << 75 << 0.0 << 90.0 << 1;
    QTest::newRow("two hours and five minutes") << at(2, 0) << at(4, 5) << 125 << 0.0 << 30.0 << 2;
    QTest::newRow("turned back past the mark") << at(5, 0) << at(4, 55) << -5 << 0.0 << -30.0 << 0;
    QTest::newRow("the hand between two minutes")
        << at(4, 10) << at(4, 34) + 0.6 << 25 << 60.0 << 147.6 << 0;
  }
  void passedAndSector() {
    QFETCH(double, start);
    QFETCH(double, now);
    QFETCH(int, passed);
    QFETCH(double, startAngle);
    QFETCH(double, sweep);
    QFETCH(int, fullTurns);
    QCOMPARE(geared::minutesPassed(start, now), passed);
    const geared::Sector sector = geared::sectorBetween(start, now);
    QCOMPARE(sector.startAngle, startAngle);
    QVERIFY2(qAbs(sector.sweep - sweep) < 1e-9, qPrintable(QString::number(sector.sweep)));
    QCOMPARE(sector.fullTurns, fullTurns);
  }
};

QTEST_APPLESS_MAIN(GearedTimeTest)
#include "tst_gearedtime.moc"
