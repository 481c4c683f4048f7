/*
 * Poses a time of day: the face shows a clock time, the pupil types hour and minute and picks a
 * part of the day on the `DayPanel`, and Enter checks it once. `pose` either draws a question
 * (random mode) or takes the face's time, keeping the previous question's part where it fits.
 * `check` judges all three answers, locks the boxes, marks the hands and the part, and builds the
 * kept answer and spoken words. `faceDrawn` shows the readout only after a check. The panel may be
 * absent, and each use checks for null.
 */
#include "practice/TimeOfDayPractice.h"

#include "exercise/DayMistakes.h"
#include "exercise/Elapsed.h"
#include "exercise/Exercise.h"
#include "practice/DayPanel.h"
#include "speech/DayWords.h"

namespace practice {

namespace {

exercise::Level levelOf(int index) {
  // `at` throws for an index outside `dayLevels`.
  return exercise::dayLevels.at(static_cast<size_t>(index));
}

DayPanel *panelOf(Context &c) {
  return dynamic_cast<DayPanel *>(c.controls.panel(records::Practice::TimeOfDay));
}

QString faceText(const ClockTime &t) {
  // Only the minute is padded: 6:03, but 6 for the hour.
  return QStringLiteral("%1:%2").arg(t.hour).arg(t.minute, 2, 10, QLatin1Char('0'));
}

// The time of day the face shows, kept in `part` where it can be, else in the part that has
// that hour.
exercise::DayTime dayTimeShown(const ClockTime &face, exercise::PartOfDay part) {
  if (const auto same = exercise::dayTimeOf(part, face)) return *same;
  for (exercise::PartOfDay other : exercise::allParts) {
    if (const auto time = exercise::dayTimeOf(other, face)) return *time;
  }
  // When no part has the face's hour, the hour folds to twelve-hour: 15:00 gives 3:00.
  return exercise::DayTime{face.hour % 12, face.minute};
}

}  // namespace

QStringList TimeOfDayPractice::levels() const {
  QStringList names;
  // Names follow `dayLevels` order, so a level index here matches `levelOf`.
  for (exercise::Level level : exercise::dayLevels) names << exercise::levelName(level);
  return names;
}

bool TimeOfDayPractice::answering(const Context &c) const {
  return !c.controls.answersLocked() && (!c.controls.answerText(AnswerBox::Hour).isEmpty() ||
                                         !c.controls.answerText(AnswerBox::Minute).isEmpty());
}

void TimeOfDayPractice::enter(Context &c) {
  showClockBoxes(c.controls);
  c.controls.setQuestionText(timeOfDayQuestionText);
  c.controls.setCheckButtonVisible(false);
  c.controls.showPanel(records::Practice::TimeOfDay);
}

void TimeOfDayPractice::leave(Context &c) {
  asked_.reset();
  if (DayPanel *panel = panelOf(c)) panel->showReadout(QString());
}

void TimeOfDayPractice::pose(Context &c) {
  if (c.state.RandomMode) {
    asked_ = exercise::drawDayQuestion(levelOf(c.level), c.random);
  } else {
    // Without random mode the last question's part is kept where possible; the first question
    // tries Morning.
    const exercise::PartOfDay part =
        asked_ ? exercise::partOf(*asked_) : exercise::PartOfDay::Morning;
    asked_ = dayTimeShown(shownTime(c.state), part);
  }
  // Reset so each new question can be checked exactly once.
  checked_ = false;
  exercise::openQuestionAt(c.state, c.controls, exercise::faceTime(*asked_));
  if (DayPanel *panel = panelOf(c)) {
    panel->showDay(*asked_);
    panel->showPartWord(QString());
    panel->offerParts(true);
    panel->markPart(std::nullopt, exercise::partOf(*asked_));
    panel->showDigital(std::nullopt);
    panel->offerHourScale(false);
    panel->showReadout(QString());
  }
}

std::optional<Checked> TimeOfDayPractice::check(Context &c, CheckAsked asked, QChar key) {
  // Nothing is checked without a question, or twice for the same one.
  if (asked != CheckAsked::AnswerBoxKey || !asked_ || checked_) return std::nullopt;
  // Only Enter (carriage return) counts, with both boxes filled and unlocked; an empty box leaves
  // the question open.
  if (c.controls.answersLocked() || key != QChar(13) ||
      c.controls.answerText(AnswerBox::Hour).isEmpty() ||
      c.controls.answerText(AnswerBox::Minute).isEmpty())
    return std::nullopt;
  DayPanel *panel = panelOf(c);
  const std::optional<exercise::PartOfDay> chosen =
      panel ? panel->chosenPart() : std::optional<exercise::PartOfDay>();
  const QString typedHour = c.controls.answerText(AnswerBox::Hour);
  const QString typedMinute = c.controls.answerText(AnswerBox::Minute);
  const exercise::DayVerdict judged =
      exercise::judgeTimeOfDay(*asked_, chosen, typedHour, typedMinute);
  const ClockTime face = exercise::faceTime(*asked_);
  // Marked checked and locked before marking, so a further Enter finds the question done.
  checked_ = true;
  c.controls.setAnswersLocked(true);

  exercise::Verdict verdict;
  verdict.hourRight = judged.hourRight;
  verdict.minuteRight = judged.minuteRight;
  // The face's time fills the verdict texts so wrong boxes are corrected to it.
  verdict.hourText = hourText(face.hour);
  verdict.minuteText = QString::number(face.minute);
  exercise::markHands(c.state, c.controls, verdict, exercise::WrongBoxes::Corrected,
                      judged.partRight);
  if (panel) panel->markPart(judged.partRight, exercise::partOf(*asked_));

  Checked result;
  result.hourRight = judged.hourRight;
  result.minuteRight = judged.minuteRight;
  result.otherRight = judged.partRight;
  result.kept.asked = face;
  result.kept.answerHour = typedHour;
  result.kept.answerMinute = typedMinute;
  // The mistake kind is kept whether or not every answer was right.
  result.kept.mistake = judged.kindName();
  result.kept.readsTheFace = true;
  result.kept.partRight = judged.partRight;
  const QString word = exercise::dayWord(*asked_);
  // E.g. the day word, a space and "6:03".
  result.kept.questionText = word + QLatin1Char(' ') + faceText(face);
  // Typed minutes are kept with two digits, as a time is written: 6:03, never 6:3.
  result.kept.answerText = (chosen ? exercise::partName(*chosen) + QLatin1Char(' ') : QString()) +
                           exercise::howLongAnswerCsv(typedHour, typedMinute);
  result.words = speech::dayTimeChecked(word, face.hour, face.minute, judged.allRight(),
                                        speech::halfPastFor(exercise::levelStep(levelOf(c.level))));
  // Redrawn here so the readout appears now that the question is checked.
  faceDrawn(c);
  return result;
}

// The readout shows the time once the question is checked: before, it would give the answer.
void TimeOfDayPractice::faceDrawn(Context &c) {
  DayPanel *panel = panelOf(c);
  if (!panel) return;
  // Cleared as well when the panel does not want a readout, so none stays from an earlier
  // question.
  if (!asked_ || !checked_ || !panel->readoutWanted()) {
    panel->showReadout(QString());
    return;
  }
  panel->showReadout(exercise::dayWord(*asked_) + QLatin1Char(' ') +
                     faceText(exercise::faceTime(*asked_)));
}

}  // namespace practice
