/*
 * Steps the clock time from the keyboard. Minutes and hours are wrapped into the face's range
 * before they move, and the hour is carried through a count of minutes on a 12-hour face. applyKey
 * maps a key through stepForKey and applies at most one step.
 */
#include "clock/TimeSteps.h"

#include <Qt>

namespace steps {

namespace {
constexpr int minutesPerHour = 60;
constexpr int hoursPerFace = 12;

// The remainder in 0..n-1, also for a negative value.
int wrap(int value, int n) {
  // C++ % keeps the sign of a negative value, hence adding n: wrap(-1, 12) is (-1 + 12) % 12 = 11.
  return ((value % n) + n) % n;
}
}  // namespace

void stepMinutes(ClockState &state, int delta) {
  const int shown = wrap(state.Hr, hoursPerFace) * minutesPerHour + wrap(state.Mn, minutesPerHour);
  // Hr 0, Mn 0 and delta -1: wrap(-1, 720) is 719, which gives Hr 11 and Mn 59.
  const int total = wrap(shown + delta, hoursPerFace * minutesPerHour);
  state.Hr = total / minutesPerHour;
  state.Mn = total % minutesPerHour;
}

void stepHours(ClockState &state, int delta) {
  state.Hr = wrap(wrap(state.Hr, hoursPerFace) + delta, hoursPerFace);
  state.Mn = wrap(state.Mn, minutesPerHour);
}

KeyStep stepForKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // the + key without Shift
      return {KeyStep::Minute, 1};
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Minus:
      return {KeyStep::Minute, -1};
    case Qt::Key_PageUp:
      return {KeyStep::Hour, 1};
    case Qt::Key_PageDown:
      return {KeyStep::Hour, -1};
    default:
      return {};
  }
}

bool applyKey(ClockState &state, int qtKey) {
  const KeyStep step = stepForKey(qtKey);
  if (step.hand == KeyStep::Minute) stepMinutes(state, step.delta);
  if (step.hand == KeyStep::Hour) stepHours(state, step.delta);
  return step.hand != KeyStep::None;
}

}  // namespace steps
