#pragma once
// ExerciseControls with plain fields, for testing the exercise rules without a window. Index the
// per-box and per-group fields with box() and group(). FakeControlsOf<Base> is the same on a
// wider interface (Base derives from ExerciseControls); a test adds what Base asks for.

#include <array>
#include <optional>

#include "exercise/Exercise.h"
#include "exercise/ExerciseControls.h"

template <class Base = ExerciseControls>
struct FakeControlsOf : Base {
  static int box(AnswerBox b) { return b == AnswerBox::Hour ? 0 : 1; }
  static int group(NumeralGroup g) { return g == NumeralGroup::Hour ? 0 : 1; }

  std::array<QString, 2> text;
  std::array<TColor, 2> textColour{colors::clBlue, colors::clRed};
  std::array<TColor, 2> background{colors::clWhite, colors::clWhite};
  bool locked = false;  // the answer lock, one for both boxes
  std::array<int, 2> repaints{0, 0};
  std::array<std::optional<Mark>, 2> mark;
  std::array<QString, 2> markWords;  // what a screen reader says for the mark
  std::array<bool, 2> numeralsShown{false, false};
  std::array<TColor, 2> numeralColour{0, 0};
  std::array<bool, 2> hintButton{true, false};
  std::optional<AnswerBox> focus = AnswerBox::Hour;
  int focusCalls = 0;
  std::optional<int> armedMs;  // the last delay the next question was armed with
  int armCalls = 0;
  int redrawRequests = 0;

  QString answerText(AnswerBox b) const override { return text[box(b)]; }
  void setAnswerText(AnswerBox b, const QString &t) override { text[box(b)] = t; }
  void setAnswerTextColour(AnswerBox b, TColor c) override { textColour[box(b)] = c; }
  void setAnswerBackground(AnswerBox b, TColor c) override { background[box(b)] = c; }
  bool answersLocked() const override { return locked; }
  void setAnswersLocked(bool on) override { locked = on; }
  void repaintAnswer(AnswerBox b) override { ++repaints[box(b)]; }
  // As the window does: the box's enter rule runs when the focus comes from elsewhere.
  void focusAnswer(AnswerBox b) override;
  void setMark(AnswerBox b, Mark m, const QString &words) override {
    mark[box(b)] = m;
    markWords[box(b)] = words;
  }
  void clearMark(AnswerBox b) override { mark[box(b)].reset(); }
  void setNumeralsVisible(NumeralGroup g, bool on) override { numeralsShown[group(g)] = on; }
  void colourNumerals(NumeralGroup g, TColor c) override { numeralColour[group(g)] = c; }
  void setHintButtonVisible(AnswerBox b, bool on) override { hintButton[box(b)] = on; }
  void armNextQuestion(int ms) override {
    armedMs = ms;
    ++armCalls;
  }
  void requestRedraw() override { ++redrawRequests; }
};

template <class Base>
void FakeControlsOf<Base>::focusAnswer(AnswerBox b) {
  ++focusCalls;
  if (focus == b) return;
  focus = b;
  if (b == AnswerBox::Hour) {
    exercise::enterHourBox(*this);
  } else {
    exercise::enterMinuteBox(*this);
  }
}

using FakeControls = FakeControlsOf<>;
