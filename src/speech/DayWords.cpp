/*
 * Builds the spoken sentences of the time-of-day practices from Phrase pieces and renders them to
 * characters and pinyin. Two inner builders do the work: dayTimePhrase puts the word of the part
 * of the day before a 12-hour face time, and hour24Phrase says a 24-hour time. The public
 * functions join these with fixed syllables, a pause and praise() or notRight().
 */
#include "speech/DayWords.h"

#include "speech/Phrase.h"

namespace speech {

namespace {

// Keeps the result in 0..modulus-1 for negative values as well: wrapped(-1, 12) is 11, where -1 %
// 12 alone gives -1.
int wrapped(int value, int modulus) {
  return ((value % modulus) + modulus) % modulus;
}

// The hour, then the minutes unless it is a whole hour.
Phrase hourAndMinutes(int hour, int minute, HalfPast half) {
  Phrase p = hourPhrase(hour);
  // Leaving out minutePhrase at minute 0 drops its 整. With HalfPast::Ban, minute 30 is said as 半.
  if (minute != 0) append(p, minutePhrase(minute, half));
  return p;
}

Phrase dayTimePhrase(const QString &dayWord, int hour, int minute, HalfPast half) {
  Phrase p = dayWordPhrase(dayWord);
  // An unknown or empty word falls back to timePhrase, which keeps 整 at a whole hour.
  if (p.empty()) return timePhrase(hour, minute, half);
  const int faceHour = wrapped(hour, 12);
  // Hour 15 becomes 3 (三點), and hours 0 and 12 become 12 (十二點).
  append(p, hourAndMinutes(faceHour == 0 ? 12 : faceHour, wrapped(minute, 60), half));
  return p;
}

Phrase hour24Phrase(int hour24, int minute) {
  // The hour is wrapped into 0..23, so 0 is said as 零點. HalfPast::Minutes makes minute 30 come out
  // as 三十分.
  return hourAndMinutes(wrapped(hour24, 24), wrapped(minute, 60), HalfPast::Minutes);
}

}  // namespace

Words dayTimeWords(const QString &dayWord, int hour, int minute, HalfPast half) {
  return render(dayTimePhrase(dayWord, hour, minute, half));
}

Words hour24Words(int hour24, int minute) {
  return render(hour24Phrase(hour24, minute));
}

Words dayTimeChecked(const QString &dayWord, int hour, int minute, bool allRight, HalfPast half) {
  Phrase p = dayTimePhrase(dayWord, hour, minute, half);
  if (allRight) {
    append(p, pause());
    append(p, praise());
  }
  return render(p);
}

Words hour24ReadingChecked(const QString &dayWord, int hour24, int minute, bool bothRight) {
  Phrase p = dayTimePhrase(dayWord, hour24, minute, HalfPast::Minutes);
  p.push_back(syl("是", "shi", 4));
  append(p, hour24Phrase(hour24, minute));
  if (bothRight) {
    append(p, pause());
    append(p, praise());
  }
  return render(p);
}

Words hour24SettingQuestion(int hour24, int minute) {
  Phrase p = phrase({syl("請", "qing", 3), syl("把", "ba", 3), syl("時", "shi", 2),
                     syl("鐘", "zhong", 1), syl("撥", "bo", 1), syl("到", "dao", 4)});
  append(p, hour24Phrase(hour24, minute));
  return render(p);
}

Words hour24SettingChecked(const QString &dayWord, int hour, int minute, bool right) {
  Phrase p =
      phrase({syl("你", "ni", 3), syl("撥", "bo", 1), syl("的", "de", 5), syl("是", "shi", 4)});
  append(p, dayTimePhrase(dayWord, hour, minute, HalfPast::Minutes));
  append(p, pause());
  append(p, right ? praise() : notRight());
  return render(p);
}

}  // namespace speech
