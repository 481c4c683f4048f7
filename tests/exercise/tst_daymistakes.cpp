// Marking the time-of-day answers and naming the kind of a wrong one: 一天的時間, and both
// directions of 24小時制. Each row gives the marks and the name the records keep.
#include <QSet>
#include <QTest>
#include <iterator>

#include "exercise/DayMistakes.h"

using exercise::DayMistake;
using exercise::DayTime;
using exercise::DayVerdict;
using exercise::Mistake;
using exercise::PartOfDay;

namespace {

// A part as a table cell: its name, or "" for none chosen.
std::optional<PartOfDay> chosen(const QString &name) {
  // The rows write a part as its name; an empty name stands for no part chosen.
  return exercise::partNamed(name);
}

// The marks as one cell: part, hour, minute, each 1 right or 0 wrong.
QString marks(const DayVerdict &v) {
  // For example, part right, hour wrong and minute right gives "101".
  return QStringLiteral("%1%2%3")
      .arg(int(v.partRight))
      .arg(int(v.hourRight))
      .arg(int(v.minuteRight));
}

// The verdict counts as all right exactly when it has no kind name.
void compareVerdict(const DayVerdict &v, const QString &expectedMarks, const QString &kind) {
  QCOMPARE(marks(v), expectedMarks);
  QCOMPARE(v.kindName(), kind);
  QCOMPARE(v.allRight(), kind.isEmpty());
  // One kind at most: a day kind or the hands' kind.
  QVERIFY(v.dayKind == DayMistake::None || v.handsKind == Mistake::None);
}

}  // namespace

class DayMistakesTest : public QObject {
  Q_OBJECT

 private slots:
  // The names the records keep are all distinct, also from the hands' kinds: a tally by name
  // never mixes two kinds.
  void namesAreDistinct() {
    // Collects every name the records can keep, day kinds and hands' kinds together; a name shared
    // by two kinds would make the count come out short.
    QSet<QString> names;
    const DayMistake day[] = {
        DayMistake::NoPart,    DayMistake::NoonMidnightSwapped, DayMistake::MorningAfternoonSwapped,
        DayMistake::OtherPart, DayMistake::TwelveMissing,       DayMistake::TwelveExtra};
    for (DayMistake kind : day) names.insert(exercise::dayMistakeName(kind));
    // Walks the hands' kinds by their numbers from NoAnswer to Other, so it takes every enumerator
    // in that range.
    for (int k = int(Mistake::NoAnswer); k <= int(Mistake::Other); ++k) {
      names.insert(exercise::mistakeName(Mistake(k)));
    }
    // The loop adds int(Other) - int(NoAnswer) + 1 names, so this total assumes NoAnswer is 1,
    // leaving 0 for None.
    QCOMPARE(names.size(), qsizetype(std::size(day)) + int(Mistake::Other));
    QVERIFY(!names.contains(QString()));
    // None has the empty name, which is why an empty kind name means all right.
    QVERIFY(exercise::dayMistakeName(DayMistake::None).isEmpty());
  }

