#include "practice/SettingPractice.h"

#include "exercise/Exercise.h"
#include "exercise/Levels.h"
#include "exercise/Mistakes.h"
#include "exercise/SetTheClock.h"

namespace practice {

namespace {
exercise::Level levelOf(const Context &c) {
  return clockLevel(c.level);
}
speech::HalfPast halfPastOf(const Context &c) {
  return speech::halfPastFor(exercise::levelStep(levelOf(c)));
}
QString hourOf(const ClockTime &t) {
  return QString::number(t.hour % 12 == 0 ? 12 : t.hour % 12);
}
}  // namespace

KeptAnswer keptSetting(const ClockTime &target, const ClockTime &hands, bool bothRight) {
  KeptAnswer kept;
  kept.asked = target;
  kept.answerHour = hourOf(hands);
  kept.answerMinute = QString::number(hands.minute);
  if (!bothRight) kept.mistake = exercise::mistakeName(exercise::settingMistake(target, hands));
  return kept;
}

void SettingPractice::enter(Context &c) {
  showClockBoxes(c.controls);
  c.controls.showPanel(std::nullopt);
}

void SettingPractice::leave(Context &) {
  // A later return to this practice takes a new target.
  target_.reset();
  checked_ = false;
}

void SettingPractice::pose(Context &c) {
  if (c.state.RandomMode) {
    target_ = exercise::drawTime(levelOf(c), c.random);
  } else if (!target_) {
    target_ = shownTime(c.state);
  }
  start_ = exercise::startTime(*target_, levelOf(c), c.random);
  exercise::poseSetting(c.state, c.controls, *target_, start_);
  checked_ = false;
}

speech::Words SettingPractice::questionWords(const Context &c) const {
  if (!target_) return {};
  return speech::setTheClockQuestion(target_->hour, target_->minute, halfPastOf(c));
}

// Listening only, the target is heard, not read: its boxes stay empty.
void SettingPractice::showListening(Context &c, bool listeningOnly) {
  if (!target_) return;
  c.controls.setAnswerText(AnswerBox::Hour, listeningOnly ? QString() : hourText(target_->hour));
  c.controls.setAnswerText(AnswerBox::Minute,
                           listeningOnly ? QString() : QString::number(target_->minute));
}

// Checked once, and only after the pupil has moved the hands: hands still where the question put
// them are never the target, so a check then could only charge the pupil with a question not yet
// seen (an Enter meant for the reading question before it).
std::optional<Checked> SettingPractice::check(Context &c, CheckAsked asked, QChar key) {
  if (asked == CheckAsked::AnswerBoxKey && key != QChar(13)) return std::nullopt;
  if (!target_ || checked_ || shownTime(c.state).sameClock(start_)) return std::nullopt;
  checked_ = true;
  const ClockTime hands = shownTime(c.state);
  const exercise::Verdict verdict = exercise::checkSetting(c.state, c.controls, *target_);

  Checked result;
  result.hourRight = verdict.hourRight;
  result.minuteRight = verdict.minuteRight;
  result.kept = keptSetting(*target_, hands, verdict.bothRight());
  if (!verdict.bothRight()) {
    result.glideFrom = hands;
    result.glideTo = ClockTime{c.state.Hr, c.state.Mn};
  }
  result.words =
      speech::settingChecked(hands.hour, hands.minute, verdict.bothRight(), halfPastOf(c));
  return result;
}

}  // namespace practice
