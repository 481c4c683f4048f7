#pragma once

#include "clock/ClockState.h"

// A hand held still stays still. A drag tick maps the pointer to a time and draws the face; when
// the pointer is where the previous tick of the same drag read it and the time is still the one
// that tick left, a tick would only draw that same face again (and, in the minute drag, flip the
// hand between the pointer's direction and the whole minute). This remembers what the last tick
// read and left, so that such a tick can be skipped.
namespace drag {

class TickMemory {
 public:
  // A new press: the next tick runs wherever the pointer is.
  void forget() { known_ = false; }

  // True when a tick has work to do: the first tick since forget(), a pointer that moved since
  // the last tick, or a time that something else (a new question, a key) changed since.
  bool hasWork(const ClockState &state) const {
    return !known_ || state.newX != x_ || state.newY != y_ || state.Hr != hr_ || state.Mn != mn_;
  }

  // After a tick: the pointer it read and the time it left.
  void remember(const ClockState &state) {
    known_ = true;
    x_ = state.newX;
    y_ = state.newY;
    hr_ = state.Hr;
    mn_ = state.Mn;
  }

 private:
  bool known_ = false;
  int x_ = 0, y_ = 0, hr_ = 0, mn_ = 0;
};

}  // namespace drag
