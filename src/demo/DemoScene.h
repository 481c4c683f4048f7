#pragma once

#include <optional>

#include "clock/Colors.h"
#include "exercise/TimeReadout.h"

// Everything the demonstration clock shows: the time (minutes from a midnight, as
// clock/GearedTime.h counts them), the teacher's mark and what the keys switch on and off.
namespace demo {

struct DemoScene {
  double minutes = 0;
  std::optional<double> mark;  // the start of the time passed, a whole minute
  bool readoutShown = true;
  exercise::HourClock hourClock = exercise::HourClock::Twelve;
  bool minuteNumbers = false;
  bool hourNumerals = true;
  bool helpShown = true;
  // The program's colours for the hands (the practice window starts with them too).
  TColor hourColour = colors::clBlue;
  TColor minuteColour = colors::clRed;
};

}  // namespace demo
