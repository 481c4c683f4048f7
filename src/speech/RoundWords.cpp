#include "speech/RoundWords.h"

#include "speech/Phrase.h"

namespace speech {

namespace {

// A count before 題: 一 and 兩 alone, 零 for none, other numbers as they are read.
Phrase countOf(int n) {
  if (n <= 0) return {digit(0)};
  if (n == 2) return {syl("兩", "liang", 3)};
  if (n == 1) {
    Syllable one = digit(1);
    one.wholeNumberYi = true;
    return {one};
  }
  return number(n);
}

}  // namespace

Words roundFinished(int right, int questions) {
  Phrase p = phrase({syl("做", "zuo", 4), syl("完", "wan", 2), syl("了", "le", 5)});
  append(p, pause());
  if (right >= questions && questions > 0) {
    append(p, phrase({syl("全", "quan", 2), syl("部", "bu", 4), syl("答", "da", 2),
                      syl("對", "dui", 4), syl("了", "le", 5)}));
    return render(p);
  }
  append(p, phrase({syl("答", "da", 2), syl("對", "dui", 4)}));
  append(p, countOf(right));
  append(p, phrase({syl("題", "ti", 2)}));
  append(p, pause());
  Syllable yi = syl("一", "yi", 1);
  yi.wholeNumberYi = true;  // 一 before the fourth tone of 共 is said yi2
  append(p, phrase({yi, syl("共", "gong", 4)}));
  append(p, countOf(questions));
  append(p, phrase({syl("題", "ti", 2)}));
  return render(p);
}

}  // namespace speech
