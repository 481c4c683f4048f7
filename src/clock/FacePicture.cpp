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

bool isHandColour(TColor c) {
  return c == colors::clFuchsia ||
         std::find(colors::palette.begin(), colors::palette.end(), c) != colors::palette.end();
}

// Pixels are greys; any grey that a hand could also take moves one level darker.
void keepClearOfHandColours(QImage &picture) {
  for (int y = 0; y < picture.height(); ++y) {
    uchar *row = picture.scanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
      uchar *p = row + 3 * x;
      if (isHandColour(colors::fromRgb(p[0], p[1], p[2]))) {
        const uchar level = static_cast<uchar>(p[0] - 1);
        p[0] = p[1] = p[2] = level;
      }
    }
  }
}

// Interval of x where k*x + c lies in [lo, hi]; false when empty.
bool solveBand(double k, double c, double lo, double hi, double &xLo, double &xHi) {
  if (std::abs(k) < 1e-12) {
    xLo = -1e300;
    xHi = 1e300;
    return c >= lo - 1e-9 && c <= hi + 1e-9;
  }
  const double a = (lo - c) / k, b = (hi - c) / k;
  xLo = std::min(a, b);
  xHi = std::max(a, b);
  return true;
}

}  // namespace

QImage makeCleanFace() {
  QImage picture(size, size, format);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (int i = 0; i < 60; ++i) {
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
  const double r = width / 2.0;
  const double ax = from.x(), ay = from.y(), bx = to.x(), by = to.y();
  const double length = std::hypot(bx - ax, by - ay);
  const double ux = length > 0 ? (bx - ax) / length : 0, uy = length > 0 ? (by - ay) / length : 0;
  const uchar rgb[3] = {static_cast<uchar>(colors::red(colour)),
                        static_cast<uchar>(colors::green(colour)),
                        static_cast<uchar>(colors::blue(colour))};

  const int yFirst = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - r)));
  const int yLast =
      std::min(picture.height() - 1, static_cast<int>(std::ceil(std::max(ay, by) + r)));
  for (int y = yFirst; y <= yLast; ++y) {
    double lo = 1e300, hi = -1e300;
    auto take = [&](double l, double h) {
      lo = std::min(lo, l);
      hi = std::max(hi, h);
    };
    for (const auto &[cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
      const double dy = y - cy;
      if (dy * dy <= r * r + 1e-9) {
        const double h = std::sqrt(std::max(0.0, r * r - dy * dy));
        take(cx - h, cx + h);
      }
    }
    if (length > 0) {
      // Along the segment: 0 <= (P-A).u <= length; across it: |(P-A).n| <= r, n = (-uy, ux).
      double aLo, aHi, cLo, cHi;
      const double dy = y - ay;
      if (solveBand(ux, -ux * ax + dy * uy, 0, length, aLo, aHi) &&
          solveBand(-uy, uy * ax + dy * ux, -r, r, cLo, cHi)) {
        const double l = std::max(aLo, cLo), h = std::min(aHi, cHi);
        if (l <= h) take(l, h);
      }
    }
    if (lo > hi) continue;
    const int xFirst = std::max(0, static_cast<int>(std::ceil(lo - 1e-9)));
    const int xLast = std::min(picture.width() - 1, static_cast<int>(std::floor(hi + 1e-9)));
    uchar *p = picture.scanLine(y) + 3 * xFirst;
    for (int x = xFirst; x <= xLast; ++x, p += 3) std::memcpy(p, rgb, 3);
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
