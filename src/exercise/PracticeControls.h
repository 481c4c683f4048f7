#pragma once

#include <QString>

#include "exercise/ExerciseControls.h"

// What the set-the-clock practice and the tally need of the window, besides what the reading
// exercise needs.
class PracticeControls : public ExerciseControls {
 public:
  // The text above the answer boxes: what the pupil is asked to do.
  virtual void setQuestionText(const QString &text) = 0;
  // The check button, shown only while the pupil sets the clock.
  virtual void setCheckButtonVisible(bool visible) = 0;
  virtual void showTally(const QString &text) = 0;
  // Moves the input focus to the face, where the hand keys turn the hands and Enter checks.
  virtual void focusFace() = 0;
};
