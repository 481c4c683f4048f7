#include "practice/AnswerNotes.h"

#include <QUuid>

#include "exercise/Mistakes.h"

namespace exercise {

void AnswerNotes::questionPosed(Level level) {
  *this = AnswerNotes();
  level_ = level;
  framePending_ = true;
}

void AnswerNotes::frameShown(qint64 ms) {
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

records::AnswerRecord AnswerNotes::record(const QString &pupil, const QuestionAtCheck &question,
                                          qint64 checkedMs, const QDateTime &at) const {
  records::AnswerRecord r;
  r.id = QUuid::createUuid();
  r.pupil = pupil;
  r.answeredAt = at;
  const bool reading = question.practice == Practice::Reading;
  r.practice = reading ? records::Practice::Reading : records::Practice::Setting;
  r.level = levelName(level_);
  r.askedHour = question.asked.hour % 12 == 0 ? 12 : question.asked.hour % 12;
  r.askedMinute = question.asked.minute;
  if (reading) {
    r.answerHour = question.typedHour;
    r.answerMinute = question.typedMinute;
  } else {
    r.answerHour = QString::number(question.set.hour % 12 == 0 ? 12 : question.set.hour % 12);
    r.answerMinute = QString::number(question.set.minute);
  }
  r.hourRight = hourMark_.value_or(false);
  r.minuteRight = minuteMark_.value_or(false);
  // A check before any frame (which the window does not allow) counts as no time at all.
  r.seconds =
      firstFrameMs_ && checkedMs > *firstFrameMs_ ? (checkedMs - *firstFrameMs_) / 1000.0 : 0.0;
  r.hourHintShown = hourHint_;
  r.minuteHintShown = minuteHint_;
  // Moving the hands is the answer itself when setting the clock.
  r.movedHands = reading && handsMoved_;
  const Mistake mistake =
      r.hourRight && r.minuteRight
          ? Mistake::None
          : (reading ? readingMistake(question.asked, question.typedHour, question.typedMinute)
                     : settingMistake(question.asked, question.set));
  r.mistake = mistakeName(mistake);
  return r;
}

}  // namespace exercise
