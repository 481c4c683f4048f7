// The face picture: the clean face, and the hands drawn on a copy of it.
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "clock/FacePicture.h"
#include "clock/HandGeometry.h"
#include "clock/Palette.h"

namespace {

int grey(const QImage &picture, int x, int y) {
  return qRed(picture.pixel(x, y));
}

bool isGrey(QRgb c) {
  return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

// Every colour a hand can take: a swatch of either palette, or what the minute hand turns to when
// the hour hand takes its colour.
QSet<TColor> handColours() {
  QSet<TColor> all;
  for (TColor c : colors::palette) {
    all << c << palette::minuteColourAfterHourPick(c, c);
  }
  return all;
}

// Distance from pixel (x, y) to the segment from a to b.
double distanceToSegment(double x, double y, QPoint a, QPoint b) {
  const double vx = b.x() - a.x(), vy = b.y() - a.y();
  const double wx = x - a.x(), wy = y - a.y();
  const double lengthSquared = vx * vx + vy * vy;
  const double t =
      lengthSquared > 0 ? std::clamp((wx * vx + wy * vy) / lengthSquared, 0.0, 1.0) : 0;
  return std::hypot(wx - t * vx, wy - t * vy);
}

// How far a stroke's edge may lie from the ideal round-ended band of its width: the choice of
// which pixels a stroke covers is free up to here.
constexpr double edgeSlack = 0.75;

constexpr double pi = 3.14159265358979323846;

const QImage &cleanFace() {
  static const QImage clean = face::makeCleanFace();
  return clean;
}

}  // namespace

class FacePictureTest : public QObject {
  Q_OBJECT

 private slots:
  // ---- the clean face ----------------------------------------------------------------------

