/*
 * Counts answered and right answers under an optional label set by `restartFor`, and formats them
 * for display.
 */
#include "practice/Tally.h"

namespace practice {

void Tally::record(bool right) {
  ++answered_;
  if (right) ++right_;
}

void Tally::restartFor(const QString &label) {
  right_ = 0;
  answered_ = 0;
  label_ = label;
}

QString Tally::text() const {
  const QString count = QStringLiteral("答對 %1 題／共 %2 題").arg(right_).arg(answered_);
  return label_.isEmpty() ? count : label_ + QStringLiteral("：") + count;
}

}  // namespace practice
