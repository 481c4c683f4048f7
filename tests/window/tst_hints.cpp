// The numeral hints: what each event does to the two numeral groups and the two hint buttons,
// driven through the window with real clicks, keys and focus moves.
#include <QApplication>
#include <QPushButton>

#include "FormFixture.h"

namespace {

// Where the focus stands before the event.
enum class Start { HourBox, MinuteBox, CheckBoxFromHour, CheckBoxFromMinute };

enum class Event {
  ClickHourBox,
  ClickMinuteBox,
  Tab,
  BackTab,
  HourHint,
  MinuteHint,
  CheckMinuteWrong,
  CheckHourWrong,
  CheckBothWrong,
  NextQuestion,
  PickHourColour,
  PickMinuteColour,
};

// A colour no hand takes: numerals that keep it were not recoloured.
constexpr TColor stray = 0x123456;

// Sets every numeral of both groups to one colour. Painted with the stray colour before the event,
// a group still in the stray colour afterwards was left alone, and a group in its hand's colour
// was recoloured by the event.
void paintNumerals(TForm71 &form, TColor colour) {
  for (NumeralGroup group : {NumeralGroup::Hour, NumeralGroup::Minute}) {
    for (QLabel *label : fixture::numerals(form, group)) look::setFontColour(label, colour);
  }
}

// Left click at the widget's centre; used for the boxes and the hint buttons.
void click(QWidget *w) {
  QTest::mouseClick(w, Qt::LeftButton);
}

// Sends the press and the release as two separate calls; used for the swatches.
void press(QWidget *w) {
  QTest::mousePress(w, Qt::LeftButton);
  QTest::mouseRelease(w, Qt::LeftButton);
}

// Types an answer to the question 4:20 and presses Enter where the focus is.
void check(TForm71 &form, const QString &hour, const QString &minute) {
  // The typed text is added to what the boxes hold, so the boxes must be empty, as a freshly posed
  // question leaves them. Enter goes to whichever widget has the focus at that moment, so a row's
  // start decides which box marks the answer, as the two minute-wrong rows show.
  QTest::keyClicks(fixture::ansHour(form), hour);
  QTest::keyClicks(fixture::ansMinute(form), minute);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

}  // namespace

// Declared so that QTest::addColumn and QFETCH can carry these enums in data rows.
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Event)

class HintsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row: where the focus is and which groups show, one event, then what shows, which
  // groups took their hand's colour, and which hint button is visible.
  void netEffect_data() {
    // Each row below must stream its values in exactly this column order, or QFETCH reads the
    // wrong ones.
    QTest::addColumn<Start>("start");
    QTest::addColumn<bool>("hourBefore");
    QTest::addColumn<bool>("minuteBefore");
    QTest::addColumn<Event>("event");
    QTest::addColumn<bool>("hourAfter");
    QTest::addColumn<bool>("minuteAfter");
    QTest::addColumn<bool>("hourRecoloured");
    QTest::addColumn<bool>("minuteRecoloured");
    QTest::addColumn<bool>("hourButton");
    QTest::addColumn<bool>("minuteButton");

    // clang-format off
    QTest::newRow("click into hour box")
        << Start::MinuteBox << true << true << Event::ClickHourBox
        << true << false << false << false << true << false;
    // Entering the hour box by Shift+Tab hides the minute numerals, as a click does.
    QTest::newRow("back-tab into hour box")
        << Start::MinuteBox << false << true << Event::BackTab
        << false << false << false << false << true << false;
    // The check box was reached from the minute box, so the minute hint button shows until the
    // hour box is clicked; then that button gives way to the hour one.
    QTest::newRow("click into hour box from check box")
        << Start::CheckBoxFromMinute << false << true << Event::ClickHourBox
        << false << false << false << false << true << false;
    QTest::newRow("click into minute box")
        << Start::HourBox << true << true << Event::ClickMinuteBox
        << false << true << false << false << false << true;
    QTest::newRow("tab into minute box")
        << Start::HourBox << true << false << Event::Tab
        << false << false << false << false << false << true;
    QTest::newRow("click into minute box from check box")
        << Start::CheckBoxFromHour << true << false << Event::ClickMinuteBox
        << false << false << false << false << false << true;
    // Leaving the minute box forward onto its own hint button keeps the minute numerals and that
    // button.
    QTest::newRow("tab onto the minute hint button")
        << Start::MinuteBox << false << true << Event::Tab
        << false << true << false << false << false << true;
    // Leaving the hour box backwards changes nothing: both groups stay and the hour hint button
    // stays.
    QTest::newRow("back-tab onto the check box")
        << Start::HourBox << true << true << Event::BackTab
        << true << true << false << false << true << false;
    QTest::newRow("back-tab from check box onto the hour hint button")
        << Start::CheckBoxFromHour << true << true << Event::BackTab
        << true << true << false << false << true << false;
    // The hint shows its own group in the hand's colour and hides the other group, which was shown
    // before.
    QTest::newRow("hour hint")
        << Start::HourBox << false << true << Event::HourHint
        << true << false << true << false << true << false;
    QTest::newRow("hour hint with the focus on the check box")
        << Start::CheckBoxFromHour << false << true << Event::HourHint
        << true << false << true << false << true << false;
    QTest::newRow("minute hint")
        << Start::MinuteBox << true << false << Event::MinuteHint
        << false << true << false << true << false << true;
    QTest::newRow("minute hint with the focus on the check box")
        << Start::CheckBoxFromMinute << true << false << Event::MinuteHint
        << false << true << false << true << false << true;
    // With Enter in the hour box and the minute wrong, the minute group appears recoloured and the
    // hour group stays shown; the hour hint button stays.
    QTest::newRow("check, minute alone wrong, hour numerals shown")
        << Start::HourBox << true << false << Event::CheckMinuteWrong
        << true << true << false << true << true << false;
    QTest::newRow("check, minute alone wrong, Enter in minute box")
        << Start::MinuteBox << false << false << Event::CheckMinuteWrong
        << false << true << false << true << false << true;
    // With the hour wrong and Enter in the minute box, the hour group appears recoloured while the
    // shown minute group is hidden.
    QTest::newRow("check, hour alone wrong")
        << Start::MinuteBox << false << true << Event::CheckHourWrong
        << true << false << true << false << false << true;
    // Both parts wrong: both groups are recoloured, but only the hour group is shown.
    QTest::newRow("check, both wrong")
        << Start::HourBox << false << false << Event::CheckBothWrong
        << true << false << true << true << true << false;
    // Whatever the start, the next question hides both groups and leaves the hour hint button
    // showing.
    QTest::newRow("next question, focus in minute box")
        << Start::MinuteBox << true << true << Event::NextQuestion
        << false << false << false << false << true << false;
    QTest::newRow("next question, focus on check box")
        << Start::CheckBoxFromMinute << true << true << Event::NextQuestion
        << false << false << false << false << true << false;
    QTest::newRow("next question, focus already in hour box")
        << Start::HourBox << true << true << Event::NextQuestion
        << false << false << false << false << true << false;
    // A palette pick recolours its hand's group whether it is shown or hidden, and changes no
    // visibility.
    QTest::newRow("hour palette, numerals shown")
        << Start::HourBox << true << true << Event::PickHourColour
        << true << true << true << false << true << false;
    QTest::newRow("hour palette, numerals hidden")
        << Start::MinuteBox << false << false << Event::PickHourColour
        << false << false << true << false << false << true;
    QTest::newRow("minute palette, numerals shown")
        << Start::MinuteBox << false << true << Event::PickMinuteColour
        << false << true << false << true << false << true;
    QTest::newRow("minute palette, numerals hidden")
        << Start::HourBox << false << false << Event::PickMinuteColour
        << false << false << false << true << true << false;
    // clang-format on
  }

  // Moves the focus to the row's start, checks it got there, sets which groups show, paints them
  // stray, applies the one event, then compares the result.
  void netEffect() {
    QFETCH(Start, start);
    QFETCH(bool, hourBefore);
    QFETCH(bool, minuteBefore);
    QFETCH(Event, event);
    QFETCH(bool, hourAfter);
    QFETCH(bool, minuteAfter);
    QFETCH(bool, hourRecoloured);
    QFETCH(bool, minuteRecoloured);
    QFETCH(bool, hourButton);
    QFETCH(bool, minuteButton);

    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    // The check events' answers 4:21, 5:20 and 5:21 are each wrong against this question.
    fixture::poseQuestion(form, 4, 20);
    // Start::HourBox needs no move because opening leaves the focus here.
    QVERIFY(fixture::ansHour(form)->hasFocus());

    switch (start) {
      case Start::HourBox:
        break;
      case Start::MinuteBox:
        click(fixture::ansMinute(form));
        break;
      // At most 20 back-tabs; if the check box is never reached, the focus comparison below fails.
      case Start::CheckBoxFromHour:
        // Back from the hour box over the swatches and the face, which follow the check box in
        // the tab chain, without entering the minute box.
        for (int i = 0; i < 20 && QApplication::focusWidget() != fixture::cbRandomMode(form); ++i) {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        }
        break;
      // Click the minute box so it is the last box entered, then Tab over its hint button to the
      // check box.
      case Start::CheckBoxFromMinute:
        click(fixture::ansMinute(form));
        QTest::keyClick(fixture::ansMinute(form), Qt::Key_Tab);
        QTest::keyClick(fixture::btnMinuteHint(form), Qt::Key_Tab);
        break;
    }
    // The last box entered decides which hint button is visible, even while the check box holds
    // the focus.
    const bool fromHour = start == Start::HourBox || start == Start::CheckBoxFromHour;
    const bool onCheckBox = start == Start::CheckBoxFromHour || start == Start::CheckBoxFromMinute;
    QCOMPARE(QApplication::focusWidget(),
             onCheckBox ? static_cast<QWidget *>(fixture::cbRandomMode(form))
                        : static_cast<QWidget *>(fromHour ? fixture::ansHour(form)
                                                          : fixture::ansMinute(form)));
    QCOMPARE(fixture::btnHourHint(form)->isVisible(), fromHour);
    QCOMPARE(fixture::btnMinuteHint(form)->isVisible(), !fromHour);

    // Visibility is set only after the focus has moved, because entering a box hides the other
    // box's group and would undo a setting made earlier.
    fixture::showNumerals(form, NumeralGroup::Hour, hourBefore);
    fixture::showNumerals(form, NumeralGroup::Minute, minuteBefore);
    paintNumerals(form, stray);

    switch (event) {
      case Event::ClickHourBox:
        click(fixture::ansHour(form));
        break;
      case Event::ClickMinuteBox:
        click(fixture::ansMinute(form));
        break;
      case Event::Tab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
      case Event::BackTab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        break;
      case Event::HourHint:
        // The row's start must have left this button visible; the test stops here instead of
        // clicking a hidden button.
        QVERIFY(fixture::btnHourHint(form)->isVisible());
        click(fixture::btnHourHint(form));
        break;
      case Event::MinuteHint:
        QVERIFY(fixture::btnMinuteHint(form)->isVisible());
        click(fixture::btnMinuteHint(form));
        break;
      case Event::CheckMinuteWrong:
        check(form, "4", "21");
        break;
      case Event::CheckHourWrong:
        check(form, "5", "20");
        break;
      case Event::CheckBothWrong:
        check(form, "5", "21");
        break;
      case Event::NextQuestion:
        // Runs the next-question timer's handler at once instead of waiting for its interval.
        fixture::fire(fixture::practice(form).timNext);
        break;
      case Event::PickHourColour:
        // Hour swatch 3 must give the hour hand clAqua, so the recolour check below compares
        // against a known colour.
        press(fixture::hourSwatch(form, 3));
        QCOMPARE(fixture::practice(form).state().HrArmColor, colors::clAqua);
        break;
      case Event::PickMinuteColour:
        press(fixture::minuteSwatch(form, 3));
        QCOMPARE(fixture::practice(form).state().MnArmColor, colors::clAqua);
        break;
    }

    QVERIFY(fixture::groupShown(form, NumeralGroup::Hour, hourAfter));
    QVERIFY(fixture::groupShown(form, NumeralGroup::Minute, minuteAfter));
    // A recoloured group must carry its hand's current colour; any other group must still hold the
    // stray colour.
    QVERIFY(fixture::groupColoured(
        form, NumeralGroup::Hour,
        hourRecoloured ? fixture::practice(form).state().HrArmColor : stray));
    QVERIFY(fixture::groupColoured(
        form, NumeralGroup::Minute,
        minuteRecoloured ? fixture::practice(form).state().MnArmColor : stray));
    QCOMPARE(fixture::btnHourHint(form)->isVisible(), hourButton);
    QCOMPARE(fixture::btnMinuteHint(form)->isVisible(), minuteButton);
  }

  // Giving a box the focus runs its enter handler before the call returns.
  void enterRunsInsideTheFocusCall() {
    // No events are processed between setFocus and the checks, so the enter handler must have run
    // inside the setFocus call.
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    fixture::showNumerals(form, NumeralGroup::Hour, true);
    // Focusing the minute box hides the shown hour group and swaps the hint buttons.
    fixture::ansMinute(form)->setFocus(Qt::OtherFocusReason);
    QVERIFY(fixture::groupShown(form, NumeralGroup::Hour, false));
    QVERIFY(fixture::btnMinuteHint(form)->isVisible());
    QVERIFY(!fixture::btnHourHint(form)->isVisible());

    // Now the reverse: the minute group shown, then the focus moved to the hour box.
    fixture::showNumerals(form, NumeralGroup::Minute, true);
    fixture::ansHour(form)->setFocus(Qt::OtherFocusReason);
    QVERIFY(fixture::groupShown(form, NumeralGroup::Minute, false));
    QVERIFY(fixture::btnHourHint(form)->isVisible());
    QVERIFY(!fixture::btnMinuteHint(form)->isVisible());
  }

  // The locked boxes of a marked answer still take the focus, and the hints work as before;
  // the next question hides the numerals again.
  void hintsInMarkedAnswer() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    // A right answer marks both parts and locks the boxes read-only.
    check(form, "4", "20");
    QVERIFY(fixture::ansHour(form)->isReadOnly());

    click(fixture::ansMinute(form));
    QVERIFY(fixture::ansMinute(form)->hasFocus());
    QVERIFY(fixture::btnMinuteHint(form)->isVisible());
    QVERIFY(!fixture::btnHourHint(form)->isVisible());
    click(fixture::btnMinuteHint(form));
    QVERIFY(fixture::ansMinute(form)->hasFocus());
    QVERIFY(fixture::groupShown(form, NumeralGroup::Minute, true));
    // The minute group takes the minute hand's colour in a fresh window, which this test expects
    // to be clRed.
    QVERIFY(fixture::groupColoured(form, NumeralGroup::Minute, colors::clRed));

    click(fixture::ansHour(form));
    // The hour hint hides the minute group that the minute hint had shown.
    click(fixture::btnHourHint(form));
    QVERIFY(fixture::groupShown(form, NumeralGroup::Hour, true));
    QVERIFY(fixture::groupShown(form, NumeralGroup::Minute, false));
    QVERIFY(fixture::groupColoured(form, NumeralGroup::Hour, colors::clBlue));

    // The next question hides both groups, even after hints given on a marked answer.
    fixture::fire(fixture::practice(form).timNext);
    QVERIFY(fixture::groupShown(form, NumeralGroup::Hour, false));
    QVERIFY(fixture::groupShown(form, NumeralGroup::Minute, false));
  }

  // Numerals shown after a palette pick take the new colour.
  void hintAfterPalettePick() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    // The hint must use the picked colours, not the hands' opening colours.
    press(fixture::hourSwatch(form, 5));
    press(fixture::minuteSwatch(form, 7));
    click(fixture::btnHourHint(form));
    QVERIFY(fixture::groupShown(form, NumeralGroup::Hour, true));
    QVERIFY(fixture::groupColoured(form, NumeralGroup::Hour, 0x80FF00));
    // The minute hint button only shows while the minute box was the last one entered, so that box
    // is clicked first.
    click(fixture::ansMinute(form));
    click(fixture::btnMinuteHint(form));
    QVERIFY(fixture::groupShown(form, NumeralGroup::Minute, true));
    QVERIFY(fixture::groupColoured(form, NumeralGroup::Minute, 0x4080FF));
  }

  // Switching to another window and back gives the box its focus again without running its
  // enter handler, so the other box's numerals stay.
  void reactivationRunsNoEnterHandler_data() {
    QTest::addColumn<bool>("inHourBox");
    QTest::newRow("hour box, minute numerals shown") << true;
    QTest::newRow("minute box, hour numerals shown") << false;
  }

  void reactivationRunsNoEnterHandler() {
    QFETCH(bool, inHourBox);
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    // Clicking the box makes it the last one entered, so Enter in check marks the answer there.
    QLineEdit *box = inHourBox ? fixture::ansHour(form) : fixture::ansMinute(form);
    click(box);
    if (inHourBox) {
      // The part for the other box is made wrong, so the mark shows the other box's numerals: the
      // minute group from the hour box, the hour group from the minute box.
      check(form, "4", "21");
    } else {
      check(form, "5", "20");
    }
    fixture::practice(form).timNext->setEnabled(false);  // keep the marked answer in view
    QVERIFY(fixture::groupShown(form, NumeralGroup::Hour, !inHourBox));
    QVERIFY(fixture::groupShown(form, NumeralGroup::Minute, inHourBox));

    // The focus comes back to the box; if its enter handler ran, it would hide the other group as
    // a click does, and the checks below would fail.
    QVERIFY(fixture::switchAwayAndBack(form));

    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    QVERIFY(fixture::groupShown(form, NumeralGroup::Hour, !inHourBox));
    QVERIFY(fixture::groupShown(form, NumeralGroup::Minute, inHourBox));
    QCOMPARE(fixture::btnHourHint(form)->isVisible(), inHourBox);
    QCOMPARE(fixture::btnMinuteHint(form)->isVisible(), !inHourBox);
  }
};

// Builds main: it creates the application and runs each private slot of the test class.
QTEST_MAIN(HintsTest)
#include "tst_hints.moc"
