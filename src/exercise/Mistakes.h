#pragma once

#include <QString>

#include "exercise/Levels.h"

// The kind of a wrong answer, named the way a teacher re-teaches it. Children's clock-reading
// errors fall into a few well-known kinds; each wrong answer gets the first kind below that
// explains it, in the order of the enum.
//
// Terms. The clock's hour is 1..12. The numeral the minute hand points at is minute / 5 (rounded
// down: from 3:40 to 3:44 the hand stands on or just past the 8), and 12 for minutes 0..4. A
// typed value is compared as a number (no sign, digits 0-9 only); a typed hour is a clock hour
// only when it is 1..12, so "0" or "15" is never "the right hour".
//
// Reading the clock (the pupil typed an hour and a minute for the time shown):
//   NoAnswer        沒有作答  an answer box is empty (blank): the pupil did not finish the answer.
//   HandsSwapped    長短針弄反 the typed hour is the minute hand's numeral and the typed minute is
//                   what the hour hand shows read as a minute hand: the hour × 5 (3:40 answered
//                   8:15; 12 o'clock gives 0 or 60), or the minute it points at exactly (3:40
//                   answered 8:18). Any minute, not only whole fives: the pupil reads the numeral.
//   NextHour        時針看成下一個鐘點 right minute, typed hour one more (12 wraps to 1), only when
//                   the minute is 30 or more: then the hour hand stands nearer the next numeral.
//                   Below 30 the hour hand stands nearer its own numeral, so 2:29 answered 3:29
//                   is not this kind (it falls through to Other).
//   PreviousHour    時針看成上一個鐘點 right minute, typed hour one less (1 wraps to 12), any
//   minute. MinuteAsNumeral 分針讀成數字 right hour, typed minute = the minute hand's numeral (3:40
//                   answered 3:8; 3:00 answered 3:12).
//   MinutesBackwards 分針倒著數 typed minute = 60 − minute, with the right hour or the one the
//                   minutes count towards (3:40 answered 3:20 or 4:20). Minute 0 has no such kind.
//   FiveMinutesOff  差五分 right hour, minute off by 5 (mod 60: 3:58 answered 3:3).
//   OneMinuteOff    差一分 right hour, minute off by 1 (mod 60).
//   Other           其他   anything else, also text that is not a number.
//
// Setting the clock (the hands' time, as the check reads it, against the target):
//   HandsSwapped    長短針弄反 the hour set is the numeral the target's minute hand points at and
//                   the minute set is the target's hour × 5 (3:40 set as 8:15).
//   MinuteOnNumeral 分針撥到數字 right hour, the minute hand put on the numeral the target's
//                   minute is written with: the numeral equal to the minute (1..12: 3:05 set as
//                   3:25, the hand on 5) or, for a whole ten, its first digit (3:40 set as 3:20,
//                   the hand on 4).
//   HourLeftOnHour  時針停在整點 right minute, the minute 30 or more, the hour set one less than
//                   the target's. The program draws the hour hand at hour × 30 + minute / 2
//                   degrees, so it moves on by itself; the only state in which the pupil left the
//                   hour hand on the target's numeral instead of moving it towards the next one
//                   is the hour before with the target's minute: 2:50 set as 1:50 shows the hour
//                   hand 5° before the 2. (2:50 set as 3:50 cannot come from a hand aimed at the
//                   3: that aim gives 2:50 itself; it is Other.)
//   FiveMinutesOff, OneMinuteOff, Other as above.
namespace exercise {

enum class Mistake {
  None,  // the answer is right
  NoAnswer,
  HandsSwapped,
  NextHour,
  PreviousHour,
  MinuteAsNumeral,
  MinutesBackwards,
  MinuteOnNumeral,
  HourLeftOnHour,
  FiveMinutesOff,
  OneMinuteOff,
  Other
};

// The kind's Chinese name as the records, the export and the teacher's view show it; empty for
// None.
QString mistakeName(Mistake mistake);

// A reading answer: the time shown (hour 1..12 or 0 for twelve, minute 0..59) and the two boxes
// exactly as typed. None when both boxes hold the texts the answer check expects.
Mistake readingMistake(const ClockTime &shown, const QString &typedHour,
                       const QString &typedMinute);

// A set-the-clock answer: the target and the time the hands were set to. None when the hands
// show the target.
Mistake settingMistake(const ClockTime &target, const ClockTime &set);

}  // namespace exercise
