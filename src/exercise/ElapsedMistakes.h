#pragma once

#include <QString>
#include <optional>

#include "clock/ClockTime.h"
#include "exercise/Elapsed.h"
#include "exercise/Mistakes.h"

// The kinds of wrong answers to elapsed-time questions, named the way a teacher re-teaches them.
// Each wrong answer gets the first kind below that explains it, in the order of the enum. Terms:
// d is the right duration in minutes, H = d / 60 and M = d % 60 what the boxes should hold; a
// typed box is a number when it is 1 to 3 ASCII digits (as the reading check takes them).
//
// 經過多久 (the pupil typed hours and minutes):
//   NoAnswer          沒有作答        a box is empty (blank); text that is no number is Other.
//   BorrowedHundred   一小時當一百分  the end's minutes are before the start's, and the pupil
//                     borrowed an hour as 100 minutes: the minutes typed are 100 + end's − start's
//                     minutes, with the hours one less than the hours' difference (2:50 → 4:10
//                     answered 1:60) or, the borrowed hour not taken off, the hours' difference
//                     itself (2:60). Hours are the hours of the day, the end's on the next day
//                     counting 24 more.
//   NumeralsCounted   數了數字不是間隔 the right minutes, the hours the numerals passed from the
//                     start's hour to the end's, both counted: the hours' difference + 1 (3:00 →
//                     7:00 answered 5).
//   OneHourOff        差一小時        the right minutes, the hours one more or one less.
//   TwelveHoursOff    跨中午算錯      a question across noon or midnight answered 12 hours more or
//                     less than right (the 12 of the turn lost or added).
//   Swapped           時分弄反        the hours typed are M and the minutes H (H ≠ M).
//
// 再過多久 (the pupil set the hands and, where the level shows it, chose the part of day):
//   DirectionSwapped  往前往後弄反    the time set is the start less the duration when later was
//                     asked, or the start plus it when earlier was asked.
//   OneHourOff        差一小時        the time set is an hour after or before the answer.
//   TwelveHoursOff    跨中午算錯      the hands are right and the part of day names a time 12
//                     hours off.
//   NoAnswer          沒有作答        the hands are right and no part of day was chosen.
//   then the kinds of setting the hands (Mistakes.h): 長短針弄反, 分針撥到數字, 差五分, 差一分,
//   其他. (時針停在整點, the hour before with the right minute, is an hour off and so 差一小時
//   here.)
// Where the level shows no part of day the times are compared on the face only (12 hours apart
// are the same).
namespace exercise {

enum class ElapsedMistake {
  None,
  NoAnswer,
  BorrowedHundred,
  NumeralsCounted,
  OneHourOff,
  TwelveHoursOff,
  Swapped,
  DirectionSwapped,
  HandsSwapped,
  MinuteOnNumeral,
  HourLeftOnHour,
  FiveMinutesOff,
  OneMinuteOff,
  Other
};

// The kind's Chinese name as the records and the teacher's view show it; empty for None.
QString elapsedMistakeName(ElapsedMistake mistake);

// 經過多久: each box's mark and the kind. A box is right when it holds exactly the number's text
// (no leading zero, "0" for none).
struct HowLongJudgement {
  bool hourRight = false;
  bool minuteRight = false;
  ElapsedMistake mistake = ElapsedMistake::Other;
};
HowLongJudgement judgeHowLong(const HowLongQuestion &question, const QString &typedHour,
                              const QString &typedMinute);

// 再過多久: the hands' time (hour 1..12, 0 taken as 12) and, where the level shows it, the part
// chosen (nothing when it was not chosen, which is then wrong). The hour hand is right when it
// shows the answer's hour, the minute hand when it shows the answer's minute; the part when it
// names the answer's hour of the day together with the answer's face hour (中午 and 下午 12 are
// both noon). Without a part of day at the level, partRight is true.
struct WhatTimeJudgement {
  bool hourRight = false;
  bool minuteRight = false;
  bool partRight = true;
  ElapsedMistake mistake = ElapsedMistake::Other;
};
WhatTimeJudgement judgeWhatTime(const WhatTimeQuestion &question, ElapsedLevel level,
                                const ClockTime &hands, std::optional<PartOfDay> part);

}  // namespace exercise
