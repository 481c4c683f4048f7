// The kinds of wrong answers to 經過多久 and 再過多久, a row for each kind and its boundaries.
#include <QTest>

#include "exercise/ElapsedMistakes.h"

using exercise::ElapsedLevel;
using exercise::ElapsedMistake;
using exercise::Moment;
using exercise::PartOfDay;

// Registering both enums as metatypes lets them serve as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(exercise::ElapsedMistake)
Q_DECLARE_METATYPE(exercise::ElapsedLevel)

namespace {

// Converts a clock reading into the Moment minutes count that both judges take. Day defaults to 0,
// so passing day 1 places a time after midnight, as in the row that runs from 18:00 to 7:00 the
// next day.
int at(int hour24, int minute, int day = 0) {
  return Moment::at(day, hour24, minute).minutes;
}

// No part chosen, in the rows' part column.
constexpr int noPart = -1;

}  // namespace

// Each data function builds a table of rows, and its matching slot runs once per row, comparing
// what the judge returns with the row's expected flags and mistake kind.
class ElapsedMistakesTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows give start and end as minute counts, the two typed texts, whether each box should be
  // judged right, and the one mistake kind expected.
  void howLong_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("typedHour");
    QTest::addColumn<QString>("typedMinute");
    QTest::addColumn<bool>("hourRight");
    QTest::addColumn<bool>("minuteRight");
    QTest::addColumn<ElapsedMistake>("kind");

    const int threeToSeven[] = {at(3, 0), at(7, 0)};
    // From 2:50 to 4:10 the answer is 1:20. Many rows reuse this pair because the minutes must
    // borrow an hour.
    const int borrow[] = {at(2, 50), at(4, 10)};  // 1 小時 20 分
    QTest::newRow("right") << threeToSeven[0] << threeToSeven[1] << "4"
                           << "0" << true << true << ElapsedMistake::None;
    QTest::newRow("right, no whole hour") << at(3, 10) << at(3, 45) << "0"
                                          << "35" << true << true << ElapsedMistake::None;
    // The typed 20 is the right number, but "020" still marks the minute wrong and falls under
    // Other.
    QTest::newRow("a leading zero is not the number's text")
        << borrow[0] << borrow[1] << "1"
        << "020" << true << false << ElapsedMistake::Other;
    // An empty or blank box gives NoAnswer, yet the other box is still judged on its own.
    QTest::newRow("hour box empty") << at(3, 10) << at(3, 45) << ""
                                    << "35" << false << true << ElapsedMistake::NoAnswer;
    QTest::newRow("minute box blank") << threeToSeven[0] << threeToSeven[1] << "4"
                                      << " " << true << false << ElapsedMistake::NoAnswer;
    QTest::newRow("not a number") << threeToSeven[0] << threeToSeven[1] << "4"
                                  << "O" << true << false << ElapsedMistake::Other;

    // Subtracting as if an hour were 100 minutes gives 410 − 250 = 160, read as 1:60. The hour is
    // right; the minute is not.
    QTest::newRow("an hour as 100 minutes: 1:60")
        << borrow[0] << borrow[1] << "1"
        << "60" << true << false << ElapsedMistake::BorrowedHundred;
    // 2:60 keeps the hour difference 4 − 2 and the 60 from the same slip, so both boxes are wrong.
    QTest::newRow("an hour as 100, the hour kept: 2:60")
        << borrow[0] << borrow[1] << "2"
        << "60" << false << false << ElapsedMistake::BorrowedHundred;
    // The slip gives 405 − 255 = 150, read as 1:50 against the right 1:10. The wrong minute falls
    // under 60 yet is still recognised.
    QTest::newRow("an hour as 100, under 60: 2:55 to 4:05 as 1:50")
        << at(2, 55) << at(4, 5) << "1"
        << "50" << true << false << ElapsedMistake::BorrowedHundred;
    QTest::newRow("an hour as 100 across noon")
        << at(11, 50) << at(13, 10) << "1"
        << "60" << true << false << ElapsedMistake::BorrowedHundred;
    // From 2:10 to 4:50 is 2:40 with no borrow, so 2:60 cannot come from the hundred slip and is
    // Other.
    QTest::newRow("no borrow, no hundred") << at(2, 10) << at(4, 50) << "2"
                                           << "60" << true << false << ElapsedMistake::Other;

    // Counting the numerals 3, 4, 5, 6 and 7 gives 5 instead of the 4 gaps between them.
    QTest::newRow("numerals counted: 3 to 7 as 5")
        << threeToSeven[0] << threeToSeven[1] << "5"
        << "0" << false << true << ElapsedMistake::NumeralsCounted;
    QTest::newRow("numerals counted with minutes")
        << at(3, 20) << at(7, 45) << "5"
        << "25" << false << true << ElapsedMistake::NumeralsCounted;
    // Counting the numerals 2, 3 and 4 gives 3 hours, while the minutes 20 are right.
    QTest::newRow("numerals counted over a borrow: 2, 3, 4")
        << borrow[0] << borrow[1] << "3"
        << "20" << false << true << ElapsedMistake::NumeralsCounted;

    QTest::newRow("an hour short") << threeToSeven[0] << threeToSeven[1] << "3"
                                   << "0" << false << true << ElapsedMistake::OneHourOff;
    QTest::newRow("an hour over a borrow") << borrow[0] << borrow[1] << "2"
                                           << "20" << false << true << ElapsedMistake::OneHourOff;

    // From 9:30 to 14:15 is 4:45. Typing 16 adds 12 to the hour while crossing noon.
    QTest::newRow("12 added across noon")
        << at(9, 30) << at(14, 15) << "16"
        << "45" << false << true << ElapsedMistake::TwelveHoursOff;
    // From 18:00 to 7:00 the next day is 13 hours. Typing 1 drops 12.
    QTest::newRow("12 lost across midnight")
        << at(18, 0) << at(7, 0, 1) << "1"
        << "0" << false << true << ElapsedMistake::TwelveHoursOff;
    // From 1:00 to 5:00 crosses no noon, so 4 + 12 = 16 is not counted as the twelve-hour kind.
    QTest::newRow("12 added without noon is no such kind")
        << at(1, 0) << at(5, 0) << "16"
        << "0" << false << true << ElapsedMistake::Other;

    // 1:20 typed as 20 hours 1 minute marks both boxes wrong.
    QTest::newRow("hours and minutes swapped") << borrow[0] << borrow[1] << "20"
                                               << "1" << false << false << ElapsedMistake::Swapped;
    QTest::newRow("something else") << threeToSeven[0] << threeToSeven[1] << "7"
                                    << "0" << false << true << ElapsedMistake::Other;
  }
  void howLong() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, typedHour);
    QFETCH(QString, typedMinute);
    QFETCH(bool, hourRight);
    QFETCH(bool, minuteRight);
    QFETCH(ElapsedMistake, kind);
    // The braced pair builds the start and end moments from their minute counts.
    const exercise::HowLongJudgement j =
        exercise::judgeHowLong({{start}, {end}}, typedHour, typedMinute);
    QCOMPARE(j.hourRight, hourRight);
    QCOMPARE(j.minuteRight, minuteRight);
    QCOMPARE(j.mistake, kind);
  }

  // Rows give the level, the start, the minutes to move, whether to count backward, the set hour
  // and minute, the chosen part or noPart, the expected marks and the kind.
  void whatTime_data() {
    QTest::addColumn<ElapsedLevel>("level");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("marks");  // hour hand, minute hand, part: "+-+"
    QTest::addColumn<ElapsedMistake>("kind");

    // 3:45 再過 1:25 is 5:10.
    const ElapsedLevel face = ElapsedLevel::NoBorrow;
    QTest::newRow("right") << face << at(3, 45) << 85 << false << 5 << 10 << noPart << "+++"
                           << ElapsedMistake::None;
    // 3:45 moved back 85 minutes is 2:20, so the direction was reversed.
    QTest::newRow("later set as earlier") << face << at(3, 45) << 85 << false << 2 << 20 << noPart
                                          << "--+" << ElapsedMistake::DirectionSwapped;
    QTest::newRow("an hour short") << face << at(3, 45) << 85 << false << 4 << 10 << noPart << "-++"
                                   << ElapsedMistake::OneHourOff;
    QTest::newRow("an hour over") << face << at(3, 45) << 85 << false << 6 << 10 << noPart << "-++"
                                  << ElapsedMistake::OneHourOff;
    // For 5:10 the hour hand belongs at 5 and the minute hand at 10 minutes (numeral 2). Reading
    // each hand as the other gives hour 2 and minute 25.
    QTest::newRow("hands swapped") << face << at(3, 45) << 85 << false << 2 << 25 << noPart << "--+"
                                   << ElapsedMistake::HandsSwapped;
    QTest::newRow("minute hand on the numeral")
        << face << at(3, 45) << 85 << false << 5 << 5 << noPart << "+-+"
        << ElapsedMistake::MinuteOnNumeral;
    QTest::newRow("five minutes off") << face << at(3, 45) << 85 << false << 5 << 15 << noPart
                                      << "+-+" << ElapsedMistake::FiveMinutesOff;
    QTest::newRow("one minute off") << face << at(3, 45) << 85 << false << 5 << 11 << noPart
                                    << "+-+" << ElapsedMistake::OneMinuteOff;
    QTest::newRow("something else")
        << face << at(3, 45) << 85 << false << 9 << 0 << noPart << "--+" << ElapsedMistake::Other;
    // 9:00 plus 180 minutes is 12:00, and hour 0 is accepted as that 12.
    QTest::newRow("hour 0 is 12") << ElapsedLevel::WholeHours << at(9, 0) << 180 << false << 0 << 0
                                  << noPart << "+++" << ElapsedMistake::None;

    // 上午 10:45 再過 2:30 is 下午 1:15; 下午 1:15 的 2:30 以前 is 上午 10:45.
    const ElapsedLevel noon = ElapsedLevel::AcrossNoon;
    // The part column holds ints, so the enum values are cast to fit it.
    const int afternoon = int(PartOfDay::Afternoon), morning = int(PartOfDay::Morning);
    QTest::newRow("right with the part") << noon << at(10, 45) << 150 << false << 1 << 15
                                         << afternoon << "+++" << ElapsedMistake::None;
    // Noon with hour 1 is taken as the same time as afternoon 1:15.
    QTest::newRow("中午 1 點 names the same time")
        << noon << at(10, 45) << 150 << false << 1 << 15 << int(PartOfDay::Noon) << "+++"
        << ElapsedMistake::None;
    QTest::newRow("earlier, right") << noon << at(13, 15) << 150 << true << 10 << 45 << morning
                                    << "+++" << ElapsedMistake::None;
    // 13:15 moved forward 150 minutes is 15:45, shown as afternoon 3:45. Both the hour and the
    // part are wrong.
    QTest::newRow("earlier set as later") << noon << at(13, 15) << 150 << true << 3 << 45
                                          << afternoon << "-+-" << ElapsedMistake::DirectionSwapped;
    // Pairing morning with the forward time's hands is not the direction kind. The part mark is
    // right because morning is the correct part.
    QTest::newRow("earlier set as later, wrong part is no such kind")
        << noon << at(13, 15) << 150 << true << 3 << 45 << morning << "-++"
        << ElapsedMistake::Other;
    // Noon 12:15 is an hour before 1:15, across the noon boundary.
    QTest::newRow("an hour over noon")
        << noon << at(10, 45) << 150 << false << 12 << 15 << int(PartOfDay::Noon) << "-++"
        << ElapsedMistake::OneHourOff;
    QTest::newRow("12 lost: 上午 for 下午") << noon << at(10, 45) << 150 << false << 1 << 15
                                            << morning << "++-" << ElapsedMistake::TwelveHoursOff;
    // Day 1 at 7:00 moved back 540 minutes is 22:00 on day 0. Choosing morning with 10:00 is off
    // by twelve hours.
    QTest::newRow("12 added across midnight, earlier")
        << ElapsedLevel::AcrossMidnight << at(7, 0, 1) << 540 << true << 10 << 0 << morning << "++-"
        << ElapsedMistake::TwelveHoursOff;
    // With the hands right, a missing part alone gives NoAnswer.
    QTest::newRow("part not chosen, hands right") << noon << at(10, 45) << 150 << false << 1 << 15
                                                  << noPart << "++-" << ElapsedMistake::NoAnswer;
    // When the hour is also off, that kind is reported instead of NoAnswer.
    QTest::newRow("part not chosen, an hour off") << noon << at(10, 45) << 150 << false << 2 << 15
                                                  << noPart << "-+-" << ElapsedMistake::OneHourOff;
  }
  void whatTime() {
    QFETCH(ElapsedLevel, level);
    QFETCH(int, start);
    QFETCH(int, minutes);
    QFETCH(bool, earlier);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, part);
    QFETCH(QString, marks);
    QFETCH(ElapsedMistake, kind);
    // noPart (−1) becomes an empty optional; any other value is cast to PartOfDay.
    const std::optional<PartOfDay> chosen =
        part == noPart ? std::nullopt : std::optional<PartOfDay>(PartOfDay(part));
    const exercise::WhatTimeJudgement j =
        exercise::judgeWhatTime({{start}, minutes, earlier}, level, {hour, minute}, chosen);
    const auto mark = [](bool right) { return right ? QLatin1Char('+') : QLatin1Char('-'); };
    // Builds a three-character string from the hour, minute and part flags, so a row states all
    // three in one column.
    QCOMPARE(QString() + mark(j.hourRight) + mark(j.minuteRight) + mark(j.partRight), marks);
    QCOMPARE(j.mistake, kind);
  }

  // Each kind maps to its display name; None maps to the empty string.
  void names_data() {
    QTest::addColumn<ElapsedMistake>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << ElapsedMistake::None << "";
    QTest::newRow("no answer") << ElapsedMistake::NoAnswer << "沒有作答";
    QTest::newRow("hundred") << ElapsedMistake::BorrowedHundred << "一小時當一百分";
    QTest::newRow("numerals") << ElapsedMistake::NumeralsCounted << "數了數字不是間隔";
    QTest::newRow("one hour") << ElapsedMistake::OneHourOff << "差一小時";
    QTest::newRow("twelve") << ElapsedMistake::TwelveHoursOff << "跨中午算錯";
    QTest::newRow("swapped") << ElapsedMistake::Swapped << "時分弄反";
    QTest::newRow("direction") << ElapsedMistake::DirectionSwapped << "往前往後弄反";
    QTest::newRow("hands") << ElapsedMistake::HandsSwapped << "長短針弄反";
    QTest::newRow("numeral") << ElapsedMistake::MinuteOnNumeral << "分針撥到數字";
    QTest::newRow("left on hour") << ElapsedMistake::HourLeftOnHour << "時針停在整點";
    QTest::newRow("five") << ElapsedMistake::FiveMinutesOff << "差五分";
    QTest::newRow("one") << ElapsedMistake::OneMinuteOff << "差一分";
    QTest::newRow("other") << ElapsedMistake::Other << "其他";
  }
  void names() {
    QFETCH(ElapsedMistake, kind);
    QFETCH(QString, name);
    QCOMPARE(exercise::elapsedMistakeName(kind), name);
  }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(ElapsedMistakesTest)
#include "tst_elapsedmistakes.moc"
