#pragma once

#include "speech/TimeWords.h"

// The elapsed-time sentences as Taiwan's classrooms say them, in characters and in tone-numbered
// pinyin with the tone changes written out (see TimeWords.h).
//
// A duration is said with 小時 and 分鐘: 一小時五十分鐘, 四小時, 二十五分鐘. Two of a thing is
// 兩 (兩小時, 兩分鐘), as 兩點 is; inside a number it stays 二 (十二小時, 二十二分鐘). The minutes
// of a duration take no 零 (一小時五分鐘), unlike a time (三點零五分).
//
// A time is said without 整 (從三點到七點), half past with its minutes (九點三十分), as the
// pupil counts minutes here. Where the level shows the part of day it is said before the time
// (上午九點三十分), and 隔天 before a time on the next day; the 24-hour digits some questions
// show are still said this way, as people say them.
namespace speech {

// A time of day in these sentences: the hour of the day 0..23, the minute, the word of its part
// of day when it is said (上午, 下午...; empty when not), and whether it is on the next day.
struct SpokenTime {
  int hour24 = 0;
  int minute = 0;
  QString dayWord;
  bool nextDay = false;
};

// 一小時五十分鐘, 四小時, 二十五分鐘.
Words durationWords(int minutes);

// 從三點到七點經過多久？
Words howLongQuestion(const SpokenTime &start, const SpokenTime &end);
// After the check: 經過一小時五十分鐘, followed by 答對了 when right.
Words howLongAnswer(int minutes, bool right = false);

// 三點四十五分再過一小時二十五分鐘是幾點幾分？, or earlier
// 三點四十五分的一小時二十五分鐘以前是幾點幾分？
Words whatTimeQuestion(const SpokenTime &start, int minutes, bool earlier);
// After the check: 再過二十五分鐘是四點十分, or 二十五分鐘以前是三點二十分, followed by 答對了
// when right.
Words whatTimeAnswer(int minutes, bool earlier, const SpokenTime &answer, bool right = false);

}  // namespace speech
