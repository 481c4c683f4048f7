#pragma once

// A time on the clock face as a pupil reads it: hour 1..12, minute 0..59.
struct ClockTime {
  int hour = 12;
  int minute = 0;
  // Two times are the same clock when the hands stand the same; hour 0 and 12 are one.
  bool sameClock(const ClockTime &other) const {
    return hour % 12 == other.hour % 12 && minute == other.minute;
  }
};
