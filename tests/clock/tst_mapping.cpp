// Turning a pointer position into a time while a hand is dragged: the hour drag, the minute drag
// with its hour carry, and the hand end points that the drag ticks draw.
#include <QTest>
#include <cmath>

#include "clock/FacePicture.h"
#include "clock/HandGeometry.h"
#include "clock/PointerMapping.h"

namespace {

// Full-precision pi, used to turn the minute's degrees and the turn between vectors into radians
// and back.
constexpr double pi = 3.14159265358979323846;

// Angles in the tables are given to two decimals.
constexpr double angleTolerance = 0.006;

// No wrap at 360, so rows near 12 must give the angle the code returns: 359.71, not -0.29.
bool near(double actual, double expected) {
  return std::abs(actual - expected) <= angleTolerance;
}

// Smallest turn between two clock angles, in degrees.
double circularDistance(double a, double b) {
  // fmod first folds any multiple of a turn away, then min takes the shorter way round: 359.75
  // against 0 gives d = 359.75 and 0.25.
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// A pointer position whose minute-drag minute is the given one: four hand-picked positions
// round 12 o'clock, otherwise a point 200 pixels out at the minute's angle.
QPoint pointerAtMinute(int minute) {
  // Positions for the four minutes round 12 are listed by hand; every other minute is computed
  // below.
  switch (minute) {
    case 58:
      return {258, 104};
    case 59:
      return {279, 101};
    case 0:
      return {300, 100};
    case 1:
      return {321, 101};
    default: {
      // Degrees are minute * 6, so minute 15 gives pi / 2 radians.
      const double a = minute * 6 * pi / 180;
      // Screen y grows downward, so the cosine is subtracted; minute 15 lands at (500, 300), 200
      // pixels right of the centre (300, 300).
      return {300 + qRound(200 * std::sin(a)), 300 - qRound(200 * std::cos(a))};
    }
  }
}

}  // namespace

// Each slot runs the drag functions on plain pixel coordinates; only the ticks and the redraw
// touch a QImage.
class MappingTest : public QObject {
  Q_OBJECT

 private slots:
  // The end points in these rows put the hands' hub at (299, 299), the hour hand 150 pixels long
  // and the minute hand 220.
  void hourDrag_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("clock");
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<QPoint>("minuteEnd");
    QTest::addColumn<QPoint>("hourEnd");

    // Straight above: the clock angle is 0 and the time 0:00.
    QTest::newRow("straight above")
        << QPoint(300, 100) << 90.0 << 0.0 << 0 << 0 << QPoint(299, 79) << QPoint(299, 149);
    QTest::newRow("right") << QPoint(500, 300) << 0.0 << 90.0 << 3 << 0 << QPoint(299, 79)
                           << QPoint(449, 299);
    QTest::newRow("straight below")
        << QPoint(300, 500) << -90.0 << 180.0 << 6 << 0 << QPoint(299, 79) << QPoint(299, 449);
    QTest::newRow("left") << QPoint(100, 300) << 0.0 << 270.0 << 9 << 0 << QPoint(299, 79)
                          << QPoint(149, 299);
    // 45 degrees is hour 1 with 15 degrees left over, and at two minutes a degree that is 1:30.
    QTest::newRow("upper right diagonal")
        << QPoint(400, 200) << -45.0 << 45.0 << 1 << 30 << QPoint(299, 519) << QPoint(405, 193);
    QTest::newRow("lower right diagonal")
        << QPoint(400, 400) << 45.0 << 135.0 << 4 << 30 << QPoint(299, 519) << QPoint(405, 405);
    QTest::newRow("lower left diagonal")
        << QPoint(200, 400) << -45.0 << 225.0 << 7 << 30 << QPoint(299, 519) << QPoint(193, 405);
    QTest::newRow("upper left diagonal")
        << QPoint(200, 200) << 45.0 << 315.0 << 10 << 30 << QPoint(299, 519) << QPoint(193, 193);
    QTest::newRow("just right of 12")
        << QPoint(301, 100) << -89.71 << 0.29 << 0 << 1 << QPoint(322, 80) << QPoint(300, 149);
    // 359.71 degrees is hour 11 and 29.71 * 2 = 59.42 minutes, which rounds to 59.
    QTest::newRow("just left of 12")
        << QPoint(299, 100) << 89.71 << 359.71 << 11 << 59 << QPoint(276, 80) << QPoint(298, 149);
    // 29.81 * 2 = 59.62 rounds to 60, which carries into the next hour, and 11 wraps to 0: 0:00.
    QTest::newRow("left of 12, rounds to the hour")
        << QPoint(299, 0) << 89.81 << 359.81 << 0 << 0 << QPoint(299, 79) << QPoint(299, 149);
    // 29.94 * 2 = 59.88 rounds to 60, so 0:59 becomes 1:00.
    QTest::newRow("minutes round up to 1:00")
        << QPoint(425, 83) << -60.06 << 29.94 << 1 << 0 << QPoint(299, 79) << QPoint(374, 169);
    QTest::newRow("just above 3") << QPoint(500, 299) << -0.29 << 89.71 << 2 << 59
                                  << QPoint(276, 80) << QPoint(449, 298);
    // The centre has no direction and reads as straight up.
    QTest::newRow("centre") << QPoint(300, 300) << 90.0 << 0.0 << 0 << 0 << QPoint(299, 79)
                            << QPoint(299, 149);
    // 71.57 degrees is hour 2 and 11.57 * 2 = 23.14 minutes, 2:23; the hour end stays on the
    // pointer's exact direction.
    QTest::newRow("off the half degree")
        << QPoint(450, 250) << -18.43 << 71.57 << 2 << 23 << QPoint(446, 462) << QPoint(441, 252);
  }

