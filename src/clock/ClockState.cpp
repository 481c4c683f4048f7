#include "clock/ClockState.h"

QString HrStr(ClockState &state) {
  const int v = (state.Hr + 12) % 12;
  state.Hr = v;
  return v == 0 ? QStringLiteral("12") : QString::number(v);
}

QString MnStr(const ClockState &state) {
  return QString::number(state.Mn);
}
