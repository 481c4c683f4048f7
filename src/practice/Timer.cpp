/*
 * Wraps a precise QTimer so that switching on, switching off and changing the interval follow the
 * header's rules, passing each timeout on as OnTimer.
 */
#include "practice/Timer.h"

Timer::Timer(const QString &name, int intervalMs, QObject *parent)
    : QObject(parent), interval_(intervalMs) {
  setObjectName(name);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Timer::OnTimer);
}

void Timer::setEnabled(bool on) {
  if (on == timer_.isActive()) return;
  if (on) {
    timer_.start(interval_);
  } else {
    timer_.stop();
  }
}

void Timer::setInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  // A running timer re-arms the full new interval from now.
  if (timer_.isActive()) timer_.start(interval_);
}

void Timer::restart() {
  timer_.stop();
  timer_.start(interval_);
}