  void hourDrag() {
    QFETCH(QPoint, pointer);
    QFETCH(double, slope);
    QFETCH(double, clock);
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(QPoint, minuteEnd);
    QFETCH(QPoint, hourEnd);

    const drag::PointerDirection d = drag::pointerDirection(pointer.x(), pointer.y());
    // Slope stays within -90..90, like a line's tilt, while the clock angle runs clockwise from 12
    // over the full turn.
    QVERIFY2(near(d.slope, slope), qPrintable(QString::number(d.slope)));
    QVERIFY2(near(d.clockAngle, clock), qPrintable(QString::number(d.clockAngle)));

    const drag::HourDrag r = drag::hourDrag(pointer.x(), pointer.y());
    QCOMPARE(r.Hr, hr);
    QCOMPARE(r.Mn, mn);
    // As the fields stand, HrAngle holds the slope and MnAngle the clock angle.
    QVERIFY(near(r.HrAngle, slope));
    QVERIFY(near(r.MnAngle, clock));
    QCOMPARE(r.minuteEnd, minuteEnd);
    QCOMPARE(r.hourEnd, hourEnd);
  }

  void minuteDrag_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("clock");
    QTest::addColumn<int>("mn");
    QTest::addColumn<QPoint>("minuteEnd");
    QTest::addColumn<QPoint>("hourEnd");
    QTest::addColumn<QPoint>("afterRedraw");