  // The shown time is given in 24-hour form; the pupil picks a part of the day and types the hour
  // and minute as read on the 12-hour face.
  void timeOfDay_data() {
    QTest::addColumn<int>("hour24");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("typedHour");
    QTest::addColumn<QString>("typedMinute");
    QTest::addColumn<QString>("marks");  // part, hour, minute
    QTest::addColumn<QString>("kind");

    QTest::newRow("right") << 8 << 30 << "上午"
                           << "8"
                           << "30"
                           << "111"
                           << "";
    // At noon, 12 is the face hour.
    QTest::newRow("right at noon, 12 typed") << 12 << 0 << "中午"
                                             << "12"
                                             << "0"
                                             << "111"
                                             << "";
    // 15:30 is typed as 3, the number the hour hand is read from on the face.
    QTest::newRow("right in the afternoon, the face hour") << 15 << 30 << "下午"
                                                           << "3"
                                                           << "30"
                                                           << "111"
                                                           << "";
    // 15 names the same time but is not the face's hour, so the hour is wrong, with no named kind.
    QTest::newRow("24-hour hour is not the face's") << 15 << 30 << "下午"
                                                    << "15"
                                                    << "30"
                                                    << "101"
                                                    << "其他";
    // An empty box is named before a missing part, even though the part mark is 0 here too.
    QTest::newRow("empty box first, before no part") << 8 << 30 << ""
                                                     << "8"
                                                     << ""
                                                     << "010"
                                                     << "沒有作答";
    QTest::newRow("no part, boxes right") << 19 << 0 << ""
                                          << "7"
                                          << "0"
                                          << "011"
                                          << "沒有選時段";
    // The hour is also wrong (8 for 7), but the missing part is named first.
    QTest::newRow("no part before the hands' kind") << 19 << 0 << ""
                                                    << "8"
                                                    << "0"
                                                    << "001"
                                                    << "沒有選時段";
    // 3 for 14:30 is the next hour, named here with the part right.
    QTest::newRow("hands' kind, part right") << 14 << 30 << "下午"
                                             << "3"
                                             << "30"
                                             << "101"
                                             << "時針看成下一個鐘點";
    // 12 and 40 for 8:00: the minute hand's 0 read as 12, and the hour hand's 8 read as 40
    // minutes. The hands' kind is named even though 下午 is wrong too.
    QTest::newRow("hands' kind before a wrong part") << 8 << 0 << "下午"
                                                     << "12"
                                                     << "40"
                                                     << "000"
                                                     << "長短針弄反";
    // "05" is refused as the minute for 5, and no named kind fits it.
    QTest::newRow("leading zero") << 8 << 5 << "上午"
                                  << "8"
                                  << "05"
                                  << "110"
                                  << "其他";
    // 上午 for an afternoon time and 晚上 for a morning time are both named as mixing up 上午 and 下午.
    QTest::newRow("上午 for the afternoon") << 15 << 0 << "上午"
                                            << "3"
                                            << "0"
                                            << "011"
                                            << "上午下午弄反";
    QTest::newRow("晚上 for the morning") << 8 << 0 << "晚上"
                                          << "8"
                                          << "0"
                                          << "011"
                                          << "上午下午弄反";
    // 下午 for 19:30 is a wrong part, but not the 上午/下午 swap.
    QTest::newRow("下午 for the evening") << 19 << 30 << "下午"
                                          << "7"
                                          << "30"
                                          << "011"
                                          << "時段選錯";
    QTest::newRow("中午 for late morning") << 11 << 30 << "中午"
                                           << "11"
                                           << "30"
                                           << "011"
                                           << "時段選錯";
    // 12:00 is 中午, and 上午 for it is just a wrong part: this practice has no midnight to mix up
    // with noon.
    QTest::newRow("上午 for noon: midnight is not taught") << 12 << 0 << "上午"
                                                           << "12"
                                                           << "0"
                                                           << "011"
                                                           << "時段選錯";
  }
  void timeOfDay() {
    QFETCH(int, hour24);
    QFETCH(int, minute);
    QFETCH(QString, part);
    QFETCH(QString, typedHour);
    QFETCH(QString, typedMinute);
    QFETCH(QString, marks);
    QFETCH(QString, kind);
    compareVerdict(
        exercise::judgeTimeOfDay(DayTime{hour24, minute}, chosen(part), typedHour, typedMinute),
        marks, kind);
  }

