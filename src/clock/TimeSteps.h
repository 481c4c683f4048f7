#pragma once

#include "clock/ClockState.h"

// Setting the time step by step, as the keyboard turns the hands: whole minutes and whole hours,
// carried as a clock carries them. Both start from the time as the face shows it (Hr mod 12,
// Mn mod 60) and leave Hr in 0..11 (0 is twelve o'clock) and Mn in 0..59. Nothing else in the
// state changes; the caller asks for the redraw.
namespace steps {

// Turns the minute hand by delta minutes; the hour follows when the minute hand passes 12:
// 7:59 + 1 is 8:00, 8:00 - 1 is 7:59, 12:59 + 1 is 1:00.
void stepMinutes(ClockState &state, int delta);

// Turns the hour hand by delta hours and keeps the minutes: 12:20 + 1 is 1:20.
void stepHours(ClockState &state, int delta);

// What a key on the face does. The keys are chosen as a pupil would guess them:
//   Right, Up, + (=)  one minute forward  Left, Down, -  one minute back
//   Page Up           one hour forward    Page Down      one hour back
struct KeyStep {
  enum Hand { None, Minute, Hour } hand = None;
  int delta = 0;
};
KeyStep stepForKey(int qtKey);

// Applies a key's step; returns false (and changes nothing) for a key that is not a step.
bool applyKey(ClockState &state, int qtKey);

}  // namespace steps
