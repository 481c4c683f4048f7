#pragma once

#include <QObject>

#include "clock/ClockState.h"
#include "clock/ClockTime.h"

class Timer;

// The hands gliding from the pupil's wrong setting to the right time, so that the pupil sees
// the way from one to the other. A periodic timer (timGlide) steps the clock state the short way
// round the face and asks for a redraw at each step; the last step puts the hands exactly on the
// target. A drag or a hand key stops it where it is: the pupil's hand wins.
class HandGlide : public QObject {
  Q_OBJECT

 public:
  static constexpr int frameMs = 40;
  static constexpr int frames = 15;  // 0.6 s

  explicit HandGlide(ClockState &state, QObject *parent = nullptr);

  // Puts the hands on `from` and glides them to `to`, whose hour and minute the last step sets
  // as they are given.
  void start(const ClockTime &from, const ClockTime &to);
  // Leaves the hands where they are.
  void stop();
  bool running() const;

  // The step, timGlide's handler.
  void timGlideTimer();

  Timer *timGlide = nullptr;

 signals:
  // A step moved the hands: the face needs drawing.
  void moved();
  // The glide is over, landed or stopped.
  void ended();

 private:
  ClockState &state_;
  ClockTime to_;
  int fromMinutes_ = 0;  // minutes past twelve, 0..719
  int way_ = 0;          // minutes to go, the short way round: -359..360
  int frame_ = 0;
};
