#pragma once

#include <QString>
#include <optional>

#include "clock/ClockTime.h"
#include "exercise/DayParts.h"
#include "exercise/Mistakes.h"

// Marking an answer of the time-of-day practices, and the kind of a wrong one. The kinds of
// Mistakes.h still judge the hands (reading them or setting them); these add the part of the
// day and the 24-hour clock:
//   NoPart                  沒有選時段   no part of the day was chosen: like an empty box, the
//                                        pupil did not finish the answer.
//   NoonMidnightSwapped     中午和午夜弄反 the face reads 12 and the pupil took noon for midnight
//                                        or the other way: 0 typed for 12:xx or 12 for 0:xx; or,
//                                        with the hands right, 中午 chosen for 0:xx or 上午 for
//                                        12:xx.
//   MorningAfternoonSwapped 上午下午弄反 the hands are right but the part is in the other half of
//                                        the day: 上午 for a 下午 or 晚上 time, or 下午 or 晚上
//                                        for a 上午 time (晚上 for 0:30 too: it is 上午).
//   OtherPart               時段選錯     any other wrong part: 下午 for 19:00, 中午 for 11:30.
//   TwelveMissing           少加 12      the hour typed without the 12 after noon: 3 for 15.
//   TwelveExtra             多加 12      12 added to a 上午 hour: 15 typed for 3.
// A wrong answer gets the first kind that explains it, in this order: an unfinished answer (an
// empty box: Mistake::NoAnswer, then NoPart), then the 24-hour kinds of a typed hour, then the
// hands' kinds, and only when the hands are right the part's kinds.
namespace exercise {

enum class DayMistake {
  None,  // no kind of the day: the answer is right, or the hands' kind explains it
  NoPart,
  NoonMidnightSwapped,
  MorningAfternoonSwapped,
  OtherPart,
  TwelveMissing,
  TwelveExtra
};

// The kind's Chinese name as the records and the teacher's view show it; empty for None.
QString dayMistakeName(DayMistake mistake);

// The marks of one answer and its kind: a day kind, or else the hands' kind.
struct DayVerdict {
  bool partRight = true;  // true where the pupil chooses no part (24小時制, reading)
  bool hourRight = false;
  bool minuteRight = false;
  DayMistake dayKind = DayMistake::None;
  Mistake handsKind = Mistake::None;  // None whenever dayKind is not
  bool allRight() const { return partRight && hourRight && minuteRight; }
  // The name the records keep: the day kind's, else the hands' kind's; empty when all is right.
  QString kindName() const;
};

// 一天的時間: the face shows `asked`; the pupil chose a part (or none) and typed the face's hour
// (1..12, "12" at twelve) and minute. The boxes are marked as the reading check marks them: the
// exact texts, no leading zeros. Midnight is not taught in this practice, so a wrong part at
// 12:xx is OtherPart, not NoonMidnightSwapped.
DayVerdict judgeTimeOfDay(const DayTime &asked, std::optional<PartOfDay> chosen,
                          const QString &typedHour, const QString &typedMinute);

// 24小時制, reading: the face and its part show `asked`; the pupil typed the 24-hour hour (0..23)
// and the minute, marked as exact texts. The typed hour's 24-hour kinds first (0 for 12 and 12
// for 0, then 少加 12 and 多加 12, whatever the minute), then the reading kinds with the typed
// hour read as the face hour it stands for (16 for 15:40 is 時針看成下一個鐘點).
DayVerdict judgeHour24Reading(const DayTime &asked, const QString &typedHour,
                              const QString &typedMinute);

// 24小時制, setting: a digital clock shows `asked`; the pupil set the hands to `set` (hour 1..12
// or 0 for twelve) and chose a part (or none). The hour hand is right when the face hour is the
// asked one, the minute hand when the minute is; the part when it is asked's part. The kinds:
// NoPart, then settingMistake for wrong hands, then the part's kinds.
DayVerdict judgeHour24Setting(const DayTime &asked, const ClockTime &set,
                              std::optional<PartOfDay> chosen);

}  // namespace exercise
