#pragma once

#include <QPointF>

// The demonstration clock's time and hands. The time is a count of minutes from a midnight: not
// wrapped at the day's end, so that the minutes passed since a mark are a plain difference, and
// fractional while a hand is dragged, so that the hands follow the pointer smoothly. The hour
// hand is geared to the minute hand: 30 degrees an hour and half a degree a minute, always.
// Angles are degrees clockwise from 12 o'clock; positions are offsets from the face's centre
// with y growing downwards, in any one unit.
namespace geared {

constexpr int minutesPerDay = 24 * 60;

// 0 <= angle < 360.
double minuteAngle(double minutes);
double hourAngle(double minutes);

// The nearest whole minute, not wrapped: where a released hand settles.
double settled(double minutes);
// The whole minute the hands show, within the day: 0..1439.
int minuteOfDay(double minutes);

// The direction of a pointer seen from the centre; the centre itself is 12 o'clock.
double pointerAngle(QPointF fromCentre);

// The minute hand turned to `angle`: of the times whose minute hand points there, the one
// nearest `minutes`. Passing 12 forward carries the hour on (and past midnight the day);
// backward, back. A hand turned half a turn at once goes the shorter way.
double withMinuteHandAt(double minutes, double angle);
// The hour hand turned to `angle`, the nearest such time: the minute hand follows through the
// gear, twelve minutes for each six degrees of the hour hand.
double withHourHandAt(double minutes, double angle);

enum class Hand { None, Hour, Minute };
// The hands as strokes from the centre with round ends, and how far beside a hand's edge a
// press still takes it.
struct Reach {
  double hourLength = 0, hourHalfWidth = 0;
  double minuteLength = 0, minuteHalfWidth = 0;
  double grip = 0;
};
// The hand a press at `fromCentre` takes: the nearer one within the grip, measured to the
// hand's edge. Where both are as near (on both hands where they lie together), the hour hand,
// which is drawn on top; beyond the hour hand's tip only the minute hand reaches.
Hand handAt(QPointF fromCentre, double minutes, const Reach &reach);

// The whole minutes from a mark to now as the hands show them: negative when the hands were
// turned back past the mark.
int minutesPassed(double start, double now);

// The sector from the mark to the minute hand: it begins at the mark's minute and sweeps
// clockwise (anticlockwise when the hands went back) by less than a turn; each whole hour
// passed besides is a full turn, which shades the whole face.
struct Sector {
  double startAngle = 0;
  double sweep = 0;  // degrees, -360 < sweep < 360
  int fullTurns = 0;
};
Sector sectorBetween(double start, double now);

}  // namespace geared
