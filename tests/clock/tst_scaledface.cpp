// The face drawn for a denser screen: the same ticks and hands at the screen's resolution, and
// the pointer read back as a face pixel (for the time) and a picture pixel (for picking a hand).
#include <QTest>
#include <algorithm>
#include <cmath>

#include "clock/ClockState.h"
#include "clock/Colors.h"
#include "clock/FacePicture.h"
#include "clock/HandGeometry.h"

namespace {

bool isGrey(QRgb c) {
  return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

bool isHandColour(TColor c) {
  return c == colors::clFuchsia ||
         std::find(colors::palette.begin(), colors::palette.end(), c) != colors::palette.end();
}

// Distance from a point to the segment from a to b (all in one pixel grid).
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF v = b - a, w = p - a;
  const double lengthSquared = QPointF::dotProduct(v, v);
  const double t =
      lengthSquared > 0 ? std::clamp(QPointF::dotProduct(w, v) / lengthSquared, 0.0, 1.0) : 0;
  const QPointF d = w - t * v;
  return std::hypot(d.x(), d.y());
}

// A face pixel's centre on the grid of a picture at this scale, in that grid's pixel units.
QPointF onGrid(QPoint facePixel, double scale) {
  return {(facePixel.x() + 0.5) * scale - 0.5, (facePixel.y() + 0.5) * scale - 0.5};
}

struct Hand {
  QPoint end;
  int width;
  TColor colour;
};

// The stroke rule, pixel by pixel: a picture pixel is a hand's when its centre lies within half
// the hand's width (scaled) of the hand's segment. Pixels this close to the border may go either
// way.
constexpr double borderSlack = 1e-6;

}  // namespace

class ScaledFaceTest : public QObject {
  Q_OBJECT

