// The answer texts of the time and the geometry of the two hands.
#include <QTest>

#include "clock/ClockState.h"
#include "clock/Colors.h"
#include "clock/FacePicture.h"
#include "clock/HandGeometry.h"

// Tests the pure functions behind the answer boxes and the clock face: the hour and minute texts,
// half-even rounding, the hand angles and end points, and how a full redraw normalises 12 and 60
// before painting.
class ClockStateTest : public QObject {
  Q_OBJECT

 private slots:
  void hourText_data() {
    QTest::addColumn<int>("hr");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hrAfter");
    // Hour 0 and hour 12 both read "12"; only HrStr folds 12 into 0, so hrAfter differs from hr in
    // that row alone.
    QTest::newRow("0 is twelve o'clock") << 0 << "12" << 0;
    QTest::newRow("12 is normalised to 0") << 12 << "12" << 0;
    QTest::newRow("1") << 1 << "1" << 1;
    QTest::newRow("7, no leading zero") << 7 << "7" << 7;
    QTest::newRow("10, two digits") << 10 << "10" << 10;
    QTest::newRow("11") << 11 << "11" << 11;
  }
  void hourText() {
    QFETCH(int, hr);
    QFETCH(QString, text);
    QFETCH(int, hrAfter);
    // The same text must also come from HrStr, which may rewrite state.Hr but must leave the
    // minute untouched.
    QCOMPARE(::hourText(hr), text);  // the pure text, without HrStr's normalising
    ClockState state;
    state.Hr = hr;
    state.Mn = 37;
    QCOMPARE(HrStr(state), text);
    QCOMPARE(state.Hr, hrAfter);
    QCOMPARE(state.Mn, 37);
  }

  void minuteText_data() {
    QTest::addColumn<int>("mn");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("5, no leading zero") << 5 << "5";
    QTest::newRow("10") << 10 << "10";
    QTest::newRow("59") << 59 << "59";
    // Unlike the hour, 60 minutes is read as it stands, because MnStr does no normalising; the
    // redraw is what turns 60 into 0.
    QTest::newRow("60 is not normalised") << 60 << "60";
  }
  void minuteText() {
    QFETCH(int, mn);
    QFETCH(QString, text);
    ClockState state;
    state.Hr = 12;
    state.Mn = mn;
    QCOMPARE(MnStr(state), text);
    QCOMPARE(state.Mn, mn);
    QCOMPARE(state.Hr, 12);
  }

