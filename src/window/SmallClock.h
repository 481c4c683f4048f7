#pragma once

#include <QWidget>

#include "clock/ClockTime.h"

// A small clock face showing one time, drawn for its size: the right time beside an answer to
// look at again on the round's result page. It takes no input.
class SmallClock : public QWidget {
  Q_OBJECT

 public:
  SmallClock(const ClockTime &time, QWidget *parent);

  ClockTime time() const { return time_; }
  QSize sizeHint() const override { return {72, 72}; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  ClockTime time_;
};
