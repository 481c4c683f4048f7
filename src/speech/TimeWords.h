#pragma once

#include <QString>

// What the program says aloud, in the two forms a voice may need: Chinese characters for a
// real Chinese voice, tone-numbered pinyin for espeak-ng's Mandarin pinyin voice. A time is said
// as classrooms in Taiwan say it: 三點四十分, 兩點, 三點零五分, 三點整, 三點半.
namespace speech {

// One utterance in both forms. The pinyin is one syllable per character, tone 1..4 or 5 for the
// neutral tone, with the tone changes of connected speech already written out (五點 is wu2 dian3),
// so a voice reads it as it stands; a Chinese comma becomes ", ".
struct Words {
  QString characters;
  QString pinyin;
  bool isEmpty() const { return characters.isEmpty(); }
  bool operator==(const Words &other) const {
    return characters == other.characters && pinyin == other.pinyin;
  }
};

// How half past is said. Levels that count hours and their halves and quarters (整點, 半點, 一刻)
// say 三點半; levels that count minutes (五分, 任意) say 三點三十分, the number the pupil types.
enum class HalfPast { Ban, Minutes };

// How half past is said where questions come every `minuteStep` minutes: 半 where they come
// every quarter hour or less often, the minutes where the pupil counts minutes.
HalfPast halfPastFor(int minuteStep);

// A time on the clock. The hour is taken modulo 12 with 0 said as 十二點, the minute modulo 60,
// as the face draws them, so any int gives a time. The minute 0 is 整 (三點整); 1..9 are 零X分
// (三點零二分, not 兩分); 10 十分, 11 十一分, 22 二十二分. The hour 2 alone is 兩點 (兩 is never
// used in the minutes: 十二點, 二十二分).
//
// Tone changes written out in the pinyin:
// - a third tone before another third tone is said in the second tone, in chains too: 五點
//   wu2 dian3, 兩點 liang2 dian3, 九點 jiu2 dian3, 三點整 san1 dian2 zheng3, 五點五十五分
//   wu2 dian2 wu3 shi2 wu3 fen1 (五十五 itself has no two third tones side by side);
// - 一 is yi1 as a digit inside a number (十一 shi2 yi1, 零一分 ling2 yi1 fen1) and yi4 as the
//   hour one, before the third tone of 點 (一點 yi4 dian3);
// - 不 before a fourth tone is bu2 (不對 bu2 dui4).
Words timeWords(int hour, int minute, HalfPast half = HalfPast::Ban);

// Praise after a right answer: 答對了.
Words rightAnswer();

// The set-the-clock question: 請把時鐘撥到三點四十分.
Words setTheClockQuestion(int hour, int minute, HalfPast half = HalfPast::Ban);

// After a checked reading: the right time, followed by 答對了 when both boxes were right
// (三點四十分，答對了).
Words readingChecked(int hour, int minute, bool bothRight, HalfPast half = HalfPast::Ban);

// After a checked setting: the time the hands show and whether it is the asked time:
// 你撥的是三點四十分，答對了 or 你撥的是三點四十分，不對喔.
Words settingChecked(int shownHour, int shownMinute, bool right, HalfPast half = HalfPast::Ban);

}  // namespace speech
