#include "demo/SectorShade.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace demo {

namespace {

constexpr double pi = 3.14159265358979323846;

double coverage(double signedDistance) {
  return std::clamp(signedDistance + 0.5, 0.0, 1.0);
}

// Moves a pixel towards the colour by `amount` (0..256 of 256).
QRgb towards(QRgb pixel, int red, int green, int blue, int amount) {
  const auto mix = [amount](int from, int to) { return from + (((to - from) * amount) >> 8); };
  return qRgb(mix(qRed(pixel), red), mix(qGreen(pixel), green), mix(qBlue(pixel), blue));
}

}  // namespace

void shadeSector(QImage &piece, QPoint origin, const SectorShape &shape) {
  if (shape.fullTurns == 0 && shape.sweep == 0) return;
  const auto direction = [](double clockAngle) {
    const double radians = clockAngle * pi / 180.0;
    return QPointF(std::sin(radians), -std::cos(radians));
  };
  // The wedge runs clockwise from `from` to `to`.
  const bool clockwise = shape.sweep >= 0;
  const QPointF start = direction(shape.startAngle),
                end = direction(shape.startAngle + shape.sweep);
  const QPointF from = clockwise ? start : end, to = clockwise ? end : start;
  const bool wide = std::abs(shape.sweep) > 180;
  const int red = shape.colour.red(), green = shape.colour.green(), blue = shape.colour.blue();
  const double alpha = shape.colour.alphaF() * 256;
  const double inner = std::max(0.0, shape.radius - 0.5), outer = shape.radius + 0.5;

  for (int y = 0; y < piece.height(); ++y) {
    const double dy = origin.y() + y + 0.5 - shape.centre.y();
    if (std::abs(dy) >= outer) continue;
    const double reach = std::sqrt(outer * outer - dy * dy);
    const int first = std::max(0, int(std::floor(shape.centre.x() - reach)) - origin.x());
    const int last =
        std::min(piece.width() - 1, int(std::ceil(shape.centre.x() + reach)) - origin.x());
    auto *line = reinterpret_cast<QRgb *>(piece.scanLine(y));
    const double dxOfFirst = origin.x() + 0.5 - shape.centre.x();  // dx of pixel 0
    const auto amounts = [&](int x, int &byDisc, int &byWedge) {
      const double dx = dxOfFirst + x;
      double wedge = 0;
      if (shape.sweep != 0) {
        const double afterFrom = coverage(from.x() * dy - from.y() * dx);
        const double beforeTo = coverage(dx * to.y() - dy * to.x());
        wedge = wide ? std::max(afterFrom, beforeTo) : afterFrom * beforeTo;
      }
      const double r2 = dx * dx + dy * dy;
      const double disc = r2 >= outer * outer   ? 0.0
                          : r2 <= inner * inner ? 1.0
                                                : coverage(shape.radius - std::sqrt(r2));
      byDisc = shape.fullTurns > 0 ? static_cast<int>(disc * alpha + 0.5) : 0;
      byWedge = static_cast<int>(disc * wedge * alpha + 0.5);
    };
    // Most of a row is one colour shaded by one amount: the last result serves again.
    QRgb lastIn = 0, lastOut = 0;
    int lastDisc = -1, lastWedge = -1;
    const auto shade = [&](int x, int byDisc, int byWedge) {
      if (byDisc == 0 && byWedge == 0) return;
      if (line[x] != lastIn || byDisc != lastDisc || byWedge != lastWedge) {
        lastIn = line[x];
        lastDisc = byDisc;
        lastWedge = byWedge;
        lastOut = towards(towards(lastIn, red, green, blue, byDisc), red, green, blue, byWedge);
      }
      line[x] = lastOut;
    };

    // Where along the row the shading can take a value between none and full: near each edge of
    // the wedge and near the rim. Each such stretch is worked out pixel by pixel; between them
    // the shading is the same from one pixel to the next, worked out once for the stretch.
    std::pair<int, int> exact[4];
    int stretches = 0;
    // An edge nearly along the row puts its stretch far off (or at infinity): kept to a range an
    // int holds before it is made one.
    const auto pixel = [](double x) { return static_cast<int>(std::clamp(x, -1e6, 1e6)); };
    const auto addStretch = [&](double dxFrom, double dxTo) {
      const int a = std::max(first, pixel(std::floor(dxFrom - dxOfFirst)) - 1);
      const int b = std::min(last, pixel(std::ceil(dxTo - dxOfFirst)) + 1);
      if (a <= b) exact[stretches++] = {a, b};
    };
    const auto edge = [&](double a, double b) {  // where |a + b dx| < 0.5
      if (b == 0) return;
      const double x1 = (-0.5 - a) / b, x2 = (0.5 - a) / b;
      addStretch(std::min(x1, x2), std::max(x1, x2));
    };
    if (shape.sweep != 0) {
      edge(from.x() * dy, -from.y());
      edge(-dy * to.x(), to.y());
    }
    const double rimInner = inner * inner > dy * dy ? std::sqrt(inner * inner - dy * dy) : 0;
    addStretch(-reach, -rimInner);
    addStretch(rimInner, reach);
    for (int i = 1; i < stretches; ++i) {  // at most four: in order of their first pixels
      for (int k = i; k > 0 && exact[k] < exact[k - 1]; --k) std::swap(exact[k], exact[k - 1]);
    }

    int x = first;
    for (int i = 0; i < stretches; ++i) {
      const auto [from_, to_] = exact[i];
      if (x < from_) {
        int byDisc, byWedge;
        amounts(x, byDisc, byWedge);
        for (; x < from_; ++x) shade(x, byDisc, byWedge);
      }
      for (x = std::max(x, from_); x <= to_; ++x) {
        int byDisc, byWedge;
        amounts(x, byDisc, byWedge);
        shade(x, byDisc, byWedge);
      }
    }
    if (x <= last) {
      int byDisc, byWedge;
      amounts(x, byDisc, byWedge);
      for (; x <= last; ++x) shade(x, byDisc, byWedge);
    }
  }
}

}  // namespace demo
