#pragma once

#include <QString>

#include "speech/TimeWords.h"

// What the time-of-day practices say: a time with the word of its part of the day (上午八點,
// 中午十二點, 下午三點半, 晚上九點, 午夜十二點) and a time on the 24-hour clock (十五點四十分),
// with the tone changes written out as TimeWords.h describes them (上午五點 shang4 wu2 wu2
// dian3).
//
// The word of the part comes as text: one of 上午, 中午, 下午, 晚上 and 午夜 (for the hour after
// midnight), as exercise::dayWord gives it for a time and exercise::partName for a chosen part.
// Any other text, an empty one included, says the time without a word of the day.
namespace speech {

// A face time after the word of its part: the hour taken modulo 12 (0 said as 十二點), the
// minute as timeWords says it, but a whole hour without 整, as a time of day is announced:
// 上午八點, 下午三點半, 午夜十二點十分. Without a word it is timeWords' time: 三點整.
Words dayTimeWords(const QString &dayWord, int hour, int minute, HalfPast half = HalfPast::Ban);

// A time on the 24-hour clock: the hour 0..23 (零點, 兩點, 十二點, 十五點, 二十三點), then the
// minutes as the pupil types them, half past too (三十分, never 半), none at a whole hour:
// 十五點四十分, 零點零五分, 十二點.
Words hour24Words(int hour24, int minute);

// After a checked 一天的時間 answer: the asked time with its word, then 答對了 when the part, the
// hour and the minute were all right: 上午八點半，答對了.
Words dayTimeChecked(const QString &dayWord, int hour, int minute, bool allRight,
                     HalfPast half = HalfPast::Ban);

// After a checked 24小時制 reading: the asked time with its word and on the 24-hour clock, then
// 答對了 when both boxes were right: 下午三點四十分是十五點四十分，答對了. The minutes are
// counted in both (the pupil types them).
Words hour24ReadingChecked(const QString &dayWord, int hour24, int minute, bool bothRight);

// The 24小時制 setting question. It names the 24-hour time only: the part of the day is the
// pupil's to find: 請把時鐘撥到十五點四十分.
Words hour24SettingQuestion(int hour24, int minute);

// After a checked 24小時制 setting: the hands' time with the word of the part chosen (none when
// no part was chosen), and whether it is the asked time: 你撥的是下午三點四十分，答對了 or
// 你撥的是三點四十分，不對喔.
Words hour24SettingChecked(const QString &dayWord, int hour, int minute, bool right);

}  // namespace speech
