// The elapsed-time sentences in characters and in pinyin with the tone changes written out.
#include <QTest>

#include "speech/ElapsedWords.h"
#include "speech/Phrase.h"

using speech::SpokenTime;
using speech::Words;

// Checks the spoken sentences for elapsed time against expected characters and pinyin.
// `durationWords` turns a count of minutes into a length such as 一小時五十分鐘. The question and answer
// builders wrap such lengths and clock times, given as `SpokenTime` values, into 經過多久 and 幾點幾分
// sentences. `partsOfDay` checks each part-of-day phrase rendered alone. The `Words` metatype
// declaration lets the data table and `QFETCH` carry the struct.
Q_DECLARE_METATYPE(Words)

class ElapsedWordsTest : public QObject {
  Q_OBJECT

 private slots:
  void durations_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("pinyin");
    // 110 minutes splits into 1 hour and 50 minutes: 一小時五十分鐘.
    QTest::newRow("hour and minutes") << 110 << "一小時五十分鐘"
                                      << "yi4 xiao3 shi2 wu3 shi2 fen1 zhong1";
    QTest::newRow("whole hours") << 240 << "四小時"
                                 << "si4 xiao3 shi2";
    QTest::newRow("minutes only") << 25 << "二十五分鐘"
                                  << "er4 shi2 wu3 fen1 zhong1";
    // The count 2 is 兩 in both units, but its tone differs: liang2 before the third-tone 小 and
    // liang3 before the first-tone 分.
    QTest::newRow("two hours is 兩") << 120 << "兩小時"
                                     << "liang2 xiao3 shi2";
    QTest::newRow("two minutes is 兩") << 2 << "兩分鐘"
                                       << "liang3 fen1 zhong1";
    // 742 minutes is 12 hours 22 minutes. 12 is not replaced by 兩, and the 二 of 二十二 stays er4.
    QTest::newRow("12 stays 十二") << 12 * 60 + 22 << "十二小時二十二分鐘"
                                   << "shi2 er4 xiao3 shi2 er4 shi2 er4 fen1 zhong1";
    // A length needs no 零 before single-digit minutes, unlike a clock time such as 七點零五分.
    QTest::newRow("no 零 before the minutes") << 65 << "一小時五分鐘"
                                              << "yi4 xiao3 shi2 wu3 fen1 zhong1";
    QTest::newRow("third tones in a row") << 5 * 60 + 5 << "五小時五分鐘"
                                          << "wu2 xiao3 shi2 wu3 fen1 zhong1";
    QTest::newRow("one minute") << 1 << "一分鐘"
                                << "yi4 fen1 zhong1";
    // 一 inside a number keeps its first tone, yi1. Standing alone before a non-fourth tone it
    // becomes yi4.
    QTest::newRow("eleven hours: 一 inside a number") << 11 * 60 << "十一小時"
                                                      << "shi2 yi1 xiao3 shi2";
  }
  void durations() {
    QFETCH(int, minutes);
    QFETCH(QString, characters);
    QFETCH(QString, pinyin);
    // The braced `Words` is put in parentheses because the comma inside it would otherwise split
    // the macro arguments.
    QCOMPARE(speech::durationWords(minutes), (Words{characters, pinyin}));
  }

  void sentences_data() {
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("pinyin");
    // A time with no part-of-day word reads 三點 here, with no 整. The empty fourth field of
    // `SpokenTime` leaves out 隔天.
    QTest::newRow("how long") << speech::howLongQuestion({3, 0, {}}, {7, 0, {}})
                              << "從三點到七點經過多久？"
                              << "cong2 san1 dian3 dao4 qi1 dian3 jing1 guo4 duo1 jiu3?";
    // 14:15 under 下午 is read on the face as 兩點. The third-tone chain 午九 turns into wu2 jiu2.
    QTest::newRow("how long across noon")
        << speech::howLongQuestion({9, 30, "上午"}, {14, 15, "下午"})
        << "從上午九點三十分到下午兩點十五分經過多久？"
        << "cong2 shang4 wu2 jiu2 dian3 san1 shi2 fen1 dao4 xia4 wu2 liang2 dian3 shi2 wu3 fen1 "
           "jing1 guo4 duo1 jiu3?";
    // A true fourth field puts 隔天 before the later time. The full-width ？ becomes ? in pinyin.
    QTest::newRow("how long across midnight")
        << speech::howLongQuestion({22, 0, "晚上"}, {7, 5, "上午", true})
        << "從晚上十點到隔天上午七點零五分經過多久？"
        << "cong2 wan3 shang4 shi2 dian3 dao4 ge2 tian1 shang4 wu3 qi1 dian3 ling2 wu3 fen1 "
           "jing1 guo4 duo1 jiu3?";
    QTest::newRow("how long, answered") << speech::howLongAnswer(110) << "經過一小時五十分鐘"
                                        << "jing1 guo4 yi4 xiao3 shi2 wu3 shi2 fen1 zhong1";
    QTest::newRow("how long, answered right")
        << speech::howLongAnswer(240, true) << "經過四小時，答對了"
        << "jing1 guo4 si4 xiao3 shi2, da2 dui4 le5";
    // 85 minutes is read as 一小時二十五分鐘. The false flag gives 再過, while true, in the next row, gives
    // the 的…以前 form.
    QTest::newRow("what time later") << speech::whatTimeQuestion({3, 45, {}}, 85, false)
                                     << "三點四十五分再過一小時二十五分鐘是幾點幾分？"
                                     << "san1 dian3 si4 shi2 wu3 fen1 zai4 guo4 yi4 xiao3 shi2 "
                                        "er4 shi2 wu3 fen1 zhong1 shi4 ji2 dian2 ji3 fen1?";
    QTest::newRow("what time earlier")
        << speech::whatTimeQuestion({15, 45, "下午"}, 85, true)
        << "下午三點四十五分的一小時二十五分鐘以前是幾點幾分？"
        << "xia4 wu3 san1 dian3 si4 shi2 wu3 fen1 de5 yi4 xiao3 shi2 er4 shi2 wu3 fen1 zhong1 "
           "yi3 qian2 shi4 ji2 dian2 ji3 fen1?";
    // The answer reads the length again before 是 and the resulting time.
    QTest::newRow("what time later, answered")
        << speech::whatTimeAnswer(25, false, {4, 10, {}}) << "再過二十五分鐘是四點十分"
        << "zai4 guo4 er4 shi2 wu3 fen1 zhong1 shi4 si4 dian3 shi2 fen1";
    QTest::newRow("what time earlier, answered right at noon")
        << speech::whatTimeAnswer(30, true, {12, 0, "中午"}, true)
        << "三十分鐘以前是中午十二點，答對了"
        << "san1 shi2 fen1 zhong1 yi3 qian2 shi4 zhong1 wu3 shi2 er4 dian3, da2 dui4 le5";
    // Hour 0 in an answer is read on the 12-hour face as 十二點.
    QTest::newRow("the hour 0 is 十二點")
        << speech::whatTimeAnswer(60, false, {0, 5, {}}) << "再過一小時是十二點零五分"
        << "zai4 guo4 yi4 xiao3 shi2 shi4 shi2 er4 dian3 ling2 "
           "wu3 fen1";
  }
  void sentences() {
    QFETCH(Words, words);
    QFETCH(QString, characters);
    QFETCH(QString, pinyin);
    QCOMPARE(words.characters, characters);
    QCOMPARE(words.pinyin, pinyin);
  }

  // Each part-of-day word is rendered alone, so with no following syllable 午 keeps wu3.
  void partsOfDay() {
    QCOMPARE(speech::render(speech::dayWordPhrase("上午")), (Words{"上午", "shang4 wu3"}));
    QCOMPARE(speech::render(speech::dayWordPhrase("中午")), (Words{"中午", "zhong1 wu3"}));
    QCOMPARE(speech::render(speech::dayWordPhrase("下午")), (Words{"下午", "xia4 wu3"}));
    QCOMPARE(speech::render(speech::dayWordPhrase("晚上")), (Words{"晚上", "wan3 shang4"}));
  }
};

// Builds a main with a core application object and no widget one.
QTEST_GUILESS_MAIN(ElapsedWordsTest)
#include "tst_elapsedwords.moc"
