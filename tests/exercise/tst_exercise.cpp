// The exercise rules on plain fields: the answer check, opening a question, entering a box and
// the numeral hints. The window's own part (real keys, focus moves, timers) is in tests/window.
#include <QSet>
#include <QTest>

#include "FakeControls.h"
#include "exercise/Exercise.h"

namespace {

constexpr int hourBox = 0, minuteBox = 1;
constexpr TColor hourHand = colors::clBlue, minuteHand = colors::clRed;
// A colour no rule sets: numerals that keep it were not recoloured.
constexpr TColor stray = 0x123456;

ClockState stateAt(int hr, int mn) {
  ClockState s;
  s.Hr = hr;
  s.Mn = mn;
  s.HrArmColor = hourHand;
  s.MnArmColor = minuteHand;
  return s;
}

const QChar enter(13);

}  // namespace

class ExerciseTest : public QObject {
  Q_OBJECT

 private slots:
  void check_data() {
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<QString>("typedHour");
    QTest::addColumn<QString>("typedMinute");
    QTest::addColumn<bool>("hourHint");      // the hour numerals were shown by the hint
    QTest::addColumn<QString>("rightHour");  // "" when the typed hour is right
    QTest::addColumn<QString>("rightMinute");
    QTest::addColumn<bool>("hourNumerals");
    QTest::addColumn<bool>("minuteNumerals");

    // clang-format off
    QTest::newRow("both right") << 4 << 20 << "4" << "20" << false << "" << "" << false << false;
    QTest::newRow("both right after an hour hint")
        << 4 << 20 << "4" << "20" << true << "" << "" << true << false;
    QTest::newRow("both wrong") << 4 << 20 << "5" << "21" << false << "4" << "20" << true << false;
    QTest::newRow("both wrong after an hour hint")
        << 4 << 20 << "3" << "19" << true << "4" << "20" << true << false;
    QTest::newRow("hour alone wrong") << 4 << 20 << "5" << "20" << false << "4" << "" << true << false;
    QTest::newRow("minute alone wrong")
        << 4 << 20 << "4" << "21" << false << "" << "20" << false << true;
    QTest::newRow("minute alone wrong after an hour hint")
        << 4 << 20 << "4" << "21" << true << "" << "20" << true << true;
    QTest::newRow("minute 05") << 4 << 5 << "4" << "05" << false << "" << "5" << false << true;
    QTest::newRow("minute 5") << 4 << 5 << "4" << "5" << false << "" << "" << false << false;
    QTest::newRow("hour 01") << 1 << 30 << "01" << "30" << false << "1" << "" << true << false;
    QTest::newRow("minute 0") << 4 << 0 << "4" << "0" << false << "" << "" << false << false;
    QTest::newRow("minute 00") << 4 << 0 << "4" << "00" << false << "" << "0" << false << true;
    QTest::newRow("twelve o'clock") << 12 << 15 << "12" << "15" << false << "" << "" << false << false;
    QTest::newRow("twelve o'clock kept as hour 0")
        << 0 << 15 << "12" << "15" << false << "" << "" << false << false;
    QTest::newRow("twelve o'clock typed 0")
        << 12 << 15 << "0" << "15" << false << "12" << "" << true << false;
    QTest::newRow("hour 16 for 4") << 4 << 20 << "16" << "20" << false << "4" << "" << true << false;
    QTest::newRow("hour 11, minute 59")
        << 11 << 59 << "11" << "59" << false << "" << "" << false << false;
    // clang-format on
  }

