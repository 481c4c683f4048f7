#pragma once
// The storm oracle's own clock arithmetic and its own table of the levels: plain sums worked out
// apart from the program's, so that the program is never judged by itself.

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace storm {

// The hour as the pupil must type it: the hours go round 12, and twelve o'clock is "12".
inline QString expectedHour(int hr) {
  const int v = hr % 12;
  return v == 0 ? QStringLiteral("12") : QString::number(v);
}

constexpr double pi = 3.14159265358979323846;

// The pointer's direction, degrees clockwise from 12, seen from the middle of the face (300, 300).
inline double pointerClockAngle(int x, int y) {
  const double a = std::atan2(double(x) - 300, 300 - double(y)) * 180 / pi;
  return a < 0 ? a + 360 : a;
}

// Smallest distance between two values on a circle of the given length.
inline double circular(double a, double b, double length) {
  const double d = std::fmod(std::abs(a - b), length);
  return std::min(d, length - d);
}

// The minutes a new question of a level may ask for, by the name the level choice shows. Empty
// for a name the oracle does not know.
inline std::vector<int> levelMinutes(const QString &name) {
  static const std::array<std::pair<const char *, int>, 5> steps = {
      {{"整點", 60}, {"半點", 30}, {"一刻", 15}, {"五分", 5}, {"任意", 1}}};
  std::vector<int> minutes;
  for (const auto &[level, step] : steps) {
    if (name != QString::fromUtf8(level)) continue;
    for (int m = 0; m < 60; m += step) minutes.push_back(m);
  }
  return minutes;
}

inline bool contains(const std::vector<int> &values, int v) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

}  // namespace storm