 private slots:
  // Hands at every scale, including 1, against the rule above: each pixel of the drawn picture
  // is the hour hand's, the minute hand's or the clean face's, exactly as the rule says.
  void handsFollowTheStrokeRule_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    const struct { int hr, mn; } times[] = {{0, 0}, {6, 30}, {10, 10}, {7, 35}, {0, 59}};
    for (double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
      for (const auto &t : times) {
        QTest::addRow("x%g %d:%02d", scale, t.hr, t.mn) << scale << t.hr << t.mn;
      }
    }
  }
  void handsFollowTheStrokeRule() {
    QFETCH(double, scale);
    QFETCH(int, hr);
    QFETCH(int, mn);
    const QImage clean = face::makeCleanFace(scale);
    ClockState state;
    state.Hr = hr;
    state.Mn = mn;
    state.HrArmColor = colors::clSilver;  // a grey, like the face's own pixels
    state.MnArmColor = 0x4080FF;
    QImage picture;
    face::drawClock(state, clean, picture);
    QCOMPARE(picture.size(), clean.size());
    QCOMPARE(picture.devicePixelRatio(), scale);

    const Hand minute{hands::handEnd(state.MnAngle, hands::minuteLength), hands::minuteWidth,
                      state.MnArmColor};
    const Hand hour{hands::handEnd(state.HrAngle, hands::hourLength), hands::hourWidth,
                    state.HrArmColor};
    const QPointF origin = onGrid(hands::origin, scale);
    int hourPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const TColor got = face::pixelAt(picture, x, y);
        TColor expected = colors::fromQRgb(clean.pixel(x, y));
        bool either = false;  // on a border: the hand's colour or what lies beneath
        for (const Hand &hand : {minute, hour}) {
          const double away = distanceToSegment(QPointF(x, y), origin, onGrid(hand.end, scale)) -
                              hand.width * scale / 2;
          if (away < -borderSlack) {
            expected = hand.colour;
            either = false;
          } else if (away <= borderSlack) {
            either = got == hand.colour;
          }
        }
        if (got != expected && !either)
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                               .arg(x)
                               .arg(y)
                               .arg(got, 6, 16, QChar('0'))
                               .arg(expected, 6, 16, QChar('0'))));
        if (got == hour.colour) ++hourPixels;
      }
    }
    // The hour hand covers its band at the picture's resolution, and it is on top at the origin.
    const double band = hands::hourLength * hands::hourWidth * scale * scale;
    QVERIFY2(hourPixels > 0.9 * band, qPrintable(QString::number(hourPixels)));
    const QPoint originPixel(qRound(origin.x()), qRound(origin.y()));
    QCOMPARE(face::pixelAt(picture, originPixel.x(), originPixel.y()), hour.colour);
  }

  // The clean face at a scale: its ticks where the face's ticks are, scaled; greys only, none
  // of them a hand colour; blank below the lowest tick.
  void cleanFaceAtScale_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("side");
    QTest::newRow("1") << 1.0 << 600;
    QTest::newRow("1.25") << 1.25 << 750;
    QTest::newRow("1.5") << 1.5 << 900;
    QTest::newRow("2") << 2.0 << 1200;
    QTest::newRow("3") << 3.0 << 1800;
  }
  void cleanFaceAtScale() {
    QFETCH(double, scale);
    QFETCH(int, side);
    const QImage clean = face::makeCleanFace(scale);
    QCOMPARE(clean.size(), QSize(side, side));
    QCOMPARE(face::deviceSize(scale), side);
    QCOMPARE(clean.devicePixelRatio(), scale);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const QRgb c = clean.pixel(x, y);
        if (!isGrey(c) || isHandColour(colors::fromQRgb(c)))
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
      }
    }
    // The 12 o'clock tick covers face pixels x 294..306, y 24..65: inside its scaled rectangle
    // the picture is black, one picture pixel beyond it white.
    const QRectF tick(294 * scale, 24 * scale, 13 * scale, 42 * scale);
    for (int y = 0; y < 200 * scale; ++y) {
      for (int x = static_cast<int>(280 * scale); x < 320 * scale; ++x) {
        const QRectF pixel(x, y, 1, 1);
        const int grey = qRed(clean.pixel(x, y));
        if (tick.contains(pixel) && grey != 0)
          QFAIL(qPrintable(QStringLiteral("%1,%2 inside the tick is %3").arg(x).arg(y).arg(grey)));
        if (!tick.intersects(pixel.adjusted(-1, -1, 1, 1)) && grey != 255)
          QFAIL(qPrintable(QStringLiteral("%1,%2 beside the tick is %3").arg(x).arg(y).arg(grey)));
      }
    }
    for (int y = static_cast<int>(std::ceil(582 * scale)); y < side; ++y) {
      for (int x = 0; x < side; ++x) QCOMPARE(clean.pixel(x, y), qRgb(255, 255, 255));
    }
  }

  // Drawn for the screen, not enlarged: the slanted ticks have edges finer than a face pixel.
  void denseFaceIsNotAnEnlargement() {
    const QImage clean = face::makeCleanFace(2.0);
    int mixedBlocks = 0;
    for (int y = 0; y + 1 < clean.height(); y += 2) {
      for (int x = 0; x + 1 < clean.width(); x += 2) {
        const QRgb c = clean.pixel(x, y);
        if (clean.pixel(x + 1, y) != c || clean.pixel(x, y + 1) != c ||
            clean.pixel(x + 1, y + 1) != c)
          ++mixedBlocks;
      }
    }
    QVERIFY2(mixedBlocks > 1000, qPrintable(QString::number(mixedBlocks)));
  }

  // Where a pointer position lands: the face pixel (the time maps from it) and the picture pixel
  // under it (its colour picks a hand). A pointer on picture pixel d is reported at d / scale.
  void pointerPixels_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPoint>("facePixel");
    QTest::addColumn<QPoint>("devicePixel");
    QTest::newRow("x1 whole") << 1.0 << QPointF(449, 299) << QPoint(449, 299) << QPoint(449, 299);
    QTest::newRow("x1 inside a pixel")
        << 1.0 << QPointF(449.75, 299.5) << QPoint(449, 299) << QPoint(449, 299);
    QTest::newRow("x2 first half")
        << 2.0 << QPointF(449, 299) << QPoint(449, 299) << QPoint(898, 598);
    QTest::newRow("x2 second half")
        << 2.0 << QPointF(449.5, 299.5) << QPoint(449, 299) << QPoint(899, 599);
    QTest::newRow("x1.5 device 3")
        << 1.5 << QPointF(3 / 1.5, 3 / 1.5) << QPoint(2, 2) << QPoint(3, 3);
    QTest::newRow("x1.5 device 4")
        << 1.5 << QPointF(4 / 1.5, 5 / 1.5) << QPoint(2, 3) << QPoint(4, 5);
    QTest::newRow("x1.25 device 7 (5.6 is inexact)")
        << 1.25 << QPointF(7 / 1.25, 899 / 1.25) << QPoint(5, 719) << QPoint(7, 899);
    QTest::newRow("x2 left of the face")
        << 2.0 << QPointF(-0.5, 10) << QPoint(-1, 10) << QPoint(-1, 20);
  }
  void pointerPixels() {
    QFETCH(double, scale);
    QFETCH(QPointF, position);
    QFETCH(QPoint, facePixel);
    QFETCH(QPoint, devicePixel);
    const face::PointerPixels p = face::pointerPixels(position, scale);
    QCOMPARE(p.face, facePixel);
    QCOMPARE(p.device, devicePixel);
  }

  // Every picture pixel round trips at every scale; the first picture pixel of a face pixel lies
  // in that face pixel.
  void everyDevicePixelRoundTrips() {
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
      for (int d = -3; d < face::deviceSize(scale) + 3; ++d) {
        const face::PointerPixels p = face::pointerPixels(QPointF(d / scale, d / scale), scale);
        if (p.device != QPoint(d, d) || p.face.x() != static_cast<int>(std::floor(d / scale)))
          QFAIL(qPrintable(QStringLiteral("scale %1, device pixel %2").arg(scale).arg(d)));
      }
      for (int f = 0; f < 600; ++f) {
        const QPoint first = face::devicePixelIn(QPoint(f, f), scale);
        const face::PointerPixels back = face::pointerPixels(QPointF(first) / scale, scale);
        if (back.face != QPoint(f, f) ||
            face::pointerPixels(QPointF(first - QPoint(1, 1)) / scale, scale).face == QPoint(f, f))
          QFAIL(qPrintable(QStringLiteral("scale %1, face pixel %2").arg(scale).arg(f)));
      }
    }
  }
};

QTEST_GUILESS_MAIN(ScaledFaceTest)
#include "tst_scaledface.moc"
