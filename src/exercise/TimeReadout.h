#pragma once

#include <QString>

// What the demonstration clock writes beside its face: the time as a digital clock shows it, on
// the 12-hour clock with the part of the day the pupils learn (DayParts.h), or on the 24-hour
// clock; and the label of the time passed since the teacher's mark.
namespace exercise {

enum class HourClock { Twelve, TwentyFour };

struct Readout {
  QString dayWord;  // 上午, 中午, 下午, 晚上, or 午夜 in the hour after midnight; empty on 24 hours
  QString digits;  // 2:05 on 12 hours (the face's hour, 1..12); 14:05 and 00:30 on 24 hours
  QString text() const { return dayWord.isEmpty() ? digits : dayWord + QLatin1Char(' ') + digits; }
};

// The readout of a minute of the day (0..1439; any other count is taken within one day).
Readout readoutAt(int minuteOfDay, HourClock clock);

// 經過 25 分鐘; an hour or more also in hours and minutes, 經過 75 分鐘（1 小時 15 分鐘）; the
// hands turned back past the mark, 倒回 5 分鐘.
QString passedText(int minutes);

}  // namespace exercise
