/*
 * A go at a round counts checked and right answers and gathers wrong ones for review, between
 * `begin` and `clear`. `count` ignores checks once the go is finished, and `result` reports totals
 * against the setting's question count.
 */
#include "practice/Round.h"

#include "records/RoundId.h"

namespace practice {

void Round::begin(const teacher::RoundSetting &setting, qint64 startMs) {
  // Clearing first stops counts and review answers of an earlier go from carrying into this one.
  clear();
  setting_ = setting;
  // A fresh uuid beside the setting's id gives each go its own answer id, even for the same
  // setting.
  answerId_ = records::roundAnswerId(setting.id, QUuid::createUuid());
  startMs_ = startMs;
  lastCheckMs_ = startMs;
}

void Round::clear() {
  setting_.reset();
  answerId_.clear();
  checked_ = 0;
  right_ = 0;
  review_.clear();
}

void Round::count(bool right, const KeptAnswer &kept, qint64 checkedMs) {
  if (!running()) return;
  ++checked_;
  lastCheckMs_ = checkedMs;
  if (right) {
    ++right_;
    return;
  }
  QString given = kept.answerText;
  // A free-text answer wins; otherwise the boxes are joined, e.g. hour "3", minute "" gives "3:".
  // Two empty boxes give an empty answer.
  if (given.isEmpty())
    given = kept.answerHour.isEmpty() && kept.answerMinute.isEmpty()
                ? QString()
                : QStringLiteral("%1:%2").arg(kept.answerHour, kept.answerMinute);
  review_.push_back({kept.asked, kept.questionText, given});
}

RoundResult Round::result() const {
  RoundResult r;
  // Without a setting the question count is 0.
  r.questions = setting_ ? setting_->questions : 0;
  r.right = right_;
  r.takenMs = lastCheckMs_ - startMs_;
  r.review = review_;
  return r;
}

int roundLevelIndex(const teacher::RoundSetting &setting, const QStringList &levels,
                    int startLevel) {
  const int at = levels.indexOf(setting.level);
  return at >= 0 ? at : startLevel;
}

}  // namespace practice