  // The pupil types the 24-hour time. There is no part of the day to choose, so the first mark is
  // always 1.
  void hour24Reading_data() {
    QTest::addColumn<int>("hour24");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("typedHour");
    QTest::addColumn<QString>("typedMinute");
    QTest::addColumn<QString>("marks");  // no part here: always 1
    QTest::addColumn<QString>("kind");

    QTest::newRow("right") << 15 << 40 << "15"
                           << "40"
                           << "111"
                           << "";
    // Just after midnight, the hour is typed as 0.
    QTest::newRow("right after midnight") << 0 << 5 << "0"
                                          << "5"
                                          << "111"
                                          << "";
    QTest::newRow("right at noon") << 12 << 0 << "12"
                                   << "0"
                                   << "111"
                                   << "";
    QTest::newRow("empty box") << 0 << 30 << "0"
                               << ""
                               << "110"
                               << "沒有作答";
    // 3 for 15: the 12 was not added to the face hour.
    QTest::newRow("3 for 15") << 15 << 40 << "3"
                              << "40"
                              << "101"
                              << "少加 12";
    // The minute is also off by one (41 for 40), but only the hour's kind is named.
    QTest::newRow("3 for 15 whatever the minute") << 15 << 40 << "3"
                                                  << "41"
                                                  << "100"
                                                  << "少加 12";
    QTest::newRow("11 for 23") << 23 << 59 << "11"
                               << "59"
                               << "101"
                               << "少加 12";
    // "03" is still read as 3 when naming the kind, although the same text is not taken as a right
    // hour.
    QTest::newRow("leading zero 03 for 15") << 15 << 0 << "03"
                                            << "0"
                                            << "101"
                                            << "少加 12";
    // 15 for 3 and 13 for 1: 12 added to a morning hour.
    QTest::newRow("15 for 3") << 3 << 40 << "15"
                              << "40"
                              << "101"
                              << "多加 12";
    QTest::newRow("13 for 1") << 1 << 0 << "13"
                              << "0"
                              << "101"
                              << "多加 12";
    // 0 for 12:30 and 12 for 0:30 are both named as mixing up noon and midnight.
    QTest::newRow("0 for noon") << 12 << 30 << "0"
                                << "30"
                                << "101"
                                << "中午和午夜弄反";
    QTest::newRow("12 for midnight") << 0 << 30 << "12"
                                     << "30"
                                     << "101"
                                     << "中午和午夜弄反";
    QTest::newRow("next hour, on the 24-hour clock") << 15 << 40 << "16"
                                                     << "40"
                                                     << "101"
                                                     << "時針看成下一個鐘點";
    QTest::newRow("previous hour") << 15 << 40 << "14"
                                   << "40"
                                   << "101"
                                   << "時針看成上一個鐘點";
    // 4 for 15:40 is one past the face hour 3, so it counts as the next hour, with no 12 added.
    QTest::newRow("next hour without the 12") << 15 << 40 << "4"
                                              << "40"
                                              << "101"
                                              << "時針看成下一個鐘點";
    // 11 for 0:20 is one before the hour, taken round midnight (23, or 11 on the face).
    QTest::newRow("previous hour across midnight") << 0 << 20 << "11"
                                                   << "20"
                                                   << "101"
                                                   << "時針看成上一個鐘點";
    // The minute hand at 40 points at 8, which as an afternoon hour is 20, and the hour 15 is
    // typed as the minute. Both marks are 0.
    QTest::newRow("hands swapped, hour as 24-hour") << 15 << 40 << "20"
                                                    << "15"
                                                    << "100"
                                                    << "長短針弄反";
    // 8 for 40 minutes is the numeral the minute hand points at.
    QTest::newRow("minute as numeral") << 15 << 40 << "15"
                                       << "8"
                                       << "110"
                                       << "分針讀成數字";
    QTest::newRow("five minutes off") << 15 << 40 << "15"
                                      << "45"
                                      << "110"
                                      << "差五分";
    // "03" for 3:00 is not right; a leading zero on the hour is marked wrong with no named kind.
    QTest::newRow("leading zero on the right hour") << 3 << 0 << "03"
                                                    << "0"
                                                    << "101"
                                                    << "其他";
    // 24 for midnight gets no named kind: it is not taken as mixing up noon and midnight.
    QTest::newRow("24 is no hour") << 0 << 0 << "24"
                                   << "0"
                                   << "101"
                                   << "其他";
    // A letter l in place of the digit 1 gets no named kind.
    QTest::newRow("not a number") << 15 << 40 << "l5"
                                  << "40"
                                  << "101"
                                  << "其他";
  }
  void hour24Reading() {
    QFETCH(int, hour24);
    QFETCH(int, minute);
    QFETCH(QString, typedHour);
    QFETCH(QString, typedMinute);
    QFETCH(QString, marks);
    QFETCH(QString, kind);
    compareVerdict(exercise::judgeHour24Reading(DayTime{hour24, minute}, typedHour, typedMinute),
                   marks, kind);
  }

