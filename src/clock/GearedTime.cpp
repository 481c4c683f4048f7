/*
 * Converts an unwrapped, possibly fractional minute count to hand angles and back, and chooses the
 * hand a press takes. Every angle passes through wrap360. Turning a hand to an angle adds the
 * shorter signed difference to the current minutes, so the count runs on across 12 o'clock and
 * midnight. settled rounds to a whole minute, and minuteOfDay then wraps it into the day. No state
 * is kept between calls.
 */
#include "clock/GearedTime.h"

#include <algorithm>
#include <cmath>

namespace geared {

namespace {

constexpr double degreesPerRadian = 57.295779513082320876;

double wrap360(double angle) {
  const double a = std::fmod(angle, 360.0);
  // fmod keeps a negative sign, and a tiny negative plus 360 can round to exactly 360; that case
  // gives 0 so the result stays below 360.
  if (a < 0) return a + 360.0 < 360.0 ? a + 360.0 : 0.0;
  return a;
}

// The same turn as `angle`, as the shorter way round: -180 <= result < 180.
double shorterWay(double angle) {
  return wrap360(angle + 180.0) - 180.0;
}

// The distance from p to a hand: a stroke from the centre towards `angle`, `length` long and
// `halfWidth` to each side, with round ends; zero on the hand.
double distanceToHand(QPointF p, double angle, double length, double halfWidth) {
  const double radians = angle / degreesPerRadian;
  const QPointF along(std::sin(radians), -std::cos(radians));
  // Clamping the projection to 0..length makes points behind the centre or past the tip measure to
  // that end, which gives the round ends.
  const double t = std::clamp(QPointF::dotProduct(p, along), 0.0, length);
  const QPointF off = p - t * along;
  return std::max(0.0, std::hypot(off.x(), off.y()) - halfWidth);
}

}  // namespace

double minuteAngle(double minutes) {
  return wrap360(minutes * 6.0);
}

double hourAngle(double minutes) {
  return wrap360(minutes * 0.5);
}

double settled(double minutes) {
  return std::floor(minutes + 0.5);
}

int minuteOfDay(double minutes) {
  const auto whole = static_cast<long long>(settled(minutes));
  // The double modulo brings negatives into range: -1 gives (-1 + 1440) % 1440 = 1439.
  return static_cast<int>(((whole % minutesPerDay) + minutesPerDay) % minutesPerDay);
}

double pointerAngle(QPointF fromCentre) {
  if (fromCentre.isNull()) return 0.0;
  return wrap360(std::atan2(fromCentre.x(), -fromCentre.y()) * degreesPerRadian);
}

double withMinuteHandAt(double minutes, double angle) {
  // Example: at 59 minutes, turning the hand to 6 degrees gives 6 − 354 = −348, the shorter way
  // +12 degrees, so 59 + 2 = 61.
  return minutes + shorterWay(angle - minuteAngle(minutes)) / 6.0;
}

double withHourHandAt(double minutes, double angle) {
  return minutes + shorterWay(angle - hourAngle(minutes)) * 2.0;
}

Hand handAt(QPointF fromCentre, double minutes, const Reach &reach) {
  const double toHour =
      distanceToHand(fromCentre, hourAngle(minutes), reach.hourLength, reach.hourHalfWidth);
  const double toMinute =
      distanceToHand(fromCentre, minuteAngle(minutes), reach.minuteLength, reach.minuteHalfWidth);
  if (std::min(toHour, toMinute) > reach.grip) return Hand::None;
  return toHour <= toMinute ? Hand::Hour : Hand::Minute;
}

int minutesPassed(double start, double now) {
  return static_cast<int>(settled(now) - settled(start));
}

Sector sectorBetween(double start, double now) {
  const double passed = now - start;
  const double length = std::abs(passed);
  Sector sector;
  sector.startAngle = minuteAngle(start);
  // Example: start 10 and now 135 give 125 minutes passed, 2 full turns, and a sweep of (125 −
  // 120) × 6 = 30 degrees.
  sector.fullTurns = static_cast<int>(length / 60.0);
  const double rest = (length - sector.fullTurns * 60.0) * 6.0;
  sector.sweep = passed < 0 ? -rest : rest;
  return sector;
}

}  // namespace geared
