/*
 * Collects what happens while one question is open, and turns it into an answer record when the
 * answer is checked. questionPosed must come first: it clears the previous notes and arms
 * frameShown to take the first frame time. Hints, hand moves and marks then accumulate until
 * record copies them, together with the kept answer, into a record.
 */
#include "practice/AnswerNotes.h"

#include <QUuid>

namespace practice {

void AnswerNotes::questionPosed(const QString &level) {
  *this = AnswerNotes();
  level_ = level;
  framePending_ = true;
}

void AnswerNotes::frameShown(qint64 ms) {
  // Only the first frame after a question is posed is noted; later frames change nothing.
  if (!framePending_) return;
  framePending_ = false;
  firstFrameMs_ = ms;
}

void AnswerNotes::hintShown(AnswerBox box) {
  (box == AnswerBox::Hour ? hourHint_ : minuteHint_) = true;
}

void AnswerNotes::handsMoved() {
  handsMoved_ = true;
}

void AnswerNotes::markSeen(AnswerBox box, bool right) {
  (box == AnswerBox::Hour ? hourMark_ : minuteMark_) = right;
}

records::AnswerRecord AnswerNotes::record(const QString &pupil, records::Practice practice,
                                          const KeptAnswer &answer, qint64 checkedMs,
                                          const QDateTime &at) const {
  records::AnswerRecord r;
  r.id = QUuid::createUuid();
  r.pupil = pupil;
  r.answeredAt = at;
  r.practice = practice;
  r.level = level_;
  // Hours 0 and 12 both record as 12, and 13 records as 1.
  r.askedHour = answer.asked.hour % 12 == 0 ? 12 : answer.asked.hour % 12;
  r.askedMinute = answer.asked.minute;
  r.answerHour = answer.answerHour;
  r.answerMinute = answer.answerMinute;
  // A hand with no mark seen counts as wrong.
  r.hourRight = hourMark_.value_or(false);
  r.minuteRight = minuteMark_.value_or(false);
  // A check before any frame (which the window does not allow) counts as no time at all.
  r.seconds =
      firstFrameMs_ && checkedMs > *firstFrameMs_ ? (checkedMs - *firstFrameMs_) / 1000.0 : 0.0;
  r.hourHintShown = hourHint_;
  r.minuteHintShown = minuteHint_;
  // Moving the hands is the answer itself when setting the clock.
  r.movedHands = answer.readsTheFace && handsMoved_;
  r.mistake = answer.mistake;
  r.questionText = answer.questionText;
  r.answerText = answer.answerText;
  r.partRight = answer.partRight;
  return r;
}

}  // namespace practice
