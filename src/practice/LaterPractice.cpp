/*
 * Runs the "what time is it after (or before) a duration" practice: pose() draws a question for
 * the level, puts the hands on its start and fills the panel, and check() judges the hands and the
 * chosen part of the day against the answer, marks them and builds the Checked that is counted,
 * kept, said and glided. question_ and checked_ carry one question from pose() to check() and
 * hintAsked(), which do nothing until a question is posed. The time line shows the way from the
 * earlier moment to the later one, as a hint before the check or after a wrong answer.
 */
#include "practice/LaterPractice.h"

#include "exercise/ElapsedMistakes.h"
#include "exercise/Exercise.h"
#include "exercise/SetTheClock.h"
#include "practice/ElapsedPanel.h"
#include "practice/ElapsedPractice.h"
#include "speech/ElapsedWords.h"

namespace practice {

namespace {

// at() throws std::out_of_range for an index outside allElapsedLevels, so c.level must be one of
// the indices of levels().
exercise::ElapsedLevel levelOf(int index) {
  return exercise::allElapsedLevels.at(static_cast<size_t>(index));
}

// The dynamic_cast gives null when the view has no panel for this practice, or when that panel is
// not an ElapsedPanel.
ElapsedPanel *panelOf(Context &c) {
  return dynamic_cast<ElapsedPanel *>(c.controls.panel(records::Practice::Later));
}

// Hours come before minutes and a zero part is left out: 85 gives "1 小時 25 分鐘", 120 gives "2 小時",
// 45 gives "45 分鐘", and 0 gives an empty string.
QString durationWritten(int minutes) {
  QStringList parts;
  if (minutes >= 60) parts << QStringLiteral("%1 小時").arg(minutes / 60);
  if (minutes % 60 != 0) parts << QStringLiteral("%1 分鐘").arg(minutes % 60);
  return parts.join(QLatin1Char(' '));
}

}  // namespace

// An earlier question puts the duration first and ends with 以前; a later one puts 再過 before the
// duration.
QString whatTimeQuestionText(const exercise::WhatTimeQuestion &question) {
  const QString duration = durationWritten(question.minutes);
  return question.earlier ? duration + QStringLiteral("以前是幾點幾分？")
                          : QStringLiteral("再過 ") + duration + QStringLiteral("是幾點幾分？");
}

QStringList LaterPractice::levels() const {
  QStringList names;
  for (exercise::ElapsedLevel level : exercise::allElapsedLevels)
    names << exercise::elapsedLevelName(level);
  return names;
}

void LaterPractice::enter(Context &c) {
  showClockBoxes(c.controls);
  c.controls.showPanel(records::Practice::Later);
}

// Forgetting the question makes questionWords() say nothing and check() and hintAsked() do nothing
// until the next pose().
void LaterPractice::leave(Context &c) {
  line_.hide(panelOf(c));
  question_.reset();
}

// The hands start at the start: the pupil turns them on (or back) from there.
void LaterPractice::pose(Context &c) {
  const exercise::ElapsedLevel level = levelOf(c.level);
  question_ = exercise::drawWhatTime(level, c.random);
  // Clearing the flag opens the new question to one check.
  checked_ = false;
  ElapsedPanel *panel = panelOf(c);
  line_.hide(panel);
  exercise::resetAnswers(c.state, c.controls, exercise::Lock::Locked);
  const ClockTime start = question_->start.clock();
  // The hands start on the start time, so check() can tell when the pupil has not turned them yet.
  c.state.Hr = start.hour;
  c.state.Mn = start.minute;
  c.controls.setAnswerText(AnswerBox::Hour, QString());
  c.controls.setAnswerText(AnswerBox::Minute, QString());
  c.controls.setQuestionText(QStringLiteral("請撥出答案"));
  c.controls.setCheckButtonVisible(true);
  c.controls.focusFace();
  exercise::showNewQuestion(c.controls);
  if (panel) {
    panel->showStart(start, QStringLiteral("開始"), exercise::momentText(question_->start, level));
    panel->showEndCaption(whatTimeQuestionText(*question_));
    panel->offerParts(exercise::showsPartOfDay(level));
    panel->offerTimeLine(true);
  }
}

speech::Words LaterPractice::questionWords(const Context &c) const {
  if (!question_) return {};
  return speech::whatTimeQuestion(spokenTime(question_->start, levelOf(c.level), false),
                                  question_->minutes, question_->earlier);
}

std::optional<Checked> LaterPractice::check(Context &c, CheckAsked asked, QChar key) {
  // From an answer box only Enter (carriage return, 13) asks for a check; the face's Enter and the
  // check button go on whatever the key.
  if (asked == CheckAsked::AnswerBoxKey && key != QChar(13)) return std::nullopt;
  if (!question_ || checked_) return std::nullopt;
  // Hands still at the start are never the answer: a check then charges an untouched question.
  const ClockTime hands = shownTime(c.state);
  if (hands.sameClock(question_->start.clock())) return std::nullopt;
  const exercise::ElapsedLevel level = levelOf(c.level);
  ElapsedPanel *panel = panelOf(c);
  // A part of the day is judged only when the level asks for one and the panel exists to choose
  // it; otherwise none is passed.
  const std::optional<exercise::PartOfDay> chosen =
      panel && exercise::showsPartOfDay(level) ? panel->chosenPart() : std::nullopt;
  const exercise::WhatTimeJudgement judged =
      exercise::judgeWhatTime(*question_, level, hands, chosen);
  // Set before marking, so that a second check of this question returns nothing at the guard
  // above.
  checked_ = true;
  const exercise::Moment answer = question_->answer();
  const ClockTime target = answer.clock();
  exercise::Verdict verdict;
  verdict.hourRight = judged.hourRight;
  verdict.minuteRight = judged.minuteRight;
  verdict.hourText = hourText(target.hour);
  verdict.minuteText = QString::number(target.minute);
  const bool handsRight = judged.hourRight && judged.minuteRight;
  // Wrong hands are put on the right time at once; glideFrom and glideTo below let the glide show
  // the way from the pupil's setting.
  if (!handsRight) {
    c.state.Hr = target.hour;
    c.state.Mn = target.minute;
    c.controls.requestRedraw();
  }
  const bool partAsked = exercise::showsPartOfDay(level);
  // The last argument is true when no part of the day is asked or the chosen part is right.
  exercise::markHands(c.state, c.controls, verdict, exercise::WrongBoxes::Kept,
                      !partAsked || judged.partRight);
  if (panel && partAsked)
    panel->markPart(judged.partRight,
                    exercise::partOf(exercise::DayTime{answer.hour24(), answer.minute()}));

  Checked result;
  result.hourRight = judged.hourRight;
  result.minuteRight = judged.minuteRight;
  if (partAsked) {
    result.otherRight = judged.partRight;
    result.kept.partRight = judged.partRight;
  }
  result.kept.asked = question_->start.clock();
  result.kept.answerHour = QString::number(hands.hour);
  result.kept.answerMinute = QString::number(hands.minute);
  // Only a wrong answer is kept with a mistake name, so a right one keeps an empty mistake.
  if (!result.bothRight()) result.kept.mistake = exercise::elapsedMistakeName(judged.mistake);
  result.kept.questionText = exercise::whatTimeCsv(*question_, level);
  result.kept.answerText = exercise::whatTimeAnswerCsv(hands, chosen);
  if (!handsRight) {
    result.glideFrom = hands;
    result.glideTo = target;
  }
  // The flag is true when the answer falls on a later day than the start, as 23:30 with 45 minutes
  // later gives 00:15.
  result.words = speech::whatTimeAnswer(
      question_->minutes, question_->earlier,
      spokenTime(answer, level, answer.day() > question_->start.day()), result.bothRight());
  // The way from the start, shown (the glide turns the hands).
  if (!result.bothRight()) {
    // The line always runs forward in time: for an earlier question from 3:00, 1 hour 25 minutes
    // before, it runs from the answer 1:35 to the start 3:00.
    const exercise::Moment from = question_->earlier ? answer : question_->start;
    const exercise::Moment to = question_->earlier ? question_->start : answer;
    line_.show(c, panel, from, to, level, false, false);
  }
  return result;
}

// Before the check the jumps are drawn, but the end's time is the pupil's to find.
void LaterPractice::hintAsked(Context &c) {
  // The hint is drawn once, and only before the check.
  if (!question_ || checked_ || line_.shown()) return;
  const exercise::Moment answer = question_->answer();
  const exercise::Moment from = question_->earlier ? answer : question_->start;
  const exercise::Moment to = question_->earlier ? question_->start : answer;
  // The unknown end is the answer's: the line's start for an earlier question, its end for a later
  // one.
  line_.show(c, panelOf(c), from, to, levelOf(c.level), false, true,
             question_->earlier ? TimeLineShow::Unknown::Start : TimeLineShow::Unknown::End);
}

}  // namespace practice
