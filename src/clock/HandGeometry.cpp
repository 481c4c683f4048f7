#include "clock/HandGeometry.h"

#include <cmath>

namespace hands {

namespace {
// Long double keeps the extra precision where the platform has it; the end points are far
// enough from rounding ties that plain double gives the same pixels.
constexpr long double radiansPerDegree = 0.017453292519943295L;
}  // namespace

int roundHalfEven(double v) {
  double whole = std::floor(v);
  const double fraction = v - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<int>(whole);
}

int minuteDrawingAngle(int mn) {
  return mn * 6 - 90;
}

double hourDrawingAngle(int hr, int mn) {
  return static_cast<double>(static_cast<long double>(mn) * 0.5L + (hr * 30 - 90));
}

QPoint handEnd(double drawingAngleDegrees, int length, int sign) {
  const double a = static_cast<double>(drawingAngleDegrees * radiansPerDegree);
  const long double x = length * std::cos(static_cast<long double>(a));
  const long double y = length * std::sin(static_cast<long double>(a));
  return {origin.x() + sign * roundHalfEven(static_cast<double>(x)),
          origin.y() + sign * roundHalfEven(static_cast<double>(y))};
}

}  // namespace hands
