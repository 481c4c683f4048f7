/*
 * Drives the clock-reading exercise through the controls: it opens a question, checks the two
 * typed boxes when Enter is pressed, and marks, corrects and hints using the numerals of the face.
 * A question opens through openQuestion, openQuestionAt, resetAnswers and showNewQuestion. An
 * Enter reaches checkReading, which locks the boxes and passes its verdict to markHands, which
 * arms the timer for the next question. Each box takes the colour of its hand, and the numerals
 * shown for a wrong box or a hint are coloured the same way.
 */
#include "exercise/Exercise.h"

#include "exercise/Spoken.h"

namespace exercise {

namespace {

void setLock(ExerciseControls &controls, Lock lock) {
  controls.setAnswersLocked(lock == Lock::Locked);
}

void showNumerals(ExerciseControls &controls, NumeralGroup group) {
  controls.setNumeralsVisible(group, true);
}
void hideNumerals(ExerciseControls &controls, NumeralGroup group) {
  controls.setNumeralsVisible(group, false);
}

// Shows the hint button of the box that has the focus, and hides the other's.
void showHintButtonOf(ExerciseControls &controls, AnswerBox box) {
  // There are exactly two boxes, so the other box is whichever one this is not.
  const AnswerBox other = box == AnswerBox::Hour ? AnswerBox::Minute : AnswerBox::Hour;
  controls.setHintButtonVisible(box, true);
  controls.setHintButtonVisible(other, false);
}

void markOne(ExerciseControls &controls, AnswerBox box, bool right, const QString &rightText) {
  // The mark carries a spoken announcement built from whether the box is right and from the right
  // text.
  controls.setMark(box, right ? Mark::Right : Mark::Wrong,
                   spoken::markAnnouncement(box, right, rightText));
}

void correctBox(ExerciseControls &controls, AnswerBox box, const QString &rightText) {
  // A corrected box shows the right text in yellow on red, replacing what was typed.
  controls.setAnswerTextColour(box, colors::clYellow);
  controls.setAnswerBackground(box, colors::clRed);
  controls.setAnswerText(box, rightText);
}

}  // namespace

void setFirstTime(ClockState &state, RandomSource &random) {
  // An hour from 1 to 12, using one draw.
  state.Hr = random.below(12) + 1;
  state.Mn = 60;  // drawn as minute 0
}

void resetAnswers(const ClockState &state, ExerciseControls &controls, Lock lock) {
  setLock(controls, lock);
  controls.setAnswerBackground(AnswerBox::Minute, colors::clWhite);
  controls.setAnswerBackground(AnswerBox::Hour, colors::clWhite);
  // Each box's text takes its hand's colour, which also undoes the yellow of a corrected box.
  controls.setAnswerTextColour(AnswerBox::Hour, state.HrArmColor);
  controls.setAnswerTextColour(AnswerBox::Minute, state.MnArmColor);
  controls.clearMark(AnswerBox::Hour);
  controls.clearMark(AnswerBox::Minute);
}

void showNewQuestion(ExerciseControls &controls) {
  hideNumerals(controls, NumeralGroup::Hour);
  hideNumerals(controls, NumeralGroup::Minute);
  controls.requestRedraw();
}

void openQuestion(ClockState &state, ExerciseControls &controls, RandomSource &random,
                  Level level) {
  // Outside RandomMode no time is passed, and the state's Hr and Mn stay as they are.
  openQuestionAt(
      state, controls,
      state.RandomMode ? std::optional<ClockTime>(drawTime(level, random)) : std::nullopt);
}

void openQuestionAt(ClockState &state, ExerciseControls &controls,
                    const std::optional<ClockTime> &time) {
  // The boxes are unlocked first, so the Enter for the new question can be checked.
  resetAnswers(state, controls, Lock::Unlocked);
  if (time) {
    state.Hr = time->hour;
    state.Mn = time->minute;
  }
  controls.setAnswerText(AnswerBox::Hour, QString());
  controls.setAnswerText(AnswerBox::Minute, QString());
  // Focus goes to the hour box, so the hour is typed first.
  controls.focusAnswer(AnswerBox::Hour);
  showNewQuestion(controls);
}

std::optional<bool> checkAnswer(ClockState &state, ExerciseControls &controls, QChar key) {
  if (const std::optional<Verdict> verdict = checkReading(state, controls, key))
    return verdict->bothRight();
  return std::nullopt;
}

std::optional<Verdict> checkReading(ClockState &state, ExerciseControls &controls, QChar key) {
  // Nothing happens when the boxes are locked, the key is not Enter (character 13) or either box
  // is empty, so a repeated Enter after a check is ignored.
  if (controls.answersLocked() || key != QChar(13) ||
      controls.answerText(AnswerBox::Hour).isEmpty() ||
      controls.answerText(AnswerBox::Minute).isEmpty()) {
    return std::nullopt;
  }
  // The boxes are locked before marking, so each question is checked once until openQuestionAt
  // unlocks them.
  setLock(controls, Lock::Locked);

  // Texts are compared exactly: "05" is not "5", and twelve o'clock is "12", not "0".
  Verdict verdict;
  verdict.hourText = HrStr(state);
  verdict.minuteText = MnStr(state);
  verdict.hourRight = controls.answerText(AnswerBox::Hour) == verdict.hourText;
  verdict.minuteRight = controls.answerText(AnswerBox::Minute) == verdict.minuteText;
  // A reading always overwrites its wrong boxes with the right text.
  markHands(state, controls, verdict, WrongBoxes::Corrected);
  return verdict;
}

void markHands(const ClockState &state, ExerciseControls &controls, const Verdict &verdict,
               WrongBoxes wrongBoxes, bool otherMarksRight) {
  markOne(controls, AnswerBox::Hour, verdict.hourRight, verdict.hourText);
  markOne(controls, AnswerBox::Minute, verdict.minuteRight, verdict.minuteText);
  const bool correct = wrongBoxes == WrongBoxes::Corrected;
  // The minute comes first: a wrong hour then hides the minute numerals again, so with both
  // wrong only the hour numerals stay.
  if (!verdict.minuteRight) {
    showWrongMinuteNumerals(state, controls);
    if (correct) {
      correctBox(controls, AnswerBox::Minute, verdict.minuteText);
      // The minute box is repainted at once.
      controls.repaintAnswer(AnswerBox::Minute);
    }
  }
  if (!verdict.hourRight) {
    showWrongHourNumerals(state, controls);
    // Painted with the rest of the window after the handler returns.
    if (correct) correctBox(controls, AnswerBox::Hour, verdict.hourText);
  }
  // The shorter delay needs both boxes right, and also whatever further marks the caller reports
  // through otherMarksRight; otherwise the delay for a wrong answer is armed.
  controls.armNextQuestion(verdict.bothRight() && otherMarksRight ? nextQuestionAfterRightMs
                                                                  : nextQuestionAfterWrongMs);
}

void showWrongMinuteNumerals(const ClockState &state, ExerciseControls &controls) {
  controls.colourNumerals(NumeralGroup::Minute, state.MnArmColor);
  showNumerals(controls, NumeralGroup::Minute);
}

void showWrongHourNumerals(const ClockState &state, ExerciseControls &controls) {
  controls.colourNumerals(NumeralGroup::Hour, state.HrArmColor);
  // Hiding the minute numerals here is what leaves only the hour numerals when both boxes are
  // wrong.
  hideNumerals(controls, NumeralGroup::Minute);
  showNumerals(controls, NumeralGroup::Hour);
}

void enterHourBox(ExerciseControls &controls) {
  // Entering a box hides the other group's numerals and moves the hint button to this box.
  hideNumerals(controls, NumeralGroup::Minute);
  showHintButtonOf(controls, AnswerBox::Hour);
}

void enterMinuteBox(ExerciseControls &controls) {
  hideNumerals(controls, NumeralGroup::Hour);
  showHintButtonOf(controls, AnswerBox::Minute);
}

void hourHint(const ClockState &state, ExerciseControls &controls) {
  // A hint moves focus to its box and shows that group of numerals in its hand's colour.
  controls.focusAnswer(AnswerBox::Hour);
  controls.colourNumerals(NumeralGroup::Hour, state.HrArmColor);
  showNumerals(controls, NumeralGroup::Hour);
}

void minuteHint(const ClockState &state, ExerciseControls &controls) {
  controls.focusAnswer(AnswerBox::Minute);
  controls.colourNumerals(NumeralGroup::Minute, state.MnArmColor);
  showNumerals(controls, NumeralGroup::Minute);
}

}  // namespace exercise