  // Enter checks both answers: marks, corrections in yellow on red, the numerals of the wrong
  // answer in its hand's colour, the lock, and the next question after 500 or 2150 ms.
  void check() {
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(QString, typedHour);
    QFETCH(QString, typedMinute);
    QFETCH(bool, hourHint);
    QFETCH(QString, rightHour);
    QFETCH(QString, rightMinute);
    QFETCH(bool, hourNumerals);
    QFETCH(bool, minuteNumerals);
    const bool hourRight = rightHour.isEmpty();
    const bool minuteRight = rightMinute.isEmpty();

    ClockState state = stateAt(hr, mn);
    FakeControls c;
    c.text = {typedHour, typedMinute};
    c.numeralsShown = {hourHint, false};
    c.numeralColour = {stray, stray};

    QVERIFY(exercise::checkAnswer(state, c, enter));

    QVERIFY(c.locked);
    QCOMPARE(c.mark[hourBox], hourRight ? Mark::Right : Mark::Wrong);
    QCOMPARE(c.mark[minuteBox], minuteRight ? Mark::Right : Mark::Wrong);
    // The words for a wrong mark name the right answer, as the corrected box shows it.
    QCOMPARE(c.markWords[hourBox], hourRight ? QString::fromUtf8("時：答對")
                                             : QString::fromUtf8("時：答錯，正確是 ") + rightHour);
    QCOMPARE(c.markWords[minuteBox], minuteRight
                                         ? QString::fromUtf8("分：答對")
                                         : QString::fromUtf8("分：答錯，正確是 ") + rightMinute);
    QCOMPARE(c.text[hourBox], hourRight ? typedHour : rightHour);
    QCOMPARE(c.text[minuteBox], minuteRight ? typedMinute : rightMinute);
    QCOMPARE(c.textColour[hourBox], hourRight ? hourHand : colors::clYellow);
    QCOMPARE(c.background[hourBox], hourRight ? colors::clWhite : colors::clRed);
    QCOMPARE(c.textColour[minuteBox], minuteRight ? minuteHand : colors::clYellow);
    QCOMPARE(c.background[minuteBox], minuteRight ? colors::clWhite : colors::clRed);
    // The corrected minute box is painted at once.
    QCOMPARE(c.repaints[minuteBox], minuteRight ? 0 : 1);

    QCOMPARE(c.numeralsShown[hourBox], hourNumerals);
    QCOMPARE(c.numeralsShown[minuteBox], minuteNumerals);
    QCOMPARE(c.numeralColour[hourBox], hourRight ? stray : hourHand);
    QCOMPARE(c.numeralColour[minuteBox], minuteRight ? stray : minuteHand);

    QCOMPARE(c.armedMs, hourRight && minuteRight ? 500 : 2150);
    QCOMPARE(c.armCalls, 1);
    QCOMPARE(c.focusCalls, 0);  // the focus stays where Enter was pressed
    QCOMPARE(state.Hr, hr % 12);
    QCOMPARE(state.Mn, mn);
  }

  // Only Enter (character 13) checks, only with both boxes filled, and only once.
  void noCheck_data() {
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("locked");
    QTest::newRow("hour empty") << ""
                                << "20" << enter << false;
    QTest::newRow("minute empty") << "4"
                                  << "" << enter << false;
    QTest::newRow("both empty") << ""
                                << "" << enter << false;
    QTest::newRow("a digit") << "4"
                             << "20" << QChar('4') << false;
    QTest::newRow("line feed") << "4"
                               << "20" << QChar(10) << false;
    QTest::newRow("no character") << "4"
                                  << "20" << QChar() << false;
    QTest::newRow("locked") << "5"
                            << "21" << enter << true;
  }

  void noCheck() {
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QChar, key);
    QFETCH(bool, locked);
    ClockState state = stateAt(4, 20);
    FakeControls c;
    c.text = {hour, minute};
    c.locked = locked;

    QVERIFY(!exercise::checkAnswer(state, c, key));
    QCOMPARE(c.text[hourBox], hour);
    QCOMPARE(c.text[minuteBox], minute);
    QCOMPARE(c.locked, locked);
    QVERIFY(!c.mark[hourBox] && !c.mark[minuteBox]);
    QCOMPARE(c.textColour[hourBox], hourHand);
    QCOMPARE(c.background[hourBox], colors::clWhite);
    QVERIFY(!c.numeralsShown[hourBox] && !c.numeralsShown[minuteBox]);
    QVERIFY(!c.armedMs);

