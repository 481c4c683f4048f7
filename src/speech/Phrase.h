#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

#include "speech/TimeWords.h"

// The pieces the program's sentences are built of: syllables with their characters and their
// dictionary tones, put together into phrases and rendered as Words, with the tone changes of
// connected speech written out in the pinyin (see TimeWords.h for the rules). A new sentence is a
// phrase of these pieces.
namespace speech {

// One character and its dictionary sound; `pause` marks a comma or question mark, across
// which no tone changes.
struct Syllable {
  QString hanzi;
  QString sound;  // without the tone
  int tone = 1;   // 1..4, 5 for the neutral tone
  bool pause = false;
  bool wholeNumberYi = false;  // 一 standing alone as a number before a measure word
};

using Phrase = std::vector<Syllable>;

// A syllable from its character (UTF-8), its sound and its tone.
Syllable syl(const char *hanzi, const char *sound, int tone);
// The digits 零..九.
Syllable digit(int d);
void append(Phrase &to, const Phrase &from);
Phrase phrase(std::initializer_list<Syllable> syllables);
// 1..99 as a number is read: 一, 十, 十一, 二十, 二十二.
Phrase number(int n);
// An hour of the clock, 1..12 (or 0..23 on a 24-hour clock): 一點, 兩點, 十二點, 十五點, 零點.
Phrase hourPhrase(int hour);
// The minutes after the hour: 整, 半, 零五分, 四十分.
Phrase minutePhrase(int minute, HalfPast half);
// A time on the face: the hour taken modulo 12 (0 said as 十二點), the minute modulo 60.
Phrase timePhrase(int hour, int minute, HalfPast half);
// The word of a part of the day (上午, 中午, 下午, 晚上, 午夜) as syllables; nothing for a text
// that is no such word.
Phrase dayWordPhrase(const QString &word);
// The comma between two phrases.
Phrase pause();
// The question mark that ends a question (？, "?" in the pinyin); no tone changes across it.
Phrase questionMark();
// 答對了 and 不對喔.
Phrase praise();
Phrase notRight();

// The characters and the tone-numbered pinyin of a phrase.
Words render(const Phrase &p);

}  // namespace speech
