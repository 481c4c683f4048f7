#pragma once

#include <QTest>
#include <optional>

#include "FakeView.h"

// One practice unit on a fake view, with the clock state and a random source of its own, and a
// count of the times the unit let a held next question come.
template <class Unit>
struct UnitRig {
  FakeView view;
  ClockState state;
  RandomSource random;
  Unit unit;
  int level = 0;
  int released = 0;

  UnitRig() {
    state.HrArmColor = colors::clBlue;
    state.MnArmColor = colors::clRed;
    state.RandomMode = true;
  }
  practice::Context context() {
    return {state, view, random, level, [this] { ++released; }};
  }
  void enterAndPose() {
    practice::Context c = context();
    unit.enter(c);
    unit.pose(c);
  }
  // Poses until the unit's question is one `wanted` takes (questions are drawn at random).
  template <class Wanted>
  bool poseUntil(Wanted wanted) {
    for (int i = 0; i < 20000 && !wanted(unit); ++i) {
      practice::Context c = context();
      unit.pose(c);
    }
    return wanted(unit);
  }
  // Types into the boxes and presses Enter in one.
  std::optional<practice::Checked> answer(const QString &hour, const QString &minute) {
    view.text[0] = hour;
    view.text[1] = minute;
    practice::Context c = context();
    return unit.check(c, practice::CheckAsked::AnswerBoxKey, QChar(13));
  }
};
