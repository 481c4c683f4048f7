/*
 * Turns a question of time passing into a practice on the shared clock state and controls. pose
 * draws a question at the level the context's index picks, opens the big face at the end time and
 * fills the panel with the start face and captions. questionWords, check and hintAsked all need
 * that question and do nothing without it. check accepts one Enter per question, judges the two
 * typed boxes, marks them, and builds what is kept and said. After a wrong answer, or on the hint,
 * the time line shows the way from start to end.
 */
#include "practice/ElapsedPractice.h"

#include "exercise/ElapsedMistakes.h"
#include "exercise/Exercise.h"
#include "practice/ElapsedPanel.h"
#include "speech/ElapsedWords.h"

namespace practice {

namespace {

// The index counts into allElapsedLevels in the same order that levels() lists their names, so a
// level index and its name always match.
exercise::ElapsedLevel levelOf(int index) {
  return exercise::allElapsedLevels.at(static_cast<size_t>(index));
}

// dynamic_cast gives null when the panel for this kind is not an ElapsedPanel; pose checks for
// that, and the line show is handed the pointer as it is.
ElapsedPanel *panelOf(Context &c, records::Practice kind) {
  return dynamic_cast<ElapsedPanel *>(c.controls.panel(kind));
}

}  // namespace

// How a time of these practices is said: with its part of the day where the level shows it.
speech::SpokenTime spokenTime(exercise::Moment moment, exercise::ElapsedLevel level,
                              bool nextDay) {
  speech::SpokenTime t;
  t.hour24 = moment.hour24();
  t.minute = moment.minute();
  // The part word is taken from the 24-hour time, so 15:40 gets the afternoon's word; at levels
  // that hide the part of the day it stays unset.
  if (exercise::showsPartOfDay(level))
    t.dayWord = exercise::partName(exercise::partOf(exercise::DayTime{t.hour24, t.minute}));
  t.nextDay = nextDay;
  return t;
}

QStringList ElapsedPractice::levels() const {
  QStringList names;
  for (exercise::ElapsedLevel level : exercise::allElapsedLevels)
    names << exercise::elapsedLevelName(level);
  return names;
}

bool ElapsedPractice::answering(const Context &c) const {
  // The pupil counts as answering once either box has text, and only while the boxes are still
  // open.
  return !c.controls.answersLocked() && (!c.controls.answerText(AnswerBox::Hour).isEmpty() ||
                                         !c.controls.answerText(AnswerBox::Minute).isEmpty());
}

void ElapsedPractice::enter(Context &c) {
  showClockBoxes(c.controls);
  c.controls.showPanel(records::Practice::Elapsed);
  c.controls.setQuestionText(howLongQuestionText);
  c.controls.setCheckButtonVisible(false);
  c.controls.setAnswerUnits(QStringLiteral("小時"), QStringLiteral("分鐘"));
  // Hours run 0 to 23 and minutes 0 to 59, so an answer of a whole day or more cannot be typed.
  c.controls.setAnswerRange(AnswerBox::Hour, 0, 23, true);
  c.controls.setAnswerRange(AnswerBox::Minute, 0, 59, true);
}

void ElapsedPractice::leave(Context &c) {
  // With the question forgotten, questionWords returns nothing and check and hintAsked stop at
  // once.
  line_.hide(panelOf(c, kind()));
  question_.reset();
}

void ElapsedPractice::pose(Context &c) {
  const exercise::ElapsedLevel level = levelOf(c.level);
  question_ = exercise::drawHowLong(level, c.random);
  // Cleared for each new question, so its answer can be checked once.
  checked_ = false;
  ElapsedPanel *panel = panelOf(c, kind());
  line_.hide(panel);
  // The big face shows the end time; only the start appears small in the panel.
  exercise::openQuestionAt(c.state, c.controls, question_->end.clock());
  if (panel) {
    panel->showStart(question_->start.clock(), QStringLiteral("從"),
                     exercise::momentText(question_->start, level));
    panel->showEndCaption(QStringLiteral("到 ") + exercise::momentText(question_->end, level));
    panel->offerParts(false);
    panel->offerTimeLine(true);
  }
}

speech::Words ElapsedPractice::questionWords(const Context &c) const {
  if (!question_) return {};
  const exercise::ElapsedLevel level = levelOf(c.level);
  return speech::howLongQuestion(
      spokenTime(question_->start, level, false),
      spokenTime(question_->end, level, question_->end.day() > question_->start.day()));
}

std::optional<Checked> ElapsedPractice::check(Context &c, CheckAsked asked, QChar key) {
  // Only Enter (code 13) in an answer box counts, once per question, with both boxes filled and
  // still open.
  if (asked != CheckAsked::AnswerBoxKey || !question_ || checked_) return std::nullopt;
  if (c.controls.answersLocked() || key != QChar(13) ||
      c.controls.answerText(AnswerBox::Hour).isEmpty() ||
      c.controls.answerText(AnswerBox::Minute).isEmpty())
    return std::nullopt;
  const QString typedHour = c.controls.answerText(AnswerBox::Hour);
  const QString typedMinute = c.controls.answerText(AnswerBox::Minute);
  const exercise::HowLongJudgement judged =
      exercise::judgeHowLong(*question_, typedHour, typedMinute);
  // Marking it checked and locking the boxes first makes a repeated Enter return nothing.
  checked_ = true;
  c.controls.setAnswersLocked(true);
  const int minutes = question_->minutes();
  exercise::Verdict verdict;
  verdict.hourRight = judged.hourRight;
  verdict.minuteRight = judged.minuteRight;
  // The correction is the true span split into hours and minutes: 135 minutes gives "2" and "15".
  verdict.hourText = QString::number(minutes / 60);
  verdict.minuteText = QString::number(minutes % 60);
  exercise::markHands(c.state, c.controls, verdict, exercise::WrongBoxes::Corrected);

  const exercise::ElapsedLevel level = levelOf(c.level);
  Checked result;
  result.hourRight = judged.hourRight;
  result.minuteRight = judged.minuteRight;
  result.kept.asked = question_->start.clock();
  result.kept.answerHour = typedHour;
  result.kept.answerMinute = typedMinute;
  // A mistake name is kept only when at least one box is wrong.
  if (!verdict.bothRight()) result.kept.mistake = exercise::elapsedMistakeName(judged.mistake);
  result.kept.questionText = exercise::howLongCsv(*question_, level);
  result.kept.answerText = exercise::howLongAnswerCsv(typedHour, typedMinute);
  result.words = speech::howLongAnswer(minutes, verdict.bothRight());
  // The way from the start to the end, jump by jump, the end's hands turning along.
  if (!verdict.bothRight()) {
    line_.show(c, panelOf(c, kind()), question_->start, question_->end, level, true, true);
  }
  return result;
}

void ElapsedPractice::hintAsked(Context &c) {
  // A hint does nothing while no question is posed or when the line already shows.
  if (!question_ || line_.shown()) return;
  line_.show(c, panelOf(c, kind()), question_->start, question_->end, levelOf(c.level), true,
             true);
}

}  // namespace practice
