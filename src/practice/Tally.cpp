#include "practice/Tally.h"

namespace practice {

void Tally::record(bool right) {
  ++answered_;
  if (right) ++right_;
}

void Tally::restartFor(exercise::Level level) {
  right_ = 0;
  answered_ = 0;
  level_ = level;
}

QString Tally::text() const {
  const QString count = QStringLiteral("答對 %1 題／共 %2 題").arg(right_).arg(answered_);
  return level_ ? exercise::levelName(*level_) + QStringLiteral("：") + count : count;
}

}  // namespace practice
