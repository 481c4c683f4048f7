/*
 * Keeps the minute hand's colour distinct from a newly picked hour colour.
 */
#include "clock/Palette.h"

namespace palette {

TColor minuteColourAfterHourPick(TColor newHour, TColor minute) {
  return minute == newHour ? colors::clFuchsia : minute;
}

}  // namespace palette
