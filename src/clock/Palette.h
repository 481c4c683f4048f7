#pragma once

#include "clock/Colors.h"

// The rules of the two hand-colour palettes. The hands must never share a colour: a press on the
// face picks a hand by the colour under the pointer.
namespace palette {

// Tags of the swatches in the window's component list.
constexpr int hourSwatchTag = 1001;
constexpr int minuteSwatchTag = 1002;

// The minute colour after the hour hand took newHour: unchanged unless it would now equal the
// hour colour, in which case fuchsia, which no swatch offers.
TColor minuteColourAfterHourPick(TColor newHour, TColor minute);

// A minute swatch is offered unless it has the hour hand's colour.
inline bool minuteSwatchOffered(TColor swatch, TColor hour) {
  return swatch != hour;
}

}  // namespace palette
