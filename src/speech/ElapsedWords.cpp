/*
 * Builds the elapsed-time sentences from Phrase pieces. durationPhrase says a count of minutes
 * with 小時 and 分鐘. timeOfDayPhrase says a SpokenTime with 隔天 and its word of the day before a
 * 12-hour face time. The four public functions wrap these with fixed syllables, a question mark or
 * praise before rendering.
 */
#include "speech/ElapsedWords.h"

#include "speech/Phrase.h"

namespace speech {

namespace {

// A count before a measure word: 一 and 兩 alone, other numbers as they are read.
Phrase countPhrase(int n) {
  if (n == 2) return {syl("兩", "liang", 3)};
  if (n == 1) {
    Syllable one = digit(1);
    // wholeNumberYi lets render say this 一 as yi2 or yi4, depending on the tone that follows.
    one.wholeNumberYi = true;
    return {one};
  }
  return number(n);
}

Phrase durationPhrase(int minutes) {
  Phrase p;
  // Example: 110 gives countPhrase(1) 小時, then 50 分鐘, so 一小時五十分鐘. 240 gives 四小時 with no minutes,
  // and 25 gives 二十五分鐘.
  if (minutes >= 60) {
    append(p, countPhrase(minutes / 60));
    append(p, {syl("小", "xiao", 3), syl("時", "shi", 2)});
  }
  // The minute part is left out at a whole number of hours. The minutes == 0 case keeps a zero
  // duration from being empty of words.
  if (minutes % 60 != 0 || minutes == 0) {
    append(p, countPhrase(minutes % 60));
    append(p, {syl("分", "fen", 1), syl("鐘", "zhong", 1)});
  }
  return p;
}

Phrase timeOfDayPhrase(const SpokenTime &time) {
  Phrase p;
  if (time.nextDay) append(p, {syl("隔", "ge", 2), syl("天", "tian", 1)});
  append(p, dayWordPhrase(time.dayWord));
  // The hour is wrapped into 0..11 and 0 is said as 十二點, so hour24 15 says 三點 and hour24 0 says
  // 十二點 after 午夜.
  const int hour = ((time.hour24 % 12) + 12) % 12;
  append(p, hourPhrase(hour == 0 ? 12 : hour));
  // HalfPast::Minutes says 30 as 三十分. At minute 0 nothing follows 點, so there is no 整.
  if (time.minute != 0) append(p, minutePhrase(time.minute, HalfPast::Minutes));
  return p;
}

Phrase whichTime() {
  return {syl("是", "shi", 4), syl("幾", "ji", 3), syl("點", "dian", 3), syl("幾", "ji", 3),
          syl("分", "fen", 1)};
}

Phrase withPraise(Phrase p, bool right) {
  if (right) {
    append(p, pause());
    append(p, praise());
  }
  return p;
}

}  // namespace

Words durationWords(int minutes) {
  return render(durationPhrase(minutes));
}

Words howLongQuestion(const SpokenTime &start, const SpokenTime &end) {
  Phrase p = {syl("從", "cong", 2)};
  append(p, timeOfDayPhrase(start));
  p.push_back(syl("到", "dao", 4));
  append(p, timeOfDayPhrase(end));
  append(p, {syl("經", "jing", 1), syl("過", "guo", 4), syl("多", "duo", 1), syl("久", "jiu", 3)});
  append(p, questionMark());
  return render(p);
}

Words howLongAnswer(int minutes, bool right) {
  Phrase p = {syl("經", "jing", 1), syl("過", "guo", 4)};
  append(p, durationPhrase(minutes));
  return render(withPraise(p, right));
}

Words whatTimeQuestion(const SpokenTime &start, int minutes, bool earlier) {
  Phrase p = timeOfDayPhrase(start);
  if (earlier) {
    // The earlier form puts 的 between the time and the duration: 三點四十五分的一小時二十五分鐘以前.
    p.push_back(syl("的", "de", 5));
    append(p, durationPhrase(minutes));
    append(p, {syl("以", "yi", 3), syl("前", "qian", 2)});
  } else {
    append(p, {syl("再", "zai", 4), syl("過", "guo", 4)});
    append(p, durationPhrase(minutes));
  }
  append(p, whichTime());
  append(p, questionMark());
  return render(p);
}

Words whatTimeAnswer(int minutes, bool earlier, const SpokenTime &answer, bool right) {
  Phrase p;
  if (earlier) {
    append(p, durationPhrase(minutes));
    append(p, {syl("以", "yi", 3), syl("前", "qian", 2)});
  } else {
    append(p, {syl("再", "zai", 4), syl("過", "guo", 4)});
    append(p, durationPhrase(minutes));
  }
  p.push_back(syl("是", "shi", 4));
  append(p, timeOfDayPhrase(answer));
  return render(withPraise(p, right));
}

}  // namespace speech
