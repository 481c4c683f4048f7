#include "clock/FacePicture.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

// A bound on x that moves linearly from row to row: base + slope * (y - y0).
struct Edge {
  double base, slope;
  double at(double dy) const { return base + slope * dy; }
};

}  // namespace

int deviceSize(qreal scale) {
  return scale == 1.0 ? size : ceilToInt(size * scale - 1e-9);
}

QImage makeCleanFace(qreal scale) {
  QImage picture(deviceSize(scale), deviceSize(scale), format);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (scale != 1.0) painter.scale(scale, scale);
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
  picture.setDevicePixelRatio(scale);
  return picture;
}

void restore(QImage &picture, const QImage &clean) {
  // A picture that still shares the clean face's pixels (as the window's faces do at start) gets
  // its own copy of them, which is the clean face already.
  if (picture.size() != clean.size() || picture.format() != clean.format() ||
      picture.devicePixelRatio() != clean.devicePixelRatio() ||
      picture.constBits() == clean.constBits()) {
    picture = clean.copy();
    return;
  }
  std::memcpy(picture.bits(), clean.constBits(), static_cast<size_t>(clean.sizeInBytes()));
}

namespace {

// The stroke in pixel coordinates of picture (a pixel's centre has whole coordinates), from
// (ax, ay) to (bx, by) with round ends of radius r.
void fillCapsule(QImage &picture, double ax, double ay, double bx, double by, double r,
                 TColor colour) {
  // A pixel belongs to the stroke when its centre lies within width/2 of the segment. Each row
  // of such a capsule is one run of pixels: the union of the runs of the two end discs and of
  // the band along the segment. The band's edges are straight, so each row's run of the band is
  // a handful of multiplications; the discs matter only in the rows near the two ends.
  const double r2 = r * r, eps = 1e-9;
  const double length = std::hypot(bx - ax, by - ay);
  const double ux = length > 0 ? (bx - ax) / length : 0, uy = length > 0 ? (by - ay) / length : 0;

  // Band: along the segment 0 <= t <= length with t = (P-A).u; across it -r <= s <= r with
  // s = (P-A).n, n = (-uy, ux). Where u is parallel to an axis one of them bounds rows, not x.
  const bool band = length > 0;
  const bool alongBoundsX = ux != 0.0, acrossBoundsX = uy != 0.0;
  Edge alongLo{}, alongHi{}, acrossLo{}, acrossHi{};
  if (alongBoundsX) {
    const Edge atStart{ax, -uy / ux}, atEnd{ax + length / ux, -uy / ux};
    alongLo = ux > 0 ? atStart : atEnd;
    alongHi = ux > 0 ? atEnd : atStart;
  }
  if (acrossBoundsX) {
    const Edge left{ax - r / std::abs(uy), ux / uy}, right{ax + r / std::abs(uy), ux / uy};
    acrossLo = left;
    acrossHi = right;
  }

  // Every run lies within the stroke's columns; one run's worth of the colour, copied into each
  // run, is far cheaper than writing pixel by pixel.
  const int xMin = std::max(0, floorToInt(std::min(ax, bx) - r));
  const int xMax = std::min(picture.width() - 1, ceilToInt(std::max(ax, bx) + r));
  const int yFirst = std::max(0, floorToInt(std::min(ay, by) - r));
  const int yLast = std::min(picture.height() - 1, ceilToInt(std::max(ay, by) + r));
  if (xMin > xMax || yFirst > yLast) return;
  std::vector<uchar> pattern(3 * static_cast<size_t>(xMax - xMin + 1));
  pattern[0] = static_cast<uchar>(colors::red(colour));
  pattern[1] = static_cast<uchar>(colors::green(colour));
  pattern[2] = static_cast<uchar>(colors::blue(colour));
  for (size_t filled = 3; filled < pattern.size(); filled *= 2) {
    std::memcpy(pattern.data() + filled, pattern.data(), std::min(filled, pattern.size() - filled));
  }

  uchar *const bits = picture.bits();
  const qsizetype stride = picture.bytesPerLine();
  for (int y = yFirst; y <= yLast; ++y) {
    const double dy = y - ay, dyEnd = y - by;
    double lo = 1e300, hi = -1e300;
    if (band) {
      double l = -1e300, h = 1e300;
      if (alongBoundsX) {
        l = alongLo.at(dy);
        h = alongHi.at(dy);
      } else if (dy * uy < -eps || dy * uy > length + eps) {
        l = 1e300;
      }
      if (acrossBoundsX) {
        l = std::max(l, acrossLo.at(dy));
        h = std::min(h, acrossHi.at(dy));
      } else if (std::abs(dy * ux) > r + eps) {
        l = 1e300;
      }
      if (l <= h) {
        lo = l;
        hi = h;
      }
    }
    if (dy * dy <= r2 + eps) {
      const double half = std::sqrt(std::max(0.0, r2 - dy * dy));
      lo = std::min(lo, ax - half);
      hi = std::max(hi, ax + half);
    }
    if (dyEnd * dyEnd <= r2 + eps) {
      const double half = std::sqrt(std::max(0.0, r2 - dyEnd * dyEnd));
      lo = std::min(lo, bx - half);
      hi = std::max(hi, bx + half);
    }
    if (lo > hi) continue;
    const int xFirst = std::max(xMin, ceilToInt(std::max(lo, xMin - 1.0) - eps));
    const int xLast = std::min(xMax, floorToInt(std::min(hi, xMax + 1.0) + eps));
    if (xFirst > xLast) continue;
    std::memcpy(bits + y * stride + 3 * xFirst, pattern.data(),
                3 * static_cast<size_t>(xLast - xFirst + 1));
  }
}

}  // namespace

void drawHand(QImage &picture, QPoint from, QPoint to, int width, TColor colour) {
  const double scale = picture.devicePixelRatio();
  if (scale == 1.0) {
    fillCapsule(picture, from.x(), from.y(), to.x(), to.y(), width / 2.0, colour);
    return;
  }
  // The same stroke on a finer grid: face pixel v covers [v, v+1), so its centre lies at
  // (v + 0.5) * scale on the device grid, whose pixel centres sit at d + 0.5.
  const auto device = [scale](int v) { return (v + 0.5) * scale - 0.5; };
  fillCapsule(picture, device(from.x()), device(from.y()), device(to.x()), device(to.y()),
              width * scale / 2.0, colour);
}

PointerPixels pointerPixels(QPointF position, qreal scale) {
  // A pointer on device pixel d arrives as d / scale; the small allowance undoes the rounding
  // of that division.
  const auto floorOf = [](double v) { return static_cast<int>(std::floor(v)); };
  const QPoint face(floorOf(position.x()), floorOf(position.y()));
  if (scale == 1.0) return {face, face};
  return {face, {floorOf(position.x() * scale + 1e-6), floorOf(position.y() * scale + 1e-6)}};
}

QPoint devicePixelIn(QPoint facePixel, qreal scale) {
  const auto first = [scale](int v) { return ceilToInt(v * scale - 1e-6); };
  return {first(facePixel.x()), first(facePixel.y())};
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