    // Once the missing text is there (or the lock is gone), Enter checks.
    if (hour.isEmpty()) c.text[hourBox] = QStringLiteral("4");
    if (minute.isEmpty()) c.text[minuteBox] = QStringLiteral("20");
    c.locked = false;
    QVERIFY(exercise::checkAnswer(state, c, enter));
  }

  // A second Enter on a marked answer changes nothing: the corrected texts stay.
  void checkedOnce() {
    ClockState state = stateAt(4, 20);
    FakeControls c;
    c.text = {QStringLiteral("5"), QStringLiteral("21")};
    QVERIFY(exercise::checkAnswer(state, c, enter));
    QCOMPARE(c.text[hourBox], QStringLiteral("4"));
    QCOMPARE(c.text[minuteBox], QStringLiteral("20"));  // now right, but locked
    QVERIFY(!exercise::checkAnswer(state, c, enter));
    QCOMPARE(c.mark[hourBox], Mark::Wrong);
    QCOMPARE(c.mark[minuteBox], Mark::Wrong);
    QCOMPARE(c.armCalls, 1);
  }

  // Opening the next question clears what the check showed and focuses the hour box; in
  // automatic mode it poses a new time, hour drawn before minute, else it keeps the time.
  void openQuestion_data() {
    QTest::addColumn<bool>("randomMode");
    QTest::addColumn<bool>("focusInMinute");
    QTest::newRow("automatic, focus in the minute box") << true << true;
    QTest::newRow("automatic, focus in the hour box") << true << false;
    QTest::newRow("mode off") << false << true;
  }

  void openQuestion() {
    QFETCH(bool, randomMode);
    QFETCH(bool, focusInMinute);
    ClockState state = stateAt(4, 20);
    state.RandomMode = randomMode;
    state.HrArmColor = colors::clAqua;
    FakeControls c;
    c.text = {QStringLiteral("5"), QStringLiteral("21")};
    QVERIFY(exercise::checkAnswer(state, c, enter));
    if (focusInMinute) c.focusAnswer(AnswerBox::Minute);
    c.numeralsShown = {true, true};
    const int armCalls = c.armCalls;

    RandomSource random, expected;
    random.seed(41);
    expected.seed(41);
    exercise::openQuestion(state, c, random);

    QVERIFY(!c.locked);
    for (int b : {hourBox, minuteBox}) {
      QVERIFY(c.text[b].isEmpty());
      QCOMPARE(c.background[b], colors::clWhite);
      QVERIFY(!c.mark[b]);
      QVERIFY(!c.numeralsShown[b]);
    }
    QCOMPARE(c.textColour[hourBox], colors::clAqua);
    QCOMPARE(c.textColour[minuteBox], minuteHand);
    QCOMPARE(c.focus, AnswerBox::Hour);
    QVERIFY(c.hintButton[hourBox] && !c.hintButton[minuteBox]);
    QCOMPARE(c.redrawRequests, 1);
    QCOMPARE(c.armCalls, armCalls);  // the next question is not armed again
    if (randomMode) {
      QCOMPARE(state.Hr, expected.below(12) + 1);
      QCOMPARE(state.Mn, expected.below(60));
    } else {
      QCOMPARE(state.Hr, 4);
      QCOMPARE(state.Mn, 20);
    }
    QCOMPARE(random.below(1000), expected.below(1000));  // no other draw taken
  }

  // Hours 1 to 12 and minutes 0 to 59, every one of them.
  void randomTimes() {
    ClockState state = stateAt(4, 20);
    state.RandomMode = true;
    FakeControls c;
    RandomSource random;
    random.seed(2024);
    QSet<int> hours, minutes;
    for (int i = 0; i < 4000; ++i) {
      exercise::openQuestion(state, c, random);
      QVERIFY2(state.Hr >= 1 && state.Hr <= 12, qPrintable(QString::number(state.Hr)));
      QVERIFY2(state.Mn >= 0 && state.Mn <= 59, qPrintable(QString::number(state.Mn)));
      hours << state.Hr;
      minutes << state.Mn;
    }
    QCOMPARE(hours.size(), 12);
    QCOMPARE(minutes.size(), 60);
  }

  // Before the first question: a random hour 1..12 and the minute hand at 12 (minute 60).
  void firstTime() {
    RandomSource random, expected;
    random.seed(7);
    expected.seed(7);
    QSet<int> hours;
    for (int i = 0; i < 500; ++i) {
      ClockState state = stateAt(0, 0);
      exercise::setFirstTime(state, random);
      QCOMPARE(state.Hr, expected.below(12) + 1);
      QCOMPARE(state.Mn, 60);
      hours << state.Hr;
    }
    QCOMPARE(hours.size(), 12);
  }

  // Entering a box and the hint buttons: which groups show and in which colour, which hint
  // button shows, where the focus ends.
  void hints_data() {
    QTest::addColumn<int>("focusBefore");  // 0 hour box, 1 minute box, -1 elsewhere
    QTest::addColumn<bool>("hourBefore");
    QTest::addColumn<bool>("minuteBefore");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("hourAfter");
    QTest::addColumn<bool>("minuteAfter");
    QTest::addColumn<bool>("hourRecoloured");
    QTest::addColumn<bool>("minuteRecoloured");
    QTest::addColumn<int>("focusAfter");
    QTest::addColumn<bool>("hourButton");

    // clang-format off
    QTest::newRow("enter hour box")
        << 1 << true << true << "enter hour" << true << false << false << false << 0 << true;
    QTest::newRow("enter minute box")
        << 0 << true << true << "enter minute" << false << true << false << false << 1 << false;
    QTest::newRow("hour hint")
        << 0 << false << true << "hour hint" << true << true << true << false << 0 << true;
    QTest::newRow("hour hint again")
        << 0 << true << false << "hour hint" << true << false << true << false << 0 << true;
    QTest::newRow("hour hint from the minute box")
        << 1 << false << true << "hour hint" << true << false << true << false << 0 << true;
    QTest::newRow("hour hint with the focus elsewhere")
        << -1 << false << true << "hour hint" << true << false << true << false << 0 << true;
    QTest::newRow("minute hint")
        << 1 << true << false << "minute hint" << true << true << false << true << 1 << false;
    QTest::newRow("minute hint from the hour box")
        << 0 << true << false << "minute hint" << false << true << false << true << 1 << false;
    QTest::newRow("minute hint with the focus elsewhere")
        << -1 << true << false << "minute hint" << false << true << false << true << 1 << false;
    // clang-format on
  }

  void hints() {
    QFETCH(int, focusBefore);
    QFETCH(bool, hourBefore);
    QFETCH(bool, minuteBefore);
    QFETCH(QString, event);
    QFETCH(bool, hourAfter);
    QFETCH(bool, minuteAfter);
    QFETCH(bool, hourRecoloured);
    QFETCH(bool, minuteRecoloured);
    QFETCH(int, focusAfter);
    QFETCH(bool, hourButton);

    const ClockState state = stateAt(4, 20);
    FakeControls c;
    if (focusBefore < 0) {
      c.focus.reset();
    } else {
      c.focus = focusBefore == 0 ? AnswerBox::Hour : AnswerBox::Minute;
    }
    c.hintButton = {focusBefore != 1, focusBefore == 1};  // as the last box entered left them
    c.numeralsShown = {hourBefore, minuteBefore};
    c.numeralColour = {stray, stray};

    if (event == QLatin1String("enter hour")) exercise::enterHourBox(c);
    if (event == QLatin1String("enter minute")) exercise::enterMinuteBox(c);
    if (event == QLatin1String("hour hint")) exercise::hourHint(state, c);
    if (event == QLatin1String("minute hint")) exercise::minuteHint(state, c);

    QCOMPARE(c.numeralsShown[hourBox], hourAfter);
    QCOMPARE(c.numeralsShown[minuteBox], minuteAfter);
    QCOMPARE(c.numeralColour[hourBox], hourRecoloured ? hourHand : stray);
    QCOMPARE(c.numeralColour[minuteBox], minuteRecoloured ? minuteHand : stray);
    // Entering a box is itself what a focus move runs, so only the hints move the focus.
    const int focusNow = !c.focus ? -1 : (*c.focus == AnswerBox::Hour ? 0 : 1);
    QCOMPARE(focusNow, event.endsWith(QLatin1String("hint")) ? focusAfter : focusBefore);
    QCOMPARE(c.hintButton[hourBox], hourButton);
    QCOMPARE(c.hintButton[minuteBox], !hourButton);
    QVERIFY(!c.armedMs);
    QCOMPARE(c.redrawRequests, 0);
  }
};

QTEST_GUILESS_MAIN(ExerciseTest)
#include "tst_exercise.moc"
