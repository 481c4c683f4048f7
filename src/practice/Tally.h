#pragma once

#include <QString>

// The running count of answered questions, for a teacher looking over the pupil's shoulder. It
// lives as long as the window and is never saved.
namespace practice {

class Tally {
 public:
  // One checked answer; right when every mark is a check.
  void record(bool right);
  // Another level or practice: the count starts again from zero, and from now on the text names
  // them, so the teacher reads what the count belongs to.
  void restartFor(const QString &label);

  int right() const { return right_; }
  int answered() const { return answered_; }
  // "答對 7 題／共 9 題"; after a change "整點：答對 0 題／共 0 題".
  QString text() const;

 private:
  int right_ = 0;
  int answered_ = 0;
  QString label_;
};

}  // namespace practice
