#pragma once

#include <QWidget>
#include <optional>

#include "exercise/DayParts.h"

class Timer;

// The day strip: midnight to midnight, the sky's bands, the sun or the moon at a time of day and
// what children do then. After a wrong part of the day its marker pulses for a moment (a few
// frames on the window's timer, then still: nothing wakes the program while nothing moves).
class DayStrip : public QWidget {
  Q_OBJECT

 public:
  static constexpr int pulseFrames = 12;
  static constexpr int pulseFrameMs = 80;

  explicit DayStrip(QWidget *parent = nullptr);

  void showDay(std::optional<exercise::DayTime> time);
  const std::optional<exercise::DayTime> &day() const { return day_; }
  void pulse();
  Timer *pulseTimer() const { return timer_; }
  // What a screen reader hears of it.
  QString description() const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void nextFrame();

  std::optional<exercise::DayTime> day_;
  Timer *timer_ = nullptr;
  int frame_ = 0;
};
