#pragma once

#include <QImage>
#include <QPoint>

#include "clock/ClockState.h"

// Turning a pointer position into a time while a hand is dragged. The pointer geometry
// measures from the face centre (300, 300); hands are still drawn from (299, 299).
namespace drag {

struct PointerDirection {
  double slope;       // atan(dy/dx) in degrees, strictly between -90 and 90; +-90 on the vertical
  int sign;           // +1 right of the centre, -1 on or left of the vertical
  double clockAngle;  // degrees clockwise from 12 o'clock, 0 <= angle < 360
};
PointerDirection pointerDirection(int x, int y);

// End point of a hand of the given length that points from the origin toward the pointer.
QPoint endTowardPointer(const PointerDirection &direction, int length);

struct HourDrag {
  int Hr, Mn;
  double HrAngle;  // the slope angle
  double MnAngle;  // the clock angle
  QPoint minuteEnd, hourEnd;
};
// The hour hand follows the pointer; the minutes follow the hour hand at half a degree each.
HourDrag hourDrag(int x, int y);

struct MinuteDrag {
  int Hr, Mn, RunningDirection;
  double HrAngle;  // drawing angle of the hour hand at the new time
  double MnAngle;  // the slope angle
  QPoint minuteEnd, hourEnd;
};
// The minute hand follows the pointer; the hour steps on or back when the minute hand passes 12
// (measured against oldMn, the minute of the previous tick).
MinuteDrag minuteDrag(int x, int y, int hr, int oldMn, int runningDirection);

// The two drag ticks: map the last pointer position into state and draw the face with the held
// hand pointing exactly at the pointer. Neither touches any timer.
void hourDragTick(ClockState &state, const QImage &clean, QImage &picture);
void minuteDragTick(ClockState &state, const QImage &clean, QImage &picture);

}  // namespace drag
