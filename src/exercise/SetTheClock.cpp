/*
 * Poses and checks set-the-clock questions. startTime picks where the hands begin, and poseSetting
 * puts them there and shows the target in locked boxes. checkSetting compares the hands with the
 * target and, after a wrong answer, moves the hands to it. markHands then shows the marks and arms
 * the pause, as in reading.
 */
#include "exercise/SetTheClock.h"

#include <vector>

#include "exercise/Exercise.h"

namespace exercise {

void askToRead(PracticeControls &controls) {
  controls.setQuestionText(readingQuestionText);
  controls.setCheckButtonVisible(false);
}

void askToSet(PracticeControls &controls) {
  controls.setQuestionText(settingQuestionText);
  controls.setCheckButtonVisible(true);
}

ClockTime startTime(const ClockTime &target, Level level, RandomSource &random) {
  std::vector<int> minutes;
  for (int minute : levelMinutes(level)) {
    if (minute != target.minute) minutes.push_back(minute);
  }
  if (minutes.empty()) minutes = levelMinutes(level);  // o'clock at a whole hour: the minute stays
  // The eleven other hours, numbered from the one after the target's.
  constexpr int otherHours = 11;
  const int perHour = static_cast<int>(minutes.size());
  const int index = random.below(otherHours * perHour);
  // index / perHour runs 0..10, so the hours start one after the target and never reach it: target
  // 11 with offset 0 gives (11 + 0) % 12 + 1 = 12, and with offset 10 gives 10.
  const int hour = (target.hour + index / perHour) % 12 + 1;
  return {hour, minutes[static_cast<size_t>(index % perHour)]};
}

void poseSetting(ClockState &state, PracticeControls &controls, const ClockTime &target,
                 const ClockTime &start) {
  // The boxes show the target: the pupil reads them and never types into them.
  resetAnswers(state, controls, Lock::Locked);
  state.Hr = start.hour;
  state.Mn = start.minute;
  controls.setAnswerText(AnswerBox::Hour, hourText(target.hour));
  controls.setAnswerText(AnswerBox::Minute, QString::number(target.minute));
  askToSet(controls);
  controls.focusFace();
  showNewQuestion(controls);
}

Verdict checkSetting(ClockState &state, PracticeControls &controls, const ClockTime &target) {
  Verdict verdict;
  verdict.hourText = hourText(target.hour);
  verdict.minuteText = QString::number(target.minute);
  // Both sides are hour text, so the state's hour goes through HrStr before the comparison.
  verdict.hourRight = HrStr(state) == verdict.hourText;
  verdict.minuteRight = state.Mn == target.minute;
  if (!verdict.bothRight()) {
    // The hands move before markHands runs, so the numerals it shows and the redraw show the right
    // clock.
    state.Hr = target.hour;
    state.Mn = target.minute;
    controls.requestRedraw();
  }
  markHands(state, controls, verdict, WrongBoxes::Kept);
  return verdict;
}

}  // namespace exercise
