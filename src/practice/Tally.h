#pragma once

#include <QString>
#include <optional>

#include "exercise/Levels.h"

// The running count of answered questions, for a teacher looking over the pupil's shoulder. It
// lives as long as the window and is never saved.
namespace practice {

class Tally {
 public:
  // One checked answer; right when both marks are checks.
  void record(bool right);
  // A new level: the count starts again from zero, and from now on the text names the level,
  // so the teacher reads which level the count belongs to.
  void restartFor(exercise::Level level);

  int right() const { return right_; }
  int answered() const { return answered_; }
  // "答對 7 題／共 9 題"; after a level change "整點：答對 0 題／共 0 題".
  QString text() const;

 private:
  int right_ = 0;
  int answered_ = 0;
  std::optional<exercise::Level> level_;
};

}  // namespace practice
