// What the time-of-day practices say: a time with the word of its part of the day, a time on the
// 24-hour clock, and their sentences, in characters and in pinyin with the tone changes written
// out. Widget-free: this links Qt Core alone.
#include <QTest>

#include "speech/DayWords.h"

using speech::HalfPast;
using speech::Words;

// Checks the Chinese wording of clock times against expected characters and pinyin, with each tone
// change written out. Three data-driven groups cover the 12-hour face time with or without a
// part-of-day word, the plain 24-hour reading, and the sentences that read or check an answer.
// Each `_data` slot builds `Words` values from the speech functions, and every test slot hands off
// to `compareWords`, which checks both strings of the current row. The `Words` metatype
// declaration lets the data tables and `QFETCH` carry that struct.
Q_DECLARE_METATYPE(Words)

class DayWordsTest : public QObject {
  Q_OBJECT

 private slots:
  void withItsPart_data() {
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("pinyin");
    // Wraps `dayTimeWords` so each row can pass a UTF-8 literal. `HalfPast` defaults to `Ban`, so
    // :30 is read as 半, as in 三點半; rows passing `Minutes` count it as 三十分 instead.
    const auto said = [](const char *word, int hour, int minute, HalfPast half = HalfPast::Ban) {
      return speech::dayTimeWords(QString::fromUtf8(word), hour, minute, half);
    };
    QTest::newRow("上午八點") << said("上午", 8, 0) << "上午八點"
                              << "shang4 wu3 ba1 dian3";
    QTest::newRow("中午十二點") << said("中午", 12, 0) << "中午十二點"
                                << "zhong1 wu3 shi2 er4 dian3";
    QTest::newRow("下午三點半") << said("下午", 15, 30) << "下午三點半"
                                << "xia4 wu3 san1 dian3 ban4";
    QTest::newRow("晚上九點") << said("晚上", 21, 0) << "晚上九點"
                              << "wan3 shang4 jiu2 dian3";
    // Hour 0 is read on the 12-hour face as 十二點, not 零點. The 24-hour rows below expect 零點.
    QTest::newRow("午夜十二點, the hour 0") << said("午夜", 0, 0) << "午夜十二點"
                                            << "wu3 ye4 shi2 er4 dian3";
    QTest::newRow("午夜十二點半") << said("午夜", 0, 30) << "午夜十二點半"
                                  << "wu3 ye4 shi2 er4 dian3 ban4";
    // 午 before a third tone: the chain of third tones as TimeWords.h says it.
    QTest::newRow("上午五點") << said("上午", 5, 0) << "上午五點"
                              << "shang4 wu2 wu2 dian3";
    // The tone chain runs from the part-of-day word into the numbers. 午 and 五 become second tone,
    // and 點 becomes dian2 before the third-tone 五 of 五十. The last 五 keeps wu3 because 十 follows
    // it.
    QTest::newRow("下午五點五十五分")
        << said("下午", 17, 55, HalfPast::Minutes) << "下午五點五十五分"
        << "xia4 wu2 wu2 dian2 wu3 shi2 wu3 fen1";
    QTest::newRow("上午兩點零五分") << said("上午", 2, 5, HalfPast::Minutes) << "上午兩點零五分"
                                    << "shang4 wu2 liang2 dian3 ling2 wu3 fen1";
    // 一 standing alone before the third-tone 點 is written yi4.
    QTest::newRow("上午一點: yi4 before dian3") << said("上午", 1, 0) << "上午一點"
                                                << "shang4 wu3 yi4 dian3";
    QTest::newRow("half past counted")
        << said("晚上", 19, 30, HalfPast::Minutes) << "晚上七點三十分"
        << "wan3 shang4 qi1 dian3 san1 shi2 fen1";
    // Only these rows without a part-of-day word expect 整 at a whole hour. 點 then becomes dian2
    // before zheng3. The 凌晨 row expects the same fallback to the bare face time.
    QTest::newRow("no word: the face time") << said("", 3, 0) << "三點整"
                                            << "san1 dian2 zheng3";
    QTest::newRow("no such word: the face time") << said("凌晨", 3, 40) << "三點四十分"
                                                 << "san1 dian3 si4 shi2 fen1";
  }
  void withItsPart() { compareWords(); }

  void hour24_data() {
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("pinyin");
    // Row names come from "%d:%02d", so the hour has no padding, as in "0:05".
    const auto row = [](int hour, int minute, const char *characters, const char *pinyin) {
      QTest::addRow("%d:%02d", hour, minute)
          << speech::hour24Words(hour, minute) << QString::fromUtf8(characters) << pinyin;
    };
    row(15, 40, "十五點四十分", "shi2 wu2 dian3 si4 shi2 fen1");
    // Unlike the 12-hour face, hour 0 here is 零點 and a whole hour carries no 整.
    row(0, 0, "零點", "ling2 dian3");
    row(0, 5, "零點零五分", "ling2 dian3 ling2 wu3 fen1");
    row(0, 30, "零點三十分", "ling2 dian3 san1 shi2 fen1");
    row(1, 0, "一點", "yi4 dian3");
    // The hour 2 is 兩, and 兩 becomes liang2 before dian3. The number 12 stays 十二.
    row(2, 0, "兩點", "liang2 dian3");
    row(12, 0, "十二點", "shi2 er4 dian3");
    row(12, 30, "十二點三十分", "shi2 er4 dian3 san1 shi2 fen1");
    row(20, 0, "二十點", "er4 shi2 dian3");
    row(22, 10, "二十二點十分", "er4 shi2 er4 dian3 shi2 fen1");
    // 三 before 點 is not third tone, but 點 still becomes dian2 because the third-tone 五 of 五十九
    // follows it.
    row(23, 59, "二十三點五十九分", "er4 shi2 san1 dian2 wu3 shi2 jiu3 fen1");
  }
  void hour24() { compareWords(); }