  void cleanFaceIsGreysWithoutHandColours() {
    const QImage &clean = cleanFace();
    QCOMPARE(clean.size(), QSize(600, 600));
    const QSet<TColor> hands = handColours();
    QCOMPARE(hands.size(), 8);
    int ink = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 600; ++x) {
        const QRgb c = clean.pixel(x, y);
        if (!isGrey(c)) QFAIL(qPrintable(QStringLiteral("colour at %1,%2").arg(x).arg(y)));
        if (hands.contains(colors::fromQRgb(c)))
          QFAIL(qPrintable(QStringLiteral("hand colour at %1,%2").arg(x).arg(y)));
        if (qRed(c) < 255) ++ink;
      }
    }
    QVERIFY(ink > 0);
  }

  // The four ticks on the axes cover exactly these pixels at half ink or more.
  void axisHourTicks_data() {
    QTest::addColumn<QRect>("cover");
    QTest::newRow("12 o'clock") << QRect(QPoint(294, 24), QPoint(306, 65));
    QTest::newRow("3 o'clock") << QRect(QPoint(534, 294), QPoint(575, 306));
    QTest::newRow("6 o'clock") << QRect(QPoint(294, 534), QPoint(306, 575));
    QTest::newRow("9 o'clock") << QRect(QPoint(24, 294), QPoint(66, 306));
  }
  void axisHourTicks() {
    QFETCH(QRect, cover);
    const QImage &clean = cleanFace();
    QStringList wrong;
    for (int y = cover.top() - 1; y <= cover.bottom() + 1; ++y) {
      for (int x = cover.left() - 1; x <= cover.right() + 1; ++x) {
        const bool halfInk = grey(clean, x, y) <= 127;
        if (halfInk != cover.contains(x, y)) {
          wrong << QStringLiteral("(%1,%2)=%3").arg(x).arg(y).arg(grey(clean, x, y));
        }
      }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 12).join(' ')));
  }

  void centreDotAndBlankBottom() {
    const QImage &clean = cleanFace();
    for (int y = 299; y <= 301; ++y) {
      for (int x = 299; x <= 301; ++x) QVERIFY(grey(clean, x, y) <= 12);
    }
    // The dot is small: a ring just outside it is bare.
    for (int x : {295, 305}) QCOMPARE(grey(clean, x, 300), 255);
    for (int y = 582; y < 600; ++y) {
      for (int x = 0; x < 600; ++x) QCOMPARE(clean.pixel(x, y), qRgb(255, 255, 255));
    }
  }

  // One tick every 6 degrees, none in between, and nothing on the face but ticks and the dot.
  void sixtyTicksAndNothingElse() {
    const QImage &clean = cleanFace();
    const double radius = 264;  // within both the hour and the minute ticks
    auto at = [&](double degrees, double r) {
      const double a = degrees * pi / 180;
      return grey(clean, static_cast<int>(std::lround(300 + r * std::sin(a))),
                  static_cast<int>(std::lround(300 - r * std::cos(a))));
    };
    for (int i = 0; i < 60; ++i) {
      QVERIFY2(at(i * 6.0, radius) <= 30, qPrintable(QString::number(i)));
      QVERIFY2(at(i * 6.0 + 3.0, radius) == 255, qPrintable(QString::number(i)));
    }
    int runs = 0;
    bool dark = at(-0.05, radius) < 128;
    for (int i = 0; i < 7200; ++i) {
      const bool now = at(i * 0.05, radius) < 128;
      if (now && !dark) ++runs;
      dark = now;
    }
    QCOMPARE(runs, 60);

    int hourTickInk = 0, minuteTickInk = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 600; ++x) {
        const double r = std::hypot(x - 300, y - 300);
        if ((r > 6 && r < 230) || r > 282) {
          if (grey(clean, x, y) != 255)
            QFAIL(qPrintable(QStringLiteral("mark at %1,%2").arg(x).arg(y)));
        }
        // Hour ticks start further in than minute ticks.
        if (r > 236 && r < 250 && grey(clean, x, y) < 128) {
          const double clock = std::atan2(x - 300, 300 - y) * 180 / pi + 360;
          const int nearest = static_cast<int>(std::lround(clock / 6)) % 60;
          (nearest % 5 == 0 ? hourTickInk : minuteTickInk)++;
        }
      }
    }
    QVERIFY(hourTickInk > 12 * 100);
    QCOMPARE(minuteTickInk, 0);
  }

  // ---- hands --------------------------------------------------------------------------------

  void handsAreSolid_data() {
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<int>("hourColour");
    QTest::addColumn<int>("minuteColour");
    QTest::newRow("12:00 blue over red") << 0 << 0 << colors::clBlue << colors::clRed;
    QTest::newRow("3:00") << 3 << 0 << colors::clBlue << colors::clRed;
    QTest::newRow("6:33 hands crossing") << 6 << 33 << colors::clBlue << colors::clRed;
    QTest::newRow("9:45 aqua, 0x808040") << 9 << 45 << colors::clAqua << 0x808040;
    QTest::newRow("10:10 0x80FF00, 0x4080FF") << 10 << 10 << 0x80FF00 << 0x4080FF;
    QTest::newRow("7:35 silver minute") << 7 << 35 << colors::clRed << colors::clSilver;
    QTest::newRow("4:20 silver hour") << 4 << 20 << colors::clSilver << colors::clAqua;
    QTest::newRow("11:59 fuchsia minute") << 11 << 59 << colors::clRed << colors::clFuchsia;
    QTest::newRow("1:05 one colour for both") << 1 << 5 << colors::clBlue << colors::clBlue;
    QTest::newRow("12:59") << 0 << 59 << 0x4080FF << colors::clSilver;
  }

  // Every pixel is the clean face, or exactly a hand colour; each hand is a solid band of its pen
  // width with round ends; the hour hand is on top, the origin included.
  void handsAreSolid() {
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(int, hourColour);
    QFETCH(int, minuteColour);
    ClockState state;
    state.Hr = hr;
    state.Mn = mn;
    state.HrArmColor = hourColour;
    state.MnArmColor = minuteColour;
    const QImage &clean = cleanFace();
    QImage picture = clean.copy();
    face::drawClock(state, clean, picture);
    QCOMPARE(picture.size(), clean.size());

    const QPoint o = hands::origin;
    const QPoint minuteEnd = hands::handEnd(state.MnAngle, hands::minuteLength);
    const QPoint hourEnd = hands::handEnd(state.HrAngle, hands::hourLength);
    const double rm = hands::minuteWidth / 2.0, rh = hands::hourWidth / 2.0;
    int hourPixels = 0, minutePixels = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 600; ++x) {
        const QRgb q = picture.pixel(x, y);
        const TColor c = colors::fromQRgb(q);
        if (!isGrey(q) && c != hourColour && c != minuteColour)
          QFAIL(qPrintable(QStringLiteral("blended colour at %1,%2").arg(x).arg(y)));
        const double dh = distanceToSegment(x, y, o, hourEnd);
        const double dm = distanceToSegment(x, y, o, minuteEnd);
        const bool bare = q == clean.pixel(x, y);
        bool ok;
        if (dh <= rh - edgeSlack) {
          ok = c == hourColour;
        } else if (dm <= rm - edgeSlack && dh > rh + edgeSlack) {
          ok = c == minuteColour;
        } else if (dh <= rh + edgeSlack || dm <= rm + edgeSlack) {
          ok = c == hourColour || (dm <= rm + edgeSlack && c == minuteColour) || bare;
        } else {
          ok = bare;
        }
        if (!ok)
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3 (hour %4 away, minute %5)")
                               .arg(x)
                               .arg(y)
                               .arg(c, 6, 16, QChar('0'))
                               .arg(dh)
                               .arg(dm)));
        if (!bare && c == hourColour) ++hourPixels;
        if (!bare && c == minuteColour) ++minutePixels;
      }
    }
    QCOMPARE(face::pixelAt(picture, 299, 299), hourColour);
    QVERIFY(hourPixels > 2000);
    QVERIFY(minutePixels > 500);  // at least what the hour hand cannot cover
  }

  // The picture follows from the time and the hand colours alone, whatever was on it before.
  void sameStateSamePixels() {
    const QImage &clean = cleanFace();
    ClockState state;
    state.Hr = 4;
    state.Mn = 20;
    state.HrArmColor = colors::clBlue;
    state.MnArmColor = colors::clRed;
    QImage first;
    face::drawClock(state, clean, first);

    ClockState other = state;
    other.Hr = 10;
    other.Mn = 50;
    other.HrArmColor = colors::clAqua;
    QImage second = clean.copy();
    face::drawClock(other, clean, second);
    QVERIFY(second != first);

    ClockState again = state;
    again.HourArm = again.MinuteArm = true;
    again.newX = 17;
    again.newY = -4;
    again.oldMn = 33;
    again.RunningDirection = 2;
    again.HrAngle = 123.0;
    again.MnAngle = -7.0;
    face::drawClock(again, clean, second);
    QVERIFY(second == first);
    face::drawClock(again, clean, second);
    QVERIFY(second == first);
  }

  // Over all 720 times the hands stay clear of the ticks, not even beside them.
  void handsNeverTouchTheTicks() {
    const QImage &clean = cleanFace();
    std::vector<QPoint> nearTicks;
    for (int y = 1; y < 599; ++y) {
      for (int x = 1; x < 599; ++x) {
        if (std::hypot(x - 300, y - 300) < 150) continue;
        bool ink = false;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) ink = ink || grey(clean, x + dx, y + dy) < 255;
        }
        if (ink) nearTicks.emplace_back(x, y);
      }
    }
    QVERIFY(nearTicks.size() > 60 * 100);
    ClockState state;
    state.HrArmColor = colors::clBlue;
    state.MnArmColor = colors::clRed;
    QImage picture;
    for (int hr = 0; hr < 12; ++hr) {
      for (int mn = 0; mn < 60; ++mn) {
        state.Hr = hr;
        state.Mn = mn;
        face::drawClock(state, clean, picture);
        for (const QPoint &p : nearTicks) {
          if (picture.pixel(p) != clean.pixel(p))
            QFAIL(qPrintable(QStringLiteral("%1:%2 touches a tick at %3,%4")
                                 .arg(hr)
                                 .arg(mn)
                                 .arg(p.x())
                                 .arg(p.y())));
        }
      }
    }
  }

  // A stroke that starts and ends at one point is a round dot of the pen's width.
  void zeroLengthStrokeIsADot_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("colour");
    QTest::newRow("minute pen") << 10 << colors::clRed;
    QTest::newRow("hour pen") << 20 << colors::clSilver;
  }
  void zeroLengthStrokeIsADot() {
    QFETCH(int, width);
    QFETCH(int, colour);
    QImage picture(60, 60, face::format);
    picture.fill(Qt::white);
    const QPoint centre(30, 30);
    face::drawHand(picture, centre, centre, width, colour);
    const double r = width / 2.0;
    int dot = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) {
        const double d = std::hypot(x - centre.x(), y - centre.y());
        const TColor c = face::pixelAt(picture, x, y);
        if (d <= r - edgeSlack) QCOMPARE(c, colour);
        if (d > r + edgeSlack) QCOMPARE(c, colors::clWhite);
        QVERIFY(c == colour || c == colors::clWhite);
        if (c == colour) ++dot;
      }
    }
    QVERIFY(std::abs(dot - pi * r * r) < 2 * pi * r);
  }

  void pixelReadOffThePicture() {
    const QImage &clean = cleanFace();
    QCOMPARE(face::pixelAt(clean, 0, 0), colors::clWhite);
    QCOMPARE(face::pixelAt(clean, 599, 599), colors::clWhite);
    for (const QPoint &p : {QPoint(-1, 0), QPoint(0, -1), QPoint(600, 5), QPoint(5, 600)}) {
      QCOMPARE(face::pixelAt(clean, p.x(), p.y()), colors::clNone);
    }
  }
};

QTEST_GUILESS_MAIN(FacePictureTest)
#include "tst_facepicture.moc"
