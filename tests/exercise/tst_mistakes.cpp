// The kinds of wrong answers, for reading the clock and for setting it.
#include <QSet>
#include <QTest>

#include "exercise/Mistakes.h"

using exercise::Mistake;

Q_DECLARE_METATYPE(exercise::Mistake)

class MistakesTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows for readingMistake: the clock's state (hour, minute) against the text typed into the hour
  // and minute boxes. Each row names the one kind the pair must be classed as, so rows that fit
  // two kinds also pin down which check comes first.
  void reading_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("typedHour");
    QTest::addColumn<QString>("typedMinute");
    QTest::addColumn<Mistake>("kind");

    QTest::newRow("right") << 3 << 40 << "3"
                           << "40" << Mistake::None;
    // Hour 0 in the state is the twelve o'clock position, so a typed 12 matches it, whereas a
    // typed 0 is classed Other further down.
    QTest::newRow("right at twelve, hour 0 in the state") << 0 << 0 << "12"
                                                          << "0" << Mistake::None;
    // The answer is compared as text: five past must be typed 5, so 05 is Other, not right.
    QTest::newRow("leading zero is not the expected text") << 3 << 5 << "3"
                                                           << "05" << Mistake::Other;
    // An empty box, or one holding only a space as in the next row, gives NoAnswer before any
    // value is judged.
    QTest::newRow("both boxes empty") << 3 << 40 << ""
                                      << "" << Mistake::NoAnswer;
    QTest::newRow("minute box empty") << 3 << 40 << "3"
                                      << " " << Mistake::NoAnswer;
    // Characters that only look like digits, a letter O or a full-width digit, are classed Other.
    QTest::newRow("not a number") << 3 << 40 << "3"
                                  << "4O" << Mistake::Other;
    QTest::newRow("full-width digits") << 3 << 40 << "３"
                                       << "40" << Mistake::Other;

    // Swapped means each hand read as the other: at 3:40 the minute hand points at the 8, and the
    // hour hand near the 3 is read as 15 minutes.
    QTest::newRow("swapped 3:40 as 8:15") << 3 << 40 << "8"
                                          << "15" << Mistake::HandsSwapped;
    // The hour hand's exact spot is accepted too: at 3:40 it sits at 3 × 30 + 40 × 0.5 = 110°, and
    // 110 / 6 ≈ 18.3 minutes, typed 18.
    QTest::newRow("swapped, hour hand read exactly") << 3 << 40 << "8"
                                                     << "18" << Mistake::HandsSwapped;
    // At 3:42 the minute hand lies between the 8 and the 9, and the typed hour 8 is that spot
    // rounded down.
    QTest::newRow("swapped off the fives") << 3 << 42 << "8"
                                           << "15" << Mistake::HandsSwapped;
    // At o'clock the minute hand on the 12 is read as hour 12.
    QTest::newRow("swapped at o'clock: minute hand on 12") << 3 << 0 << "12"
                                                           << "15" << Mistake::HandsSwapped;
    // With the hour hand on the 12, both 0 and 60 count as its reading in minutes.
    QTest::newRow("swapped at twelve as 0") << 12 << 40 << "8"
                                            << "0" << Mistake::HandsSwapped;
    QTest::newRow("swapped at twelve as 60") << 12 << 40 << "8"
                                             << "60" << Mistake::HandsSwapped;
    // A swapped hour alone is not enough; the typed minute must fit the hour hand as well.
    QTest::newRow("swapped hour, minute unrelated") << 3 << 40 << "8"
                                                    << "25" << Mistake::Other;

    // NextHour applies only from minute 30 on, as 2:30 and 2:29 show; before the half the same
    // answer is Other.
    QTest::newRow("next hour 2:50 as 3:50") << 2 << 50 << "3"
                                            << "50" << Mistake::NextHour;
    QTest::newRow("next hour at minute 30") << 2 << 30 << "3"
                                            << "30" << Mistake::NextHour;
    QTest::newRow("no next hour at minute 29") << 2 << 29 << "3"
                                               << "29" << Mistake::Other;
    // Hours wrap on the 12-hour dial: after 12 comes 1, and before 1 comes 12.
    QTest::newRow("next hour wraps 12 to 1") << 12 << 45 << "1"
                                             << "45" << Mistake::NextHour;
    // PreviousHour has no minute limit: 3:10 and 3:40 both qualify.
    QTest::newRow("previous hour") << 3 << 10 << "2"
                                   << "10" << Mistake::PreviousHour;
    QTest::newRow("previous hour past the half") << 3 << 40 << "2"
                                                 << "40" << Mistake::PreviousHour;
    QTest::newRow("previous hour wraps 1 to 12") << 1 << 20 << "12"
                                                 << "20" << Mistake::PreviousHour;
    QTest::newRow("hour 0 is no clock hour") << 1 << 20 << "0"
                                             << "20" << Mistake::Other;

    // The numeral under the minute hand is minute / 5 rounded down, with 0 shown as 12: 40 → 8, 43
    // → 8, 0 → 12.
    QTest::newRow("minute as numeral 3:40 as 3:8") << 3 << 40 << "3"
                                                   << "8" << Mistake::MinuteAsNumeral;
    QTest::newRow("minute as numeral, hand past the 8") << 3 << 43 << "3"
                                                        << "8" << Mistake::MinuteAsNumeral;
    QTest::newRow("minute as numeral at o'clock") << 3 << 0 << "3"
                                                  << "12" << Mistake::MinuteAsNumeral;
    // 3:06 typed 1 fits two kinds, the numeral (6 / 5 → 1) and five minutes off (6 − 1 = 5); the
    // table requires the numeral to win.
    QTest::newRow("numeral and five off: numeral wins") << 3 << 6 << "3"
                                                        << "1" << Mistake::MinuteAsNumeral;

    // Backwards is the minutes still to the next hour, 60 minus the minute: 40 → 20, 1 → 59. The
    // hour may be the right one or the next.
    QTest::newRow("backwards 3:40 as 3:20") << 3 << 40 << "3"
                                            << "20" << Mistake::MinutesBackwards;
    QTest::newRow("backwards, to the next hour") << 3 << 40 << "4"
                                                 << "20" << Mistake::MinutesBackwards;
    QTest::newRow("backwards at minute 1") << 3 << 1 << "3"
                                           << "59" << Mistake::MinutesBackwards;
    // At minute 0 that count would be 60, which is not taken as backwards.
    QTest::newRow("no backwards at minute 0") << 3 << 0 << "3"
                                              << "60" << Mistake::Other;
    QTest::newRow("backwards, hour unrelated") << 3 << 40 << "7"
                                               << "20" << Mistake::Other;

    // Five or one minute off, with the right hour; the distance wraps round 60, so 58 and 3 are
    // five apart and 0 and 59 one apart.
    QTest::newRow("five off") << 3 << 40 << "3"
                              << "45" << Mistake::FiveMinutesOff;
    QTest::newRow("five off across 0") << 3 << 58 << "3"
                                       << "3" << Mistake::FiveMinutesOff;
    QTest::newRow("one off") << 3 << 40 << "3"
                             << "39" << Mistake::OneMinuteOff;
    QTest::newRow("one off across 0") << 3 << 0 << "3"
                                      << "59" << Mistake::OneMinuteOff;
    // A near minute with a wrong hour is Other.
    QTest::newRow("one off, wrong hour too") << 3 << 40 << "5"
                                             << "41" << Mistake::Other;
    // An hour typed on the 24-hour clock is not taken as the right hour.
    QTest::newRow("24-hour answer") << 3 << 40 << "15"
                                    << "40" << Mistake::Other;
  }

  void reading() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, typedHour);
    QFETCH(QString, typedMinute);
    QFETCH(Mistake, kind);
    QCOMPARE(exercise::readingMistake(ClockTime{hour, minute}, typedHour, typedMinute), kind);
  }

  // Rows for settingMistake: the target time against where the pupil left the hands, both as
  // ClockTime.
  void setting_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("setHour");
    QTest::addColumn<int>("setMinute");
    QTest::addColumn<Mistake>("kind");

    QTest::newRow("right") << 3 << 40 << 3 << 40 << Mistake::None;
    // Hands set to hour 0 match a target of 12.
    QTest::newRow("right, twelve as 0") << 12 << 15 << 0 << 15 << Mistake::None;
    QTest::newRow("swapped 3:40 as 8:15") << 3 << 40 << 8 << 15 << Mistake::HandsSwapped;
    // At 12:20 the minute 20 lies on the numeral 4, so swapping puts the hour hand on 4 and the
    // minute hand on the 12, minute 0.
    QTest::newRow("swapped at twelve") << 12 << 20 << 4 << 0 << Mistake::HandsSwapped;
    QTest::newRow("swapped at o'clock") << 5 << 0 << 12 << 25 << Mistake::HandsSwapped;

    // The minute hand put on a numeral named by the target minute's digits; numeral n is minute 5n
    // mod 60, so 40's 4 → 20, 5 → 25, 12 → 0, 10 → 50 and the 1 of 10 → 5.
    QTest::newRow("minute on the numeral of 40") << 3 << 40 << 3 << 20 << Mistake::MinuteOnNumeral;
    QTest::newRow("minute on the numeral 5") << 3 << 5 << 3 << 25 << Mistake::MinuteOnNumeral;
    QTest::newRow("minute on the numeral 12") << 3 << 12 << 3 << 0 << Mistake::MinuteOnNumeral;
    QTest::newRow("minute on the numeral 10") << 3 << 10 << 3 << 50 << Mistake::MinuteOnNumeral;
    QTest::newRow("minute on the 1 of 10") << 3 << 10 << 3 << 5 << Mistake::MinuteOnNumeral;
    // A target minute of 0 names no numeral, so setting 30 is Other.
    QTest::newRow("no numeral for 0") << 3 << 0 << 3 << 30 << Mistake::Other;

    // From minute 30 on, the hour hand left on the hour just passed, wrapping 1 to 12; an hour too
    // far on is Other.
    QTest::newRow("hour left on the hour 2:50 as 1:50")
        << 2 << 50 << 1 << 50 << Mistake::HourLeftOnHour;
    QTest::newRow("hour left at minute 30") << 2 << 30 << 1 << 30 << Mistake::HourLeftOnHour;
    QTest::newRow("not left at minute 29") << 2 << 29 << 1 << 29 << Mistake::Other;
    QTest::newRow("hour left wraps 1 to 12") << 1 << 45 << 12 << 45 << Mistake::HourLeftOnHour;
    QTest::newRow("hour one on is not left") << 2 << 50 << 3 << 50 << Mistake::Other;

    QTest::newRow("five off") << 3 << 40 << 3 << 35 << Mistake::FiveMinutesOff;
    QTest::newRow("five off across 0") << 3 << 2 << 3 << 57 << Mistake::FiveMinutesOff;
    QTest::newRow("one off") << 3 << 40 << 3 << 41 << Mistake::OneMinuteOff;
    // 59 and 0 are one apart across the top of the dial.
    QTest::newRow("one off across 0, twelve") << 12 << 59 << 12 << 0 << Mistake::OneMinuteOff;
    QTest::newRow("other") << 3 << 40 << 6 << 10 << Mistake::Other;
  }

  void setting() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, setHour);
    QFETCH(int, setMinute);
    QFETCH(Mistake, kind);
    QCOMPARE(exercise::settingMistake(ClockTime{hour, minute}, ClockTime{setHour, setMinute}),
             kind);
  }

  // The names are what the records and the export hold: each kind its own, a right answer none.
  void names() {
    QVERIFY(exercise::mistakeName(Mistake::None).isEmpty());
    QCOMPARE(exercise::mistakeName(Mistake::HandsSwapped), QStringLiteral("長短針弄反"));
    QSet<QString> seen;
    // The kinds from NoAnswer to Other are taken as consecutive enum values; each must have a
    // non-empty name unlike any before it, and a failing name is printed as the message.
    for (int k = int(Mistake::NoAnswer); k <= int(Mistake::Other); ++k) {
      const QString name = exercise::mistakeName(Mistake(k));
      QVERIFY2(!name.isEmpty() && !seen.contains(name), qPrintable(name));
      seen << name;
    }
  }
};

// No application object is built; these checks need none.
QTEST_APPLESS_MAIN(MistakesTest)
#include "tst_mistakes.moc"