    QTest::newRow("straight above") << QPoint(300, 100) << 90.0 << 0.0 << 0 << QPoint(299, 79)
                                    << QPoint(449, 299) << QPoint(299, 79);
    // 90 / 6 = 15 minutes.
    QTest::newRow("right") << QPoint(500, 300) << 0.0 << 90.0 << 15 << QPoint(519, 299)
                           << QPoint(448, 319) << QPoint(519, 299);
    QTest::newRow("straight below") << QPoint(300, 500) << -90.0 << 180.0 << 30 << QPoint(299, 519)
                                    << QPoint(444, 338) << QPoint(299, 519);
    QTest::newRow("left") << QPoint(100, 300) << 0.0 << 270.0 << 45 << QPoint(79, 299)
                          << QPoint(438, 356) << QPoint(79, 299);
    // On the diagonals the minute is a tie (7.5, 22.5, 37.5, 52.5) and goes to the even one.
    QTest::newRow("upper right diagonal")
        << QPoint(400, 200) << -45.0 << 45.0 << 8 << QPoint(455, 143) << QPoint(449, 309)
        << QPoint(462, 152);
    // 135 / 6 = 22.5, a tie that goes to the even 22.
    QTest::newRow("lower right diagonal")
        << QPoint(400, 400) << 45.0 << 135.0 << 22 << QPoint(455, 455) << QPoint(446, 328)
        << QPoint(462, 446);
    QTest::newRow("lower left diagonal")
        << QPoint(200, 400) << -45.0 << 225.0 << 38 << QPoint(143, 455) << QPoint(441, 348)
        << QPoint(136, 446);
    QTest::newRow("upper left diagonal")
        << QPoint(200, 200) << 45.0 << 315.0 << 52 << QPoint(143, 143) << QPoint(434, 365)
        << QPoint(136, 152);
    QTest::newRow("just right of 12") << QPoint(301, 100) << -89.71 << 0.29 << 0 << QPoint(300, 79)
                                      << QPoint(449, 299) << QPoint(299, 79);
    QTest::newRow("just left of 12") << QPoint(299, 100) << 89.71 << 359.71 << 0 << QPoint(298, 79)
                                     << QPoint(449, 299) << QPoint(299, 79);
    QTest::newRow("centre") << QPoint(300, 300) << 90.0 << 0.0 << 0 << QPoint(299, 79)
                            << QPoint(449, 299) << QPoint(299, 79);
    // 71.57 / 6 = 11.93 rounds to 12; the dragged end (508, 229) follows the pointer, and the
    // redrawn end (508, 231) sits at 72 degrees.
    QTest::newRow("off the whole minute")
        << QPoint(450, 250) << -18.43 << 71.57 << 12 << QPoint(508, 229) << QPoint(448, 315)
        << QPoint(508, 231);
  }

  // From 3 o'clock with the previous tick at minute 30, so the hour carry changes nothing.
  void minuteDrag() {
    QFETCH(QPoint, pointer);
    QFETCH(double, slope);
    QFETCH(double, clock);
    QFETCH(int, mn);
    QFETCH(QPoint, minuteEnd);
    QFETCH(QPoint, hourEnd);
    QFETCH(QPoint, afterRedraw);

    const drag::PointerDirection d = drag::pointerDirection(pointer.x(), pointer.y());
    QVERIFY2(near(d.clockAngle, clock), qPrintable(QString::number(d.clockAngle)));

    // Hour 3, previous tick at minute 30, no running direction.
    const drag::MinuteDrag r = drag::minuteDrag(pointer.x(), pointer.y(), 3, 30, 0);
    QCOMPARE(r.Mn, mn);
    QCOMPARE(r.Hr, 3);
    QCOMPARE(r.RunningDirection, 0);
    QVERIFY(near(r.MnAngle, slope));
    // HrAngle is compared exactly and holds only the minutes' share, Mn * 0.5. The hour end also
    // adds hour 3's 90 degrees: minute 15 draws it at 97.5 degrees, (448, 319).
    QCOMPARE(r.HrAngle, mn * 0.5);
    QCOMPARE(r.minuteEnd, minuteEnd);
    QCOMPARE(r.hourEnd, hourEnd);
    // The redraw puts the minute hand on the whole minute: minute 8 at 48 degrees gives (462,
    // 152), not the dragged (455, 143).
    QCOMPARE(hands::handEnd(hands::minuteDrawingAngle(r.Mn), hands::minuteLength), afterRedraw);
  }

  void hourCarry_data() {
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("oldMn");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<int>>("minutes");
    QTest::addColumn<QList<int>>("hours");
    QTest::addColumn<QList<int>>("directions");

    // Arriving on 0 going forward carries 3 to 4 and sets direction 1.
    QTest::newRow("forward over 12") << 3 << 57 << 0 << QList<int>{58, 59, 0, 1}
                                     << QList<int>{3, 3, 4, 4} << QList<int>{1, 1, 1, 1};
    QTest::newRow("back over 12") << 4 << 2 << 1 << QList<int>{1, 0, 59} << QList<int>{4, 4, 3}
                                  << QList<int>{2, 2, 2};
    // After a forward arrival on 12, stepping back to 59 and 58 keeps hour 4.
    QTest::newRow("forward onto 12 and back") << 3 << 58 << 0 << QList<int>{59, 0, 59, 58}
                                              << QList<int>{3, 4, 4, 4} << QList<int>{1, 1, 1, 1};
    // Reaching 0 from 4:01 keeps hour 4 with direction 2; leaving 12 for 59 carries it back to 3.
    QTest::newRow("back onto 12, out and back") << 4 << 1 << 0 << QList<int>{0, 1, 0, 59}
                                                << QList<int>{4, 4, 4, 3} << QList<int>{2, 2, 2, 2};
    QTest::newRow("11 to 12 o'clock")
        << 11 << 59 << 0 << QList<int>{0} << QList<int>{0} << QList<int>{1};
    QTest::newRow("12 back to 11")
        << 0 << 1 << 0 << QList<int>{59} << QList<int>{11} << QList<int>{2};
    QTest::newRow("fast forward past 0")
        << 3 << 59 << 0 << QList<int>{1} << QList<int>{4} << QList<int>{1};
    QTest::newRow("fast back past 0")
        << 3 << 1 << 0 << QList<int>{59} << QList<int>{2} << QList<int>{2};
    // 15 to 45 is thirty minutes back across 12, so the hour carries back; from 16 below, the
    // forward way, 29 minutes without crossing 12, wins.
    QTest::newRow("widest backward step")
        << 4 << 15 << 0 << QList<int>{45} << QList<int>{3} << QList<int>{2};
    QTest::newRow("from the middle, no carry")
        << 4 << 16 << 0 << QList<int>{45} << QList<int>{4} << QList<int>{0};
    // 45 to 15 is thirty minutes forward across 12 and carries; to 16 the hour stays.
    QTest::newRow("widest forward step")
        << 4 << 45 << 0 << QList<int>{15} << QList<int>{5} << QList<int>{1};
    QTest::newRow("forward into the middle")
        << 4 << 45 << 0 << QList<int>{16} << QList<int>{4} << QList<int>{1};
    QTest::newRow("from 40, no carry")
        << 3 << 40 << 1 << QList<int>{5} << QList<int>{3} << QList<int>{1};
    // An oldMn of 0 with direction 0 takes no carry on a jump to 50.
    QTest::newRow("first drag after start-up")
        << 5 << 0 << 0 << QList<int>{50} << QList<int>{5} << QList<int>{0};
    QTest::newRow("oldMn of an earlier drag")
        << 7 << 50 << 1 << QList<int>{10} << QList<int>{8} << QList<int>{1};
    // Repeated ticks on 0 do not repeat a carry.
    QTest::newRow("held still on 12")
        << 7 << 0 << 2 << QList<int>{0, 0, 0} << QList<int>{7, 7, 7} << QList<int>{2, 2, 2};
  }

  // Successive minute-drag ticks: the plain mapping chained by hand, and the tick itself, which
  // keeps oldMn and RunningDirection in the clock state and draws the face.
  void hourCarry() {
    QFETCH(int, hr);
    QFETCH(int, oldMn);
    QFETCH(int, direction);
    QFETCH(QList<int>, minutes);
    QFETCH(QList<int>, hours);
    QFETCH(QList<int>, directions);

    const QImage clean = face::makeCleanFace();
    QImage picture = clean.copy();
    ClockState state;
    state.Hr = hr;
    state.oldMn = oldMn;
    state.RunningDirection = direction;
    state.HrArmColor = colors::clBlue;
    state.MnArmColor = colors::clRed;

    // The expected values come from minuteDrag chained by hand through hr, oldMn and direction.
    // The tick below must reach the same values through the state alone.
    for (int i = 0; i < minutes.size(); ++i) {
      const QPoint p = pointerAtMinute(minutes[i]);
      const drag::MinuteDrag r = drag::minuteDrag(p.x(), p.y(), hr, oldMn, direction);
      QCOMPARE(r.Mn, minutes[i]);
      QCOMPARE(r.Hr, hours[i]);
      QCOMPARE(r.RunningDirection, directions[i]);
      hr = r.Hr;
      oldMn = r.Mn;
      direction = r.RunningDirection;

      state.newX = p.x();
      state.newY = p.y();
      // The tick reads the pointer from newX and newY and draws both hands onto picture, given the
      // clean face as well.
      drag::minuteDragTick(state, clean, picture);
      QCOMPARE(state.Mn, minutes[i]);
      QCOMPARE(state.Hr, hours[i]);
      QCOMPARE(state.RunningDirection, directions[i]);
      QCOMPARE(state.oldMn, minutes[i]);
      // The hands' end pixels carry the arm colours, so the tick drew at the same ends minuteDrag
      // reports.
      QCOMPARE(face::pixelAt(picture, r.minuteEnd.x(), r.minuteEnd.y()), state.MnArmColor);
      QCOMPARE(face::pixelAt(picture, r.hourEnd.x(), r.hourEnd.y()), state.HrArmColor);
    }
  }

  void farOutside_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<double>("clock");
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<int>("minuteDragMn");
    QTest::addColumn<QPoint>("hourEnd");

    // Distance from the face does not matter, only direction: these match the near rows.
    QTest::newRow("far above") << QPoint(300, -500) << 0.0 << 0 << 0 << 0 << QPoint(299, 149);
    QTest::newRow("far below") << QPoint(300, 3000) << 180.0 << 6 << 0 << 30 << QPoint(299, 449);
    QTest::newRow("far left") << QPoint(-2000, 300) << 270.0 << 9 << 0 << 45 << QPoint(149, 299);
    // (2300, -1700) is 2000 right and 2000 up of the centre, 45 degrees. The minute drag gives
    // 7.5, which ties to 8.
    QTest::newRow("far up and right")
        << QPoint(2300, -1700) << 45.0 << 1 << 30 << 8 << QPoint(405, 193);
  }

  void farOutside() {
    QFETCH(QPoint, pointer);
    QFETCH(double, clock);
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(int, minuteDragMn);
    QFETCH(QPoint, hourEnd);

    QVERIFY(near(drag::pointerDirection(pointer.x(), pointer.y()).clockAngle, clock));
    const drag::HourDrag h = drag::hourDrag(pointer.x(), pointer.y());
    QCOMPARE(h.Hr, hr);
    QCOMPARE(h.Mn, mn);
    // The hour end stays 150 pixels out however far the pointer lies.
    QCOMPARE(h.hourEnd, hourEnd);
    QCOMPARE(drag::minuteDrag(pointer.x(), pointer.y(), 3, 30, 0).Mn, minuteDragMn);
  }

  // After an hour drag the hour hand points exactly at the pointer; the next redraw puts it on
  // the half-degree step of the time.
  void hourHandSettlesOnRedraw() {
    const QImage clean = face::makeCleanFace();
    QImage dragged = clean.copy();
    ClockState state;
    state.HrArmColor = colors::clBlue;
    state.MnArmColor = colors::clRed;
    // (450, 250) is the 71.57-degree pointer that reads as 2:23.
    state.newX = 450;
    state.newY = 250;
    drag::hourDragTick(state, clean, dragged);
    QCOMPARE(state.Hr, 2);
    QCOMPARE(state.Mn, 23);
    QCOMPARE(drag::hourDrag(450, 250).hourEnd, QPoint(441, 252));

    QImage redrawn = clean.copy();
    face::drawClock(state, clean, redrawn);
    // At 2:23 the hour hand turns 2 * 30 + 23 * 0.5 = 71.5 degrees, one row higher than the
    // dragged 71.57 degrees: (441, 251) against (441, 252).
    QCOMPARE(hands::handEnd(state.HrAngle, hands::hourLength), QPoint(441, 251));
    // The pictures differ only through the hour hand's settling.
    QVERIFY(dragged != redrawn);
    // The minute hand is on the whole minute in both.
    const QPoint minuteEnd = hands::handEnd(hands::minuteDrawingAngle(23), hands::minuteLength);
    QCOMPARE(face::pixelAt(dragged, minuteEnd.x(), minuteEnd.y()), colors::clRed);
    QCOMPARE(face::pixelAt(redrawn, minuteEnd.x(), minuteEnd.y()), colors::clRed);
  }

  // Over the face and a margin round it: the time is the one the held hand points at, to the
  // nearest step, and the hand drawn along the pointer points toward it.
  void everyPointerMapsToItsDirection() {
    // 140 by 140 steps give 19,600 pointers, the centre among them.
    for (int x = -50; x < 650; x += 5) {
      for (int y = -50; y < 650; y += 5) {
        const double c = drag::pointerDirection(x, y).clockAngle;
        QVERIFY(c >= 0 && c < 360);

        const drag::HourDrag h = drag::hourDrag(x, y);
        QVERIFY(h.Hr >= 0 && h.Hr <= 11 && h.Mn >= 0 && h.Mn <= 59);
        // 0.25 degrees is half the hour hand's half-degree step.
        QVERIFY2(circularDistance(h.Hr * 30 + h.Mn * 0.5, c) <= 0.25 + 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));

        const drag::MinuteDrag m = drag::minuteDrag(x, y, 3, 30, 0);
        QVERIFY(m.Mn >= 0 && m.Mn <= 59);
        // 3 degrees is half a 6-degree minute.
        QVERIFY2(circularDistance(m.Mn * 6, c) <= 3 + 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));

        // The centre gives a zero toPointer vector, which has no direction to compare.
        if (x == 300 && y == 300) continue;
        const QPoint toPointer(x - 300, y - 300);
        for (const auto &[end, length] : {std::pair{h.hourEnd, hands::hourLength},
                                          std::pair{m.minuteEnd, hands::minuteLength}}) {
          const QPoint hand = end - hands::origin;
          // Parallel to the pointer's direction from the centre, up to the rounding of the end.
          const double turn = std::atan2(hand.x() * toPointer.y() - hand.y() * toPointer.x(),
                                         QPoint::dotProduct(hand, toPointer)) *
                              180 / pi;
          QVERIFY2(std::abs(turn) < 0.5, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
          // Rounding the end to whole pixels moves its distance from the hub by at most about one
          // pixel.
          QVERIFY(std::abs(std::hypot(hand.x(), hand.y()) - length) < 1.5);
        }
      }
    }
  }
};

// Runs under a QCoreApplication; the faces are QImages drawn without a window.
QTEST_GUILESS_MAIN(MappingTest)
#include "tst_mapping.moc"
