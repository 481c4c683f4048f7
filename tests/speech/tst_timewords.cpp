// The spoken time as Taiwan's classrooms say it, in characters and in pinyin with the tone
// changes written out, and the sentences built round it. Widget-free: this links Qt Core alone.
#include <QTest>

#include "speech/TimeWords.h"

using speech::HalfPast;
using speech::Words;

Q_DECLARE_METATYPE(HalfPast)
Q_DECLARE_METATYPE(Words)

namespace {

struct Part {
  int value;
  const char *characters;
  const char *pinyin;
};

// Each hour as said before a minute that does not begin in the third tone (dian3 stays dian3).
const Part hours[] = {
    {1, "一點", "yi4 dian3"},   {2, "兩點", "liang2 dian3"},      {3, "三點", "san1 dian3"},
    {4, "四點", "si4 dian3"},   {5, "五點", "wu2 dian3"},         {6, "六點", "liu4 dian3"},
    {7, "七點", "qi1 dian3"},   {8, "八點", "ba1 dian3"},         {9, "九點", "jiu2 dian3"},
    {10, "十點", "shi2 dian3"}, {11, "十一點", "shi2 yi1 dian3"}, {12, "十二點", "shi2 er4 dian3"},
};

// The minutes; those marked third begin in the third tone, before which 點 is said dian2.
struct Minute {
  Part part;
  bool third;
};
const Minute minutes[] = {
    {{0, "整", "zheng3"}, true},
    {{1, "零一分", "ling2 yi1 fen1"}, false},
    {{2, "零二分", "ling2 er4 fen1"}, false},
    {{5, "零五分", "ling2 wu3 fen1"}, false},
    {{10, "十分", "shi2 fen1"}, false},
    {{11, "十一分", "shi2 yi1 fen1"}, false},
    {{15, "十五分", "shi2 wu3 fen1"}, false},
    {{20, "二十分", "er4 shi2 fen1"}, false},
    {{22, "二十二分", "er4 shi2 er4 fen1"}, false},
    {{30, "半", "ban4"}, false},
    {{45, "四十五分", "si4 shi2 wu3 fen1"}, false},
    {{59, "五十九分", "wu3 shi2 jiu3 fen1"}, true},
};

}  // namespace

class TimeWordsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every hour with each of the minutes a pupil meets at the levels, half past said as 半.
  void everyHour_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("pinyin");
    for (const Part &h : hours) {
      for (const Minute &m : minutes) {
        QString hourPinyin = QString::fromUtf8(h.pinyin);
        if (m.third) hourPinyin.replace(QLatin1String("dian3"), QLatin1String("dian2"));
        QTest::addRow("%d:%02d", h.value, m.part.value)
            << h.value << m.part.value
            << QString::fromUtf8(h.characters) + QString::fromUtf8(m.part.characters)
            << hourPinyin + QLatin1Char(' ') + QString::fromUtf8(m.part.pinyin);
      }
    }
  }
  void everyHour() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, characters);
    QFETCH(QString, pinyin);
    const Words words = speech::timeWords(hour, minute, HalfPast::Ban);
    QCOMPARE(words.characters, characters);
    QCOMPARE(words.pinyin, pinyin);
  }

  // Whole strings where the rules meet: chains of third tones, 半 against 三十分, the hour 0 and
  // times outside the face's ranges (taken round the face as the drawing does).
  void wholeTimes_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<HalfPast>("half");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("pinyin");
    QTest::newRow("3:40") << 3 << 40 << HalfPast::Minutes << "三點四十分"
                          << "san1 dian3 si4 shi2 fen1";
    QTest::newRow("3:30 half") << 3 << 30 << HalfPast::Ban << "三點半"
                               << "san1 dian3 ban4";
    QTest::newRow("3:30 minutes") << 3 << 30 << HalfPast::Minutes << "三點三十分"
                                  << "san1 dian3 san1 shi2 fen1";
    QTest::newRow("o'clock either way") << 3 << 0 << HalfPast::Minutes << "三點整"
                                        << "san1 dian2 zheng3";
    QTest::newRow("three third tones") << 5 << 0 << HalfPast::Ban << "五點整"
                                       << "wu2 dian2 zheng3";
    QTest::newRow("5:55") << 5 << 55 << HalfPast::Ban << "五點五十五分"
                          << "wu2 dian2 wu3 shi2 wu3 fen1";
    QTest::newRow("9:09") << 9 << 9 << HalfPast::Ban << "九點零九分"
                          << "jiu2 dian3 ling2 jiu3 fen1";
    QTest::newRow("2:52") << 2 << 52 << HalfPast::Ban << "兩點五十二分"
                          << "liang2 dian2 wu3 shi2 er4 fen1";
    QTest::newRow("1 o'clock") << 1 << 0 << HalfPast::Ban << "一點整"
                               << "yi4 dian2 zheng3";
    QTest::newRow("hour 0") << 0 << 15 << HalfPast::Ban << "十二點十五分"
                            << "shi2 er4 dian3 shi2 wu3 fen1";
    QTest::newRow("hour 14") << 14 << 5 << HalfPast::Ban << "兩點零五分"
                             << "liang2 dian3 ling2 wu3 fen1";
    QTest::newRow("negative hour") << -1 << 10 << HalfPast::Ban << "十一點十分"
                                   << "shi2 yi1 dian3 shi2 fen1";
    QTest::newRow("minute 60") << 4 << 60 << HalfPast::Ban << "四點整"
                               << "si4 dian2 zheng3";
  }
  void wholeTimes() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(HalfPast, half);
    QFETCH(QString, characters);
    QFETCH(QString, pinyin);
    const Words words = speech::timeWords(hour, minute, half);
    QCOMPARE(words.characters, characters);
    QCOMPARE(words.pinyin, pinyin);
  }

  // The sentences: no tone changes across the comma, and the sandhi of 請把 and 不對.
  void sentences_data() {
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("pinyin");
    QTest::newRow("praise") << speech::rightAnswer() << "答對了"
                            << "da2 dui4 le5";
    QTest::newRow("question") << speech::setTheClockQuestion(2, 40) << "請把時鐘撥到兩點四十分"
                              << "qing2 ba3 shi2 zhong1 bo1 dao4 liang2 dian3 si4 shi2 fen1";
    QTest::newRow("question at half past")
        << speech::setTheClockQuestion(7, 30, HalfPast::Minutes) << "請把時鐘撥到七點三十分"
        << "qing2 ba3 shi2 zhong1 bo1 dao4 qi1 dian3 san1 shi2 fen1";
    QTest::newRow("reading right") << speech::readingChecked(3, 40, true) << "三點四十分，答對了"
                                   << "san1 dian3 si4 shi2 fen1, da2 dui4 le5";
    QTest::newRow("reading wrong") << speech::readingChecked(3, 40, false) << "三點四十分"
                                   << "san1 dian3 si4 shi2 fen1";
    QTest::newRow("setting right")
        << speech::settingChecked(3, 40, true) << "你撥的是三點四十分，答對了"
        << "ni3 bo1 de5 shi4 san1 dian3 si4 shi2 fen1, da2 dui4 le5";
    QTest::newRow("setting wrong")
        << speech::settingChecked(9, 0, false) << "你撥的是九點整，不對喔"
        << "ni3 bo1 de5 shi4 jiu2 dian2 zheng3, bu2 dui4 o1";
  }
  void sentences() {
    QFETCH(Words, words);
    QFETCH(QString, characters);
    QFETCH(QString, pinyin);
    QCOMPARE(words.characters, characters);
    QCOMPARE(words.pinyin, pinyin);
  }
};

QTEST_APPLESS_MAIN(TimeWordsTest)
#include "tst_timewords.moc"
