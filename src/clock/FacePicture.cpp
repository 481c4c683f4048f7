#include "clock/FacePicture.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "clock/HandGeometry.h"

namespace face {

namespace {

// Tick geometry, in continuous coordinates where pixel (x, y) covers [x, x+1) x [y, y+1); the
// face centre is the middle of pixel (300, 300).
constexpr double centre = 300.5;
struct TickShape {
  double inner, outer, halfWidth;
};
constexpr TickShape hourTick{234.5, 276.5, 6.5};
constexpr TickShape minuteTick{253.0, 275.0, 3.0};
constexpr double dotRadius = 2.3;
// The ticks at 12, 3, 6 and 9 lie along the pixel grid and are drawn crisp, pixel for pixel.
constexpr QRect axisTicks[] = {{QPoint(294, 24), QPoint(306, 65)},
                               {QPoint(534, 294), QPoint(575, 306)},
                               {QPoint(294, 534), QPoint(306, 575)},
                               {QPoint(24, 294), QPoint(66, 306)}};

bool isHandColour(TColor c) {
  return c == colors::clFuchsia ||
         std::find(colors::palette.begin(), colors::palette.end(), c) != colors::palette.end();
}

// Pixels are greys; any grey that a hand could also take moves one level darker.
void keepClearOfHandColours(QImage &picture) {
  bool clash[256] = {};
  for (int level = 0; level < 256; ++level)
    clash[level] = isHandColour(colors::fromRgb(level, level, level));
  for (int y = 0; y < picture.height(); ++y) {
    uchar *p = picture.scanLine(y);
    for (int x = 0; x < picture.width(); ++x, p += 3) {
      if (clash[p[0]] && p[0] == p[1] && p[1] == p[2])
        p[0] = p[1] = p[2] = static_cast<uchar>(p[0] - 1);
    }
  }
}

// Cheaper than std::ceil/std::floor for values well inside the int range.
int ceilToInt(double v) {
  const int i = static_cast<int>(v);
  return i < v ? i + 1 : i;
}
int floorToInt(double v) {
  const int i = static_cast<int>(v);
  return i > v ? i - 1 : i;
}

// The pixels x of one row where k*x + c lies in [lo, hi], with inv = 1/k (k may be 0).
struct Band {
  double k, inv;
  bool solve(double c, double lo, double hi, double &xLo, double &xHi) const {
    if (k == 0.0) {
      xLo = -1e300;
      xHi = 1e300;
      return c >= lo - 1e-9 && c <= hi + 1e-9;
    }
    const double a = (lo - c) * inv, b = (hi - c) * inv;
    xLo = std::min(a, b);
    xHi = std::max(a, b);
    return true;
  }
};

}  // namespace

QImage makeCleanFace() {
  QImage picture(size, size, format);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const QRect &tick : axisTicks) painter.fillRect(tick, Qt::black);
  for (int i = 0; i < 60; ++i) {
    if (i % 15 == 0) continue;  // the axis ticks above
    const TickShape &tick = (i % 5 == 0) ? hourTick : minuteTick;
    // A tick drawn pointing up at 12 o'clock, turned to its place.
    const QRectF upright(-tick.halfWidth, -tick.outer, 2 * tick.halfWidth, tick.outer - tick.inner);
    QTransform turn;
    turn.translate(centre, centre);
    turn.rotate(i * 6.0);
    painter.drawPolygon(turn.map(QPolygonF(upright)));
  }
  painter.drawEllipse(QPointF(centre, centre), dotRadius, dotRadius);
  painter.end();
  keepClearOfHandColours(picture);
  return picture;
}

void restore(QImage &picture, const QImage &clean) {
  if (picture.size() != clean.size() || picture.format() != clean.format()) {
    picture = clean.copy();
    return;
  }
  std::memcpy(picture.bits(), clean.constBits(), static_cast<size_t>(clean.sizeInBytes()));
}

void drawHand(QImage &picture, QPoint from, QPoint to, int width, TColor colour) {
  // A pixel belongs to the stroke when its centre lies within width/2 of the segment. Each row
  // of such a capsule is one run of pixels: the union of the runs of the two end discs and of
  // the band along the segment.
  const double r = width / 2.0, r2 = r * r;
  const double ax = from.x(), ay = from.y(), bx = to.x(), by = to.y();
  const double length = std::hypot(bx - ax, by - ay);
  const double ux = length > 0 ? (bx - ax) / length : 0, uy = length > 0 ? (by - ay) / length : 0;
  // Along the segment t = (P-A).u in [0, length]; across it s = (P-A).n in [-r, r], n = (-uy, ux).
  const Band along{ux, ux != 0.0 ? 1 / ux : 0}, across{-uy, uy != 0.0 ? -1 / uy : 0};
  const uchar red = static_cast<uchar>(colors::red(colour));
  const uchar green = static_cast<uchar>(colors::green(colour));
  const uchar blue = static_cast<uchar>(colors::blue(colour));

  const int yFirst = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - r)));
  const int yLast =
      std::min(picture.height() - 1, static_cast<int>(std::ceil(std::max(ay, by) + r)));
  uchar *const bits = picture.bits();
  const qsizetype stride = picture.bytesPerLine();
  for (int y = yFirst; y <= yLast; ++y) {
    double lo = 1e300, hi = -1e300;
    const double fromA = y - ay, fromB = y - by;
    if (fromA * fromA <= r2 + 1e-9) {
      const double h = std::sqrt(std::max(0.0, r2 - fromA * fromA));
      lo = std::min(lo, ax - h);
      hi = std::max(hi, ax + h);
    }
    if (fromB * fromB <= r2 + 1e-9) {
      const double h = std::sqrt(std::max(0.0, r2 - fromB * fromB));
      lo = std::min(lo, bx - h);
      hi = std::max(hi, bx + h);
    }
    double aLo, aHi, cLo, cHi;
    if (length > 0 && along.solve(fromA * uy - ux * ax, 0, length, aLo, aHi) &&
        across.solve(uy * ax + fromA * ux, -r, r, cLo, cHi)) {
      const double l = std::max(aLo, cLo), h = std::min(aHi, cHi);
      if (l <= h) {
        lo = std::min(lo, l);
        hi = std::max(hi, h);
      }
    }
    if (lo > hi) continue;
    const int xFirst = std::max(0, ceilToInt(std::max(lo, -1.0) - 1e-9));
    const int xLast =
        std::min(picture.width() - 1, floorToInt(std::min(hi, double(picture.width())) + 1e-9));
    uchar *p = bits + y * stride + 3 * xFirst;
    for (int x = xFirst; x <= xLast; ++x) {
      *p++ = red;
      *p++ = green;
      *p++ = blue;
    }
  }
}

TColor pixelAt(const QImage &picture, int x, int y) {
  if (!picture.valid(x, y)) return colors::clNone;
  return colors::fromQRgb(picture.pixel(x, y));
}

void drawClock(ClockState &state, const QImage &clean, QImage &picture) {
  state.Hr %= 12;
  state.Mn %= 60;
  restore(picture, clean);
  state.MnAngle = hands::minuteDrawingAngle(state.Mn);
  drawHand(picture, hands::origin, hands::handEnd(state.MnAngle, hands::minuteLength),
           hands::minuteWidth, state.MnArmColor);
  state.HrAngle = hands::hourDrawingAngle(state.Hr, state.Mn);
  drawHand(picture, hands::origin, hands::handEnd(state.HrAngle, hands::hourLength),
           hands::hourWidth, state.HrArmColor);
}

}  // namespace face
