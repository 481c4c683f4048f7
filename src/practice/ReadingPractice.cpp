/*
 * Poses a clock time on the face and checks the hour and minute the pupil types, keeping the
 * question and the boxes as typed for the records. The practice has no question state of its own:
 * the shown time lives in `c.state`, and `exercise::checkReading` decides when a key ends an
 * answer. `check` reads the face and both boxes before that call and reads the face again
 * afterwards, so the kept answer holds the pupil's typing while the spoken words use the time
 * shown after the check.
 */
#include "practice/ReadingPractice.h"

#include "exercise/Exercise.h"
#include "exercise/Levels.h"
#include "exercise/Mistakes.h"
#include "exercise/SetTheClock.h"

namespace practice {

namespace {
exercise::Level levelOf(const Context &c) {
  return clockLevel(c.level);
}
}  // namespace

// The mistake is named only for a wrong answer, so a right answer is kept with `mistake` left as
// default-constructed.
KeptAnswer keptReading(const ClockTime &shown, const QString &typedHour, const QString &typedMinute,
                       bool bothRight) {
  KeptAnswer kept;
  kept.asked = shown;
  kept.answerHour = typedHour;
  kept.answerMinute = typedMinute;
  kept.readsTheFace = true;
  if (!bothRight) {
    kept.mistake = exercise::mistakeName(exercise::readingMistake(shown, typedHour, typedMinute));
  }
  return kept;
}

// True while the boxes are unlocked and at least one of them holds text; two empty boxes do not
// count as answering.
bool ReadingPractice::answering(const Context &c) const {
  return !c.controls.answersLocked() && (!c.controls.answerText(AnswerBox::Hour).isEmpty() ||
                                         !c.controls.answerText(AnswerBox::Minute).isEmpty());
}

void ReadingPractice::enter(Context &c) {
  showClockBoxes(c.controls);
  exercise::askToRead(c.controls);
  c.controls.showPanel(std::nullopt);
}

void ReadingPractice::pose(Context &c) {
  exercise::openQuestion(c.state, c.controls, c.random, levelOf(c));
}

// Only keys typed in an answer box are checked here. No verdict from `checkReading` means the key
// did not end an answer, so nothing is counted.
std::optional<Checked> ReadingPractice::check(Context &c, CheckAsked asked, QChar key) {
  if (asked != CheckAsked::AnswerBoxKey) return std::nullopt;
  // The boxes as typed: a wrong box is corrected by the check.
  const ClockTime shown = shownTime(c.state);
  const QString typedHour = c.controls.answerText(AnswerBox::Hour);
  const QString typedMinute = c.controls.answerText(AnswerBox::Minute);
  const std::optional<exercise::Verdict> verdict = exercise::checkReading(c.state, c.controls, key);
  if (!verdict) return std::nullopt;

  Checked checked;
  checked.hourRight = verdict->hourRight;
  checked.minuteRight = verdict->minuteRight;
  checked.kept = keptReading(shown, typedHour, typedMinute, verdict->bothRight());
  const ClockTime now = shownTime(c.state);
  checked.words = speech::readingChecked(now.hour, now.minute, verdict->bothRight(),
                                         speech::halfPastFor(exercise::levelStep(levelOf(c))));
  return checked;
}

}  // namespace practice
