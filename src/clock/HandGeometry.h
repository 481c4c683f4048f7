#pragma once

#include <QPoint>

// Where the hands go. Every hand is drawn from one pixel up and left of the face centre; the
// pointer geometry of dragging measures from the centre itself.
namespace hands {

constexpr QPoint origin{299, 299};
constexpr int minuteLength = 220;
constexpr int minuteWidth = 10;
constexpr int hourLength = 150;
constexpr int hourWidth = 20;

// Round to nearest with ties to even (7.5 -> 8, 22.5 -> 22), unlike std::round.
int roundHalfEven(double v);

// Drawing angle (degrees clockwise from 3 o'clock) of the minute hand at a whole minute.
int minuteDrawingAngle(int mn);
// Drawing angle of the hour hand: 30 degrees an hour plus half a degree a minute.
double hourDrawingAngle(int hr, int mn);

// End point of a hand of the given length at a drawing angle. A sign of -1 turns the hand
// through half a turn: the drag geometry uses it to point along a slope angle.
QPoint handEnd(double drawingAngleDegrees, int length, int sign = 1);

}  // namespace hands
