#pragma once

#include <QObject>
#include <QTimer>

// A timer with the on/off rules that the window's handlers are written against:
// - switching on a timer that is on does nothing (it keeps its rhythm);
// - switching off and at once on again (restart) re-arms the full interval;
// - setting the interval it already has does nothing; a new interval while on re-arms it.
// Ticks come from the event loop and never pile up. A handler that switches its own timer off
// first makes a one-shot timer.
class Timer : public QObject {
  Q_OBJECT

 public:
  explicit Timer(const QString &name, int intervalMs, QObject *parent = nullptr);

  bool Enabled() const { return timer_.isActive(); }
  void setEnabled(bool on);
  int Interval() const { return interval_; }
  void setInterval(int ms);
  // Off and on again: whatever the state, afterwards on, with the full interval from now.
  void restart();

 signals:
  void OnTimer();

 private:
  QTimer timer_;
  int interval_;
};
