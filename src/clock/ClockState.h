#pragma once

#include <QString>

#include "clock/ClockTime.h"
#include "clock/Colors.h"

// Everything the window knows about the clock: the time on the face, the hand colours, which
// hand the user holds, and the working values of drawing and dragging. A new object is all zero;
// the window's creation gives it its starting values.
struct ClockState {
  TColor HrArmColor = 0;  // hour hand, also the text of the hour box and the hour numerals
  TColor MnArmColor = 0;  // minute hand, its box and numerals
  bool HourArm = false;   // the hour hand is held with the mouse
  bool MinuteArm = false;
  int newX = 0;  // last pointer position of a drag, face pixels; may lie off the face
  int newY = 0;
  double HrAngle = 0.0;  // working angles (degrees) of the last redraw or drag tick
  double MnAngle = 0.0;
  int Hr = 0;     // 0..12; 0 and 12 both mean twelve o'clock
  int Mn = 0;     // 0..59 (60 only right after the first activation)
  int oldMn = 0;  // minute left by the previous minute-drag tick: the hour carry measures from it
  bool RandomMode = false;   // automatic question mode
  int RunningDirection = 0;  // 1: the minute hand was last near 12 from before, 2: from after
};

// The hour as a pupil reads and types it: "12" at twelve o'clock (0 or 12), else "1".."11".
QString hourText(int hour);

// The hour as the pupil must type it, hourText(state.Hr).
// Beware: this also changes state.Hr, normalising it into 0..11 (12 becomes 0), which is why it
// takes the state by non-const reference.
QString HrStr(ClockState &state);

// The minute as the pupil must type it: plain decimal, no leading zero.
QString MnStr(const ClockState &state);

// The time the hands show now: the hour as 1..12, the minute as 0..59.
ClockTime shownTime(const ClockState &state);
