/*
 * Gives the hour and minute a pupil types and the time the hands show.
 */
#include "clock/ClockState.h"

QString hourText(int hour) {
  const int v = hour % 12;
  return v == 0 ? QStringLiteral("12") : QString::number(v);
}

QString HrStr(ClockState &state) {
  // Adding 12 first keeps a negative hour in range: -1 becomes 11.
  state.Hr = (state.Hr + 12) % 12;
  return hourText(state.Hr);
}

QString MnStr(const ClockState &state) {
  return QString::number(state.Mn);
}

ClockTime shownTime(const ClockState &state) {
  const int hour = state.Hr % 12;
  return {hour == 0 ? 12 : hour, state.Mn % 60};
}
