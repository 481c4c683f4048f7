/*
 * Builds each utterance as a Phrase of syllables, each given as characters, pinyin and tone, joins
 * the pieces with append, pause, praise and notRight, and turns the result into Words with render.
 * Every phrase that names a time gets it from timePhrase.
 */
#include "speech/TimeWords.h"

#include "speech/Phrase.h"

namespace speech {

HalfPast halfPastFor(int minuteStep) {
  // A step of 15 or 30 minutes gives Ban (三點半); a step of 5 or 1 gives Minutes (三點三十分).
  return minuteStep >= 15 ? HalfPast::Ban : HalfPast::Minutes;
}

Words timeWords(int hour, int minute, HalfPast half) {
  return render(timePhrase(hour, minute, half));
}

Words rightAnswer() {
  return render(praise());
}

Words setTheClockQuestion(int hour, int minute, HalfPast half) {
  Phrase p = phrase({syl("請", "qing", 3), syl("把", "ba", 3), syl("時", "shi", 2),
                     syl("鐘", "zhong", 1), syl("撥", "bo", 1), syl("到", "dao", 4)});
  append(p, timePhrase(hour, minute, half));
  return render(p);
}

Words readingChecked(int hour, int minute, bool bothRight, HalfPast half) {
  Phrase p = timePhrase(hour, minute, half);
  if (bothRight) {
    append(p, pause());
    append(p, praise());
  }
  return render(p);
}

Words settingChecked(int shownHour, int shownMinute, bool right, HalfPast half) {
  Phrase p =
      phrase({syl("你", "ni", 3), syl("撥", "bo", 1), syl("的", "de", 5), syl("是", "shi", 4)});
  append(p, timePhrase(shownHour, shownMinute, half));
  append(p, pause());
  append(p, right ? praise() : notRight());
  return render(p);
}

}  // namespace speech
