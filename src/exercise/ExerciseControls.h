#pragma once

#include <QString>

#include "clock/Colors.h"

enum class AnswerBox { Hour, Minute };

// The numeral labels round the face, by the tag they carry.
enum class NumeralGroup { Hour = 100, Minute = 200 };

enum class Mark { Right, Wrong };

// What the exercise rules need of the window. The window (TForm71) implements it with its real
// controls; the rule tests implement it with plain fields (tests/logic/FakeControls.h) and run
// without a window.
class ExerciseControls {
 public:
  virtual ~ExerciseControls() = default;

  virtual QString answerText(AnswerBox box) const = 0;
  virtual void setAnswerText(AnswerBox box, const QString &text) = 0;
  virtual void setAnswerTextColour(AnswerBox box, TColor colour) = 0;
  virtual void setAnswerBackground(AnswerBox box, TColor colour) = 0;
  // The answer lock, one for both boxes: they are locked and unlocked together.
  virtual bool answersLocked() const = 0;
  virtual void setAnswersLocked(bool locked) = 0;
  // Paint the box now rather than after the handler returns.
  virtual void repaintAnswer(AnswerBox box) = 0;
  // Moves the input focus into the box. When the focus was elsewhere, the box's enter rule
  // (enterHourBox / enterMinuteBox) runs inside this call.
  virtual void focusAnswer(AnswerBox box) = 0;

  // The mark and the words a screen reader speaks for it in place of the glyph.
  virtual void setMark(AnswerBox box, Mark mark, const QString &spoken) = 0;
  virtual void clearMark(AnswerBox box) = 0;

  virtual void setNumeralsVisible(NumeralGroup group, bool visible) = 0;
  virtual void colourNumerals(NumeralGroup group, TColor colour) = 0;
  virtual void setHintButtonVisible(AnswerBox box, bool visible) = 0;

  // Sets the next-question delay, then switches the next-question timer on.
  virtual void armNextQuestion(int milliseconds) = 0;
  // Asks for the face to be redrawn shortly; many requests close together give one redraw.
  virtual void requestRedraw() = 0;
};