  void roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    // Exact ties go to the even neighbour, on both sides of zero, while values a hair off a tie go
    // to the nearest whole number.
    QTest::newRow("0.5 to even 0") << 0.5 << 0;
    QTest::newRow("1.5 to even 2") << 1.5 << 2;
    QTest::newRow("2.5 to even 2") << 2.5 << 2;
    QTest::newRow("7.5 to even 8") << 7.5 << 8;
    QTest::newRow("22.5 to even 22") << 22.5 << 22;
    QTest::newRow("-0.5 to even 0") << -0.5 << 0;
    QTest::newRow("-1.5 to even -2") << -1.5 << -2;
    QTest::newRow("-2.5 to even -2") << -2.5 << -2;
    QTest::newRow("-7.5 to even -8") << -7.5 << -8;
    QTest::newRow("just above a tie") << 2.5000001 << 3;
    QTest::newRow("just below a tie") << 3.4999999 << 3;
    QTest::newRow("negative just beyond a tie") << -2.5000001 << -3;
    QTest::newRow("negative near") << -0.4 << 0;
    QTest::newRow("negative nearest") << -219.6 << -220;
    QTest::newRow("whole") << 220.0 << 220;
    QTest::newRow("negative whole") << -150.0 << -150;
  }
  void roundHalfEven() {
    QFETCH(double, value);
    QFETCH(int, rounded);
    // The hand end points are rounded with this, so a change of tie rule would shift pixels in the
    // hand table.
    QCOMPARE(hands::roundHalfEven(value), rounded);
  }

  // End points of both hands, drawn from (299, 299): minute hand 220 long, hour hand 150.
  void handEndsFromGeometry_data() { handEndTable(); }
  void handEndsFromGeometry() {
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(double, mnAngle);
    QFETCH(QPoint, minuteEnd);
    QFETCH(double, hrAngle);
    QFETCH(QPoint, hourEnd);
    // Without this, row "12:00 as 12" would give hour angle 270 instead of -90, since the angle is
    // hr*30 + mn*0.5 - 90.
    hr %= 12;  // the redraw normalises first
    // The minute angle is whole degrees, mn*6 - 90, so the table's double is cut to an int before
    // comparing.
    QCOMPARE(hands::minuteDrawingAngle(mn), static_cast<int>(mnAngle));
    QCOMPARE(hands::hourDrawingAngle(hr, mn), hrAngle);
    QCOMPARE(hands::handEnd(mnAngle, hands::minuteLength), minuteEnd);
    QCOMPARE(hands::handEnd(hrAngle, hands::hourLength), hourEnd);
  }

  // The redraw writes the working angles and puts each hand's end, in its colour, where the table
  // says; the minute hand stops there (nothing of it a few pixels further out).
  void handEndsFromRedraw_data() { handEndTable(); }
  void handEndsFromRedraw() {
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(double, mnAngle);
    QFETCH(QPoint, minuteEnd);
    QFETCH(double, hrAngle);
    QFETCH(QPoint, hourEnd);
    // Paints on a fresh clean face, so each pixel checked belongs to this drawing alone.
    const QImage clean = face::makeCleanFace();
    QImage picture;
    ClockState state;
    state.Hr = hr;
    state.Mn = mn;
    state.HrArmColor = colors::clBlue;
    state.MnArmColor = colors::clRed;
    face::drawClock(state, clean, picture);
    QCOMPARE(state.MnAngle, mnAngle);
    QCOMPARE(state.HrAngle, hrAngle);
    QCOMPARE(face::pixelAt(picture, minuteEnd.x(), minuteEnd.y()), colors::clRed);
    QCOMPARE(face::pixelAt(picture, hourEnd.x(), hourEnd.y()), colors::clBlue);
    // A point about 12 pixels further out along the minute hand's line, e.g. (299, 67) at :00,
    // must still show the clean face's pixel.
    const QPoint beyond = hands::origin + (minuteEnd - hands::origin) * 232 / 220;
    QCOMPARE(face::pixelAt(picture, beyond.x(), beyond.y()),
             face::pixelAt(clean, beyond.x(), beyond.y()));
  }

  void redrawNormalisesTime_data() {
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<int>("hrAfter");
    QTest::addColumn<int>("mnAfter");
    QTest::newRow("hour 12") << 12 << 0 << 0 << 0;
    QTest::newRow("minute 60") << 0 << 60 << 0 << 0;
    QTest::newRow("hour 12, minute 60") << 12 << 60 << 0 << 0;
    QTest::newRow("hour 12 at :59") << 12 << 59 << 0 << 59;
    QTest::newRow("hour 5, minute 60") << 5 << 60 << 5 << 0;
  }
  // 12 and 60 are drawn as 0 and left at 0.
  void redrawNormalisesTime() {
    // Each row draws the raw time and the already normalised time from the same colours and
    // compares angles, state and every pixel.
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(int, hrAfter);
    QFETCH(int, mnAfter);
    const QImage clean = face::makeCleanFace();
    ClockState state;
    state.HrArmColor = colors::clAqua;
    state.MnArmColor = colors::clSilver;
    ClockState normal = state;
    state.Hr = hr;
    state.Mn = mn;
    normal.Hr = hrAfter;
    normal.Mn = mnAfter;
    QImage picture, expected;
    face::drawClock(state, clean, picture);
    face::drawClock(normal, clean, expected);
    QCOMPARE(state.Hr, hrAfter);
    QCOMPARE(state.Mn, mnAfter);
    QCOMPARE(state.MnAngle, normal.MnAngle);
    QCOMPARE(state.HrAngle, normal.HrAngle);
    // QImage equality compares the pixels, so a hand drawn one degree off would fail here even if
    // the angles matched.
    QVERIFY(picture == expected);
  }

 private:
  // Rows run minute angle mn*6 - 90 and hour angle hr*30 + mn*0.5 - 90, with each end at the
  // origin plus the length times cos and sin, rounded half to even; e.g. 6:30 gives 105 degrees
  // and (299 - 39, 299 + 145) = (260, 444).
  static void handEndTable() {
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<double>("mnAngle");
    QTest::addColumn<QPoint>("minuteEnd");
    QTest::addColumn<double>("hrAngle");
    QTest::addColumn<QPoint>("hourEnd");
    QTest::newRow("12:00 as 0") << 0 << 0 << -90.0 << QPoint(299, 79) << -90.0 << QPoint(299, 149);
    QTest::newRow("12:00 as 12") << 12 << 0 << -90.0 << QPoint(299, 79) << -90.0
                                 << QPoint(299, 149);
    QTest::newRow("3:00") << 3 << 0 << -90.0 << QPoint(299, 79) << 0.0 << QPoint(449, 299);
    QTest::newRow("6:30") << 6 << 30 << 90.0 << QPoint(299, 519) << 105.0 << QPoint(260, 444);
    QTest::newRow("9:45") << 9 << 45 << 180.0 << QPoint(79, 299) << 202.5 << QPoint(160, 242);
    QTest::newRow("1:05") << 1 << 5 << -60.0 << QPoint(409, 108) << -57.5 << QPoint(380, 172);
    QTest::newRow("4:20") << 4 << 20 << 30.0 << QPoint(490, 409) << 40.0 << QPoint(414, 395);
    QTest::newRow("10:10") << 10 << 10 << -30.0 << QPoint(490, 189) << 215.0 << QPoint(176, 213);
    QTest::newRow("7:35") << 7 << 35 << 120.0 << QPoint(189, 490) << 137.5 << QPoint(188, 400);
    // At 11:59 the hour angle is 269.5, just short of straight up, so its end (298, 149) is one
    // pixel left of the 12:00 end.
    QTest::newRow("11:59") << 11 << 59 << 264.0 << QPoint(276, 80) << 269.5 << QPoint(298, 149);
    // Hour 0 at :59 gives -60.5, not 269.5, so the hour hand ends near the one rather than the
    // twelve; "as 12" matches it because the hour is folded first.
    QTest::newRow("12:59 as 0") << 0 << 59 << 264.0 << QPoint(276, 80) << -60.5 << QPoint(373, 168);
    QTest::newRow("12:59 as 12") << 12 << 59 << 264.0 << QPoint(276, 80) << -60.5
                                 << QPoint(373, 168);
  }
};

// Runs without a GUI application object, since the face is only painted into images and never
// shown.
QTEST_GUILESS_MAIN(ClockStateTest)
#include "tst_clockstate.moc"
