#include "exercise/SetTheClock.h"

#include "exercise/Exercise.h"
#include "exercise/Spoken.h"

namespace exercise {

QString hourText(const ClockTime &time) {
  const int v = time.hour % 12;
  return v == 0 ? QStringLiteral("12") : QString::number(v);
}

ClockTime shownTime(const ClockState &state) {
  const int hour = state.Hr % 12;
  return {hour == 0 ? 12 : hour, state.Mn % 60};
}

ClockTime startTime(const ClockTime &target, Level level, RandomSource &random) {
  // The level's times numbered hour by hour; the target's number, if it is one of them, is
  // skipped, so one draw gives every other time with the same chance.
  const std::vector<int> minutes = levelMinutes(level);
  const int perHour = static_cast<int>(minutes.size());
  int targetIndex = -1;
  for (int i = 0; i < perHour; ++i) {
    if (minutes[static_cast<size_t>(i)] == target.minute) {
      targetIndex = (target.hour + 11) % 12 * perHour + i;
    }
  }
  const int count = 12 * perHour - (targetIndex < 0 ? 0 : 1);
  int index = random.below(count);
  if (targetIndex >= 0 && index >= targetIndex) ++index;
  return {index / perHour + 1, minutes[static_cast<size_t>(index % perHour)]};
}

void openSettingQuestion(ClockState &state, PracticeControls &controls, SettingQuestion &question,
                         Level level, RandomSource &random) {
  if (!question.active) {
    // A practice switched on anew forgets its old target.
    question = SettingQuestion();
    question.active = true;
  }
  // The boxes show the target: the pupil reads them and never types into them.
  resetAnswers(state, controls, true);
  if (state.RandomMode) {
    question.target = drawTime(level, random);
  } else if (!question.hasTarget) {
    question.target = shownTime(state);
  }
  question.hasTarget = true;
  const ClockTime start = startTime(question.target, level, random);
  state.Hr = start.hour;
  state.Mn = start.minute;
  controls.setAnswerText(AnswerBox::Hour, hourText(question.target));
  controls.setAnswerText(AnswerBox::Minute, QString::number(question.target.minute));
  controls.setQuestionText(settingQuestionText);
  controls.setCheckButtonVisible(true);
  controls.focusFace();
  controls.setNumeralsVisible(NumeralGroup::Hour, false);
  controls.setNumeralsVisible(NumeralGroup::Minute, false);
  controls.requestRedraw();
  question.open = true;
}

std::optional<bool> checkSetting(ClockState &state, PracticeControls &controls,
                                 SettingQuestion &question) {
  if (!question.active || !question.open) return std::nullopt;
  question.open = false;

  const QString targetHour = hourText(question.target);
  const QString targetMinute = QString::number(question.target.minute);
  const bool hourRight = HrStr(state) == targetHour;
  const bool minuteRight = state.Mn == question.target.minute;
  controls.setMark(AnswerBox::Hour, hourRight ? Mark::Right : Mark::Wrong,
                   spoken::markAnnouncement(AnswerBox::Hour, hourRight, targetHour));
  controls.setMark(AnswerBox::Minute, minuteRight ? Mark::Right : Mark::Wrong,
                   spoken::markAnnouncement(AnswerBox::Minute, minuteRight, targetMinute));
  if (!minuteRight) showWrongMinuteNumerals(state, controls);
  if (!hourRight) showWrongHourNumerals(state, controls);
  const bool right = hourRight && minuteRight;
  if (!right) {
    state.Hr = question.target.hour;
    state.Mn = question.target.minute;
    controls.requestRedraw();
  }
  controls.armNextQuestion(right ? nextQuestionAfterRightMs : nextQuestionAfterWrongMs);
  return right;
}

}  // namespace exercise