  // The pupil sets the hands on the 12-hour face for a 24-hour time and picks a part of the day.
  // The set hour and minute are where the hands were left.
  void hour24Setting_data() {
    QTest::addColumn<int>("hour24");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("setHour");
    QTest::addColumn<int>("setMinute");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("marks");  // part, hour hand, minute hand
    QTest::addColumn<QString>("kind");

    QTest::newRow("right") << 15 << 40 << 3 << 40 << "下午"
                           << "111"
                           << "";
    QTest::newRow("right after midnight") << 0 << 30 << 12 << 30 << "上午"
                                          << "111"
                                          << "";
    // A set hour of 0 counts the same as 12.
    QTest::newRow("right, the hour 0 of the state") << 0 << 30 << 0 << 30 << "上午"
                                                    << "111"
                                                    << "";
    QTest::newRow("right at noon") << 12 << 0 << 12 << 0 << "中午"
                                   << "111"
                                   << "";
    // 18:00 belongs to 晚上.
    QTest::newRow("right at six in the evening") << 18 << 0 << 6 << 0 << "晚上"
                                                 << "111"
                                                 << "";
    QTest::newRow("no part") << 15 << 40 << 3 << 40 << ""
                             << "011"
                             << "沒有選時段";
    // A missing part is named before the swapped hands, with all three marks 0.
    QTest::newRow("no part before the hands' kind") << 15 << 40 << 8 << 15 << ""
                                                    << "000"
                                                    << "沒有選時段";
    QTest::newRow("上午 for 15:40") << 15 << 40 << 3 << 40 << "上午"
                                    << "011"
                                    << "上午下午弄反";
    QTest::newRow("晚上 for 9:10") << 9 << 10 << 9 << 10 << "晚上"
                                   << "011"
                                   << "上午下午弄反";
    // 0:30 belongs to 上午, so 晚上 for it is the 上午/下午 swap.
    QTest::newRow("晚上 for 0:30") << 0 << 30 << 12 << 30 << "晚上"
                                   << "011"
                                   << "上午下午弄反";
    // Here 中午 for 0:30 and 上午 for 12:30 count as mixing up noon and midnight.
    QTest::newRow("中午 for 0:30") << 0 << 30 << 12 << 30 << "中午"
                                   << "011"
                                   << "中午和午夜弄反";
    QTest::newRow("上午 for 12:30") << 12 << 30 << 12 << 30 << "上午"
                                    << "011"
                                    << "中午和午夜弄反";
    // 下午 for 12:30 is only a wrong part.
    QTest::newRow("下午 for 12:30") << 12 << 30 << 12 << 30 << "下午"
                                    << "011"
                                    << "時段選錯";
    QTest::newRow("下午 for 19:00") << 19 << 0 << 7 << 0 << "下午"
                                    << "011"
                                    << "時段選錯";
    QTest::newRow("中午 for 11:00") << 11 << 0 << 11 << 0 << "中午"
                                    << "011"
                                    << "時段選錯";
    // For 15:40 the hour hand is set at 8, where the minute hand belongs (40 minutes), and the
    // minute hand at 15, the quarter where the 3 is. That is the hands swapped.
    QTest::newRow("hands swapped") << 15 << 40 << 8 << 15 << "下午"
                                   << "100"
                                   << "長短針弄反";
    // The swapped hands are named before the wrong part.
    QTest::newRow("hands' kind before a wrong part") << 15 << 40 << 8 << 15 << "上午"
                                                     << "000"
                                                     << "長短針弄反";
    QTest::newRow("hour left on the hour") << 14 << 50 << 1 << 50 << "下午"
                                           << "101"
                                           << "時針停在整點";
    // The hour is right, and the minute hand is one minute past 21:05.
    QTest::newRow("one minute off") << 21 << 5 << 9 << 6 << "晚上"
                                    << "110"
                                    << "差一分";
  }
  void hour24Setting() {
    QFETCH(int, hour24);
    QFETCH(int, minute);
    QFETCH(int, setHour);
    QFETCH(int, setMinute);
    QFETCH(QString, part);
    QFETCH(QString, marks);
    QFETCH(QString, kind);
    compareVerdict(exercise::judgeHour24Setting(DayTime{hour24, minute},
                                                ClockTime{setHour, setMinute}, chosen(part)),
                   marks, kind);
  }
};

// Only plain functions are tested here, so no application object is made.
QTEST_APPLESS_MAIN(DayMistakesTest)
#include "tst_daymistakes.moc"