  // The sentences: no tone change across the comma; the setting question names the 24-hour time
  // only, so that the part of the day is left to the pupil.
  void sentences_data() {
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("pinyin");
    // A right answer appends "，答對了" in characters and ", da2 dui4 le5" in pinyin.
    QTest::newRow("一天的時間 right")
        << speech::dayTimeChecked("上午", 8, 30, true) << "上午八點半，答對了"
        << "shang4 wu3 ba1 dian3 ban4, da2 dui4 le5";
    // In these rows a wrong answer adds nothing and leaves only the time.
    QTest::newRow("一天的時間 wrong") << speech::dayTimeChecked("晚上", 21, 0, false) << "晚上九點"
                                      << "wan3 shang4 jiu2 dian3";
    QTest::newRow("一天的時間 five minutes")
        << speech::dayTimeChecked("下午", 13, 5, false, HalfPast::Minutes) << "下午一點零五分"
        << "xia4 wu3 yi4 dian3 ling2 wu3 fen1";
    // The face time and the 24-hour time are joined by 是. The hour is given as 15 and read both as
    // 三點 and as 十五點.
    QTest::newRow("24-hour reading right")
        << speech::hour24ReadingChecked("下午", 15, 40, true)
        << "下午三點四十分是十五點四十分，答對了"
        << "xia4 wu3 san1 dian3 si4 shi2 fen1 shi4 shi2 wu2 dian3 si4 shi2 fen1, da2 dui4 le5";
    QTest::newRow("24-hour reading after midnight, wrong")
        << speech::hour24ReadingChecked("午夜", 0, 30, false) << "午夜十二點三十分是零點三十分"
        << "wu3 ye4 shi2 er4 dian3 san1 shi2 fen1 shi4 ling2 dian3 san1 shi2 fen1";
    QTest::newRow("24-hour reading at noon")
        << speech::hour24ReadingChecked("中午", 12, 0, true) << "中午十二點是十二點，答對了"
        << "zhong1 wu3 shi2 er4 dian3 shi4 shi2 er4 dian3, da2 dui4 le5";
    QTest::newRow("24-hour question")
        << speech::hour24SettingQuestion(15, 40) << "請把時鐘撥到十五點四十分"
        << "qing2 ba3 shi2 zhong1 bo1 dao4 shi2 wu2 dian3 si4 "
           "shi2 fen1";
    QTest::newRow("24-hour question at midnight")
        << speech::hour24SettingQuestion(0, 0) << "請把時鐘撥到零點"
        << "qing2 ba3 shi2 zhong1 bo1 dao4 ling2 dian3";
    // The hour is passed on the 12-hour face, as 3 with 下午, not as 15.
    QTest::newRow("24-hour setting right")
        << speech::hour24SettingChecked("下午", 3, 40, true) << "你撥的是下午三點四十分，答對了"
        << "ni3 bo1 de5 shi4 xia4 wu3 san1 dian3 si4 shi2 fen1, da2 dui4 le5";
    // In the setting rows a wrong answer appends "，不對喔", and 不 becomes bu2 before the fourth-tone
    // 對.
    QTest::newRow("24-hour setting wrong part")
        << speech::hour24SettingChecked("上午", 3, 40, false) << "你撥的是上午三點四十分，不對喔"
        << "ni3 bo1 de5 shi4 shang4 wu3 san1 dian3 si4 shi2 fen1, bu2 dui4 o1";
    QTest::newRow("24-hour setting without a part")
        << speech::hour24SettingChecked("", 9, 0, false) << "你撥的是九點整，不對喔"
        << "ni3 bo1 de5 shi4 jiu2 dian2 zheng3, bu2 dui4 o1";
  }
  void sentences() { compareWords(); }

 private:
  // This is static because it only reads the current data row through `QFETCH`, so it must run
  // inside a test slot that has a `_data` table with these three columns. The two fields are
  // compared separately, so a failure shows which one differs.
  static void compareWords() {
    QFETCH(Words, words);
    QFETCH(QString, characters);
    QFETCH(QString, pinyin);
    QCOMPARE(words.characters, characters);
    QCOMPARE(words.pinyin, pinyin);
  }
};

// Builds a main with no application object at all.
QTEST_APPLESS_MAIN(DayWordsTest)
#include "tst_daywords.moc"
