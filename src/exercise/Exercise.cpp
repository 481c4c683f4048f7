#include "exercise/Exercise.h"

#include "exercise/Spoken.h"

namespace exercise {

void setFirstTime(ClockState &state, RandomSource &random) {
  state.Hr = random.below(12) + 1;
  state.Mn = 60;  // drawn as minute 0
}

void resetAnswers(const ClockState &state, ExerciseControls &controls, bool locked) {
  controls.setAnswerLocked(AnswerBox::Hour, locked);
  controls.setAnswerLocked(AnswerBox::Minute, locked);
  controls.setAnswerBackground(AnswerBox::Minute, colors::clWhite);
  controls.setAnswerBackground(AnswerBox::Hour, colors::clWhite);
  controls.setAnswerTextColour(AnswerBox::Hour, state.HrArmColor);
  controls.setAnswerTextColour(AnswerBox::Minute, state.MnArmColor);
  controls.clearMark(AnswerBox::Hour);
  controls.clearMark(AnswerBox::Minute);
}

void openQuestion(ClockState &state, ExerciseControls &controls, RandomSource &random,
                  Level level) {
  resetAnswers(state, controls, false);
  if (state.RandomMode) {
    const ClockTime time = drawTime(level, random);
    state.Hr = time.hour;
    state.Mn = time.minute;
  }
  controls.setAnswerText(AnswerBox::Hour, QString());
  controls.setAnswerText(AnswerBox::Minute, QString());
  controls.focusAnswer(AnswerBox::Hour);
  controls.setNumeralsVisible(NumeralGroup::Hour, false);
  controls.setNumeralsVisible(NumeralGroup::Minute, false);
  controls.requestRedraw();
}

std::optional<bool> checkAnswer(ClockState &state, ExerciseControls &controls, QChar key) {
  if (controls.answersLocked() || key != QChar(13) ||
      controls.answerText(AnswerBox::Hour).isEmpty() ||
      controls.answerText(AnswerBox::Minute).isEmpty()) {
    return std::nullopt;
  }
  controls.setAnswerLocked(AnswerBox::Hour, true);
  controls.setAnswerLocked(AnswerBox::Minute, true);

  // Texts are compared exactly: "05" is not "5", and twelve o'clock is "12", not "0".
  const QString hourText = HrStr(state);
  const bool hourRight = controls.answerText(AnswerBox::Hour) == hourText;
  controls.setMark(AnswerBox::Hour, hourRight ? Mark::Right : Mark::Wrong,
                   spoken::markAnnouncement(AnswerBox::Hour, hourRight, hourText));
  const QString minuteText = MnStr(state);
  const bool minuteRight = controls.answerText(AnswerBox::Minute) == minuteText;
  controls.setMark(AnswerBox::Minute, minuteRight ? Mark::Right : Mark::Wrong,
                   spoken::markAnnouncement(AnswerBox::Minute, minuteRight, minuteText));

  // The minute correction comes first: a wrong hour then hides the minute numerals again, so
  // with both wrong only the hour numerals stay.
  if (!minuteRight) {
    showWrongMinuteNumerals(state, controls);
    controls.setAnswerTextColour(AnswerBox::Minute, colors::clYellow);
    controls.setAnswerBackground(AnswerBox::Minute, colors::clRed);
    controls.setAnswerText(AnswerBox::Minute, MnStr(state));
    controls.repaintAnswer(AnswerBox::Minute);
  }
  if (!hourRight) {
    showWrongHourNumerals(state, controls);
    controls.setAnswerTextColour(AnswerBox::Hour, colors::clYellow);
    controls.setAnswerBackground(AnswerBox::Hour, colors::clRed);
    controls.setAnswerText(AnswerBox::Hour, HrStr(state));
  }
  controls.armNextQuestion(hourRight && minuteRight ? nextQuestionAfterRightMs
                                                    : nextQuestionAfterWrongMs);
  return hourRight && minuteRight;
}

void showWrongMinuteNumerals(const ClockState &state, ExerciseControls &controls) {
  controls.colourNumerals(NumeralGroup::Minute, state.MnArmColor);
  controls.setNumeralsVisible(NumeralGroup::Minute, true);
}

void showWrongHourNumerals(const ClockState &state, ExerciseControls &controls) {
  controls.colourNumerals(NumeralGroup::Hour, state.HrArmColor);
  controls.setNumeralsVisible(NumeralGroup::Minute, false);
  controls.setNumeralsVisible(NumeralGroup::Hour, true);
}

void enterHourBox(ExerciseControls &controls) {
  controls.setNumeralsVisible(NumeralGroup::Minute, false);
  controls.setHintButtonVisible(AnswerBox::Hour, true);
  controls.setHintButtonVisible(AnswerBox::Minute, false);
}

void enterMinuteBox(ExerciseControls &controls) {
  controls.setNumeralsVisible(NumeralGroup::Hour, false);
  controls.setHintButtonVisible(AnswerBox::Minute, true);
  controls.setHintButtonVisible(AnswerBox::Hour, false);
}

void hourHint(const ClockState &state, ExerciseControls &controls) {
  controls.focusAnswer(AnswerBox::Hour);
  controls.colourNumerals(NumeralGroup::Hour, state.HrArmColor);
  controls.setNumeralsVisible(NumeralGroup::Hour, true);
}

void minuteHint(const ClockState &state, ExerciseControls &controls) {
  controls.focusAnswer(AnswerBox::Minute);
  controls.colourNumerals(NumeralGroup::Minute, state.MnArmColor);
  controls.setNumeralsVisible(NumeralGroup::Minute, true);
}

}  // namespace exercise
