/*
 * Provides the syllable pieces and phrase builders of the spoken sentences, and render, which
 * turns a phrase into characters plus space-separated, tone-numbered pinyin. The builders only
 * join Syllables carrying their dictionary tones. render alone applies the tone changes, looking
 * one syllable ahead through spokenTone, and writes pause syllables as punctuation after the
 * previous sound.
 */
#include "speech/Phrase.h"

#include <QStringList>

namespace speech {

Syllable syl(const char *hanzi, const char *sound, int tone) {
  return {QString::fromUtf8(hanzi), QString::fromLatin1(sound), tone};
}

Syllable digit(int d) {
  switch (d) {
    case 0:
      return syl("零", "ling", 2);
    case 1:
      return syl("一", "yi", 1);
    case 2:
      return syl("二", "er", 4);
    case 3:
      return syl("三", "san", 1);
    case 4:
      return syl("四", "si", 4);
    case 5:
      return syl("五", "wu", 3);
    case 6:
      return syl("六", "liu", 4);
    case 7:
      return syl("七", "qi", 1);
    case 8:
      return syl("八", "ba", 1);
    // Any value outside 0..8 gives 九, so callers pass a single digit.
    default:
      return syl("九", "jiu", 3);
  }
}

void append(Phrase &to, const Phrase &from) {
  to.insert(to.end(), from.begin(), from.end());
}

// The tens digit is said only from 2 up, and a units 0 is silent: 10 → 十, 12 → 十二, 20 → 二十, 22 →
// 二十二.
Phrase number(int n) {
  Phrase out;
  const int tens = n / 10, units = n % 10;
  if (tens >= 2) out.push_back(digit(tens));
  if (tens >= 1) out.push_back(syl("十", "shi", 2));
  if (units != 0) out.push_back(digit(units));
  return out;
}

Phrase hourPhrase(int hour) {
  Phrase out;
  // 2 alone is 兩點, while 12 and 22 keep 二 through number().
  if (hour == 2) {
    out.push_back(syl("兩", "liang", 3));
  } else if (hour == 1) {
    Syllable one = digit(1);
    // The flag lets render change this 一 before the third tone of 點, so it is said yi4.
    one.wholeNumberYi = true;
    out.push_back(one);
  } else if (hour == 0) {
    out.push_back(digit(0));  // the 24-hour clock's hour after midnight: 零點
  } else {
    out = number(hour);
  }
  out.push_back(syl("點", "dian", 3));
  return out;
}

Phrase minutePhrase(int minute, HalfPast half) {
  if (minute == 0) return {syl("整", "zheng", 3)};
  if (minute == 30 && half == HalfPast::Ban) return {syl("半", "ban", 4)};
  Phrase out;
  // Minutes below 10 take 零: 5 → 零五分.
  if (minute < 10) out.push_back(digit(0));
  append(out, number(minute));
  out.push_back(syl("分", "fen", 1));
  return out;
}

Phrase timePhrase(int hour, int minute, HalfPast half) {
  // Example: hour 15 → 3, hour -1 → 11, and hour 0 → 12, said 十二點.
  hour = ((hour % 12) + 12) % 12;
  minute = ((minute % 60) + 60) % 60;
  Phrase out = hourPhrase(hour == 0 ? 12 : hour);
  append(out, minutePhrase(minute, half));
  return out;
}

Phrase dayWordPhrase(const QString &word) {
  if (word == QStringLiteral("上午")) return {syl("上", "shang", 4), syl("午", "wu", 3)};
  if (word == QStringLiteral("中午")) return {syl("中", "zhong", 1), syl("午", "wu", 3)};
  if (word == QStringLiteral("下午")) return {syl("下", "xia", 4), syl("午", "wu", 3)};
  if (word == QStringLiteral("晚上")) return {syl("晚", "wan", 3), syl("上", "shang", 4)};
  if (word == QStringLiteral("午夜")) return {syl("午", "wu", 3), syl("夜", "ye", 4)};
  return {};
}

Phrase pause() {
  Syllable comma;
  comma.hanzi = QStringLiteral("，");
  comma.pause = true;
  return {comma};
}

Phrase questionMark() {
  Syllable mark;
  mark.hanzi = QStringLiteral("？");
  mark.pause = true;
  return {mark};
}

Phrase phrase(std::initializer_list<Syllable> syllables) {
  return Phrase(syllables);
}

namespace {
// The tone each syllable is said in, given the syllable that follows it in the same phrase.
int spokenTone(const Syllable &s, const Syllable *next) {
  // A pause, or the end of the phrase, counts as no following tone (0), so no tone change crosses
  // a comma. The next syllable's dictionary tone is used, not its changed one.
  const int nextTone = next && !next->pause ? next->tone : 0;
  // A third tone before a third tone becomes second: 五點 wu2 dian3. In 上午五點, both 午 and 五 become
  // wu2.
  if (s.tone == 3 && nextTone == 3) return 2;
  // 一 as a whole number is yi2 before a fourth tone and yi4 before any other tone, including the
  // neutral 5. With nothing after it, it keeps yi1.
  if (s.wholeNumberYi && nextTone != 0) return nextTone == 4 ? 2 : 4;
  // 不 before a fourth tone is bu2: 不對 bu2 dui4.
  if (s.hanzi == QStringLiteral("不") && nextTone == 4) return 2;
  return s.tone;
}
}  // namespace

Words render(const Phrase &p) {
  Words w;
  QStringList sounds;
  for (size_t i = 0; i < p.size(); ++i) {
    const Syllable &s = p[i];
    w.characters += s.hanzi;
    if (s.pause) {
      // Punctuation is attached to the sound before it. A pause at the start of a phrase adds
      // nothing to the pinyin, though its character still goes into characters.
      if (!sounds.isEmpty()) {
        sounds.last() += s.hanzi == QStringLiteral("？") ? QLatin1Char('?') : QLatin1Char(',');
      }
      continue;
    }
    const Syllable *next = i + 1 < p.size() ? &p[i + 1] : nullptr;
    sounds << s.sound + QString::number(spokenTone(s, next));
  }
  w.pinyin = sounds.join(QLatin1Char(' '));
  return w;
}

Phrase praise() {
  return phrase({syl("答", "da", 2), syl("對", "dui", 4), syl("了", "le", 5)});
}

Phrase notRight() {
  return phrase({syl("不", "bu", 4), syl("對", "dui", 4), syl("喔", "o", 1)});
}

}  // namespace speech
