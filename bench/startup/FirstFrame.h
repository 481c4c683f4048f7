#pragma once
// Start-up probes: a program that includes this reports, on its standard output, the moment at
// which its first frame of interest has been painted, as nanoseconds of the steady clock (on
// Linux the system-wide monotonic clock, so the measuring harness can compare it with the moment
// it started the process), and then quits.
//
// With VANTOR_PROBE_IDLE_MS=n set, it stays n more milliseconds without input instead, counts the
// timer events that reach any object in that time and reports them before it quits.
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <functional>

namespace probe {

// Prints "<name>-ns <steady clock now>".
inline void stamp(const char *name) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("%s-ns %lld\n", name, static_cast<long long>(std::chrono::nanoseconds(now).count()));
  std::fflush(stdout);
}

class FirstFrame : public QObject {
 public:
  // `ready` tells whether the widget painting now shows the frame of interest.
  explicit FirstFrame(std::function<bool(QObject *)> ready)
      : QObject(qApp), ready_(std::move(ready)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint && !seen_ && ready_(watched)) {
      seen_ = true;
      // Stamp once the paint and the flush that carries it have finished.
      QMetaObject::invokeMethod(
          this, [this] { frameDone(); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Timer && counting_ && watched != this) {
      ++timerEvents_[QStringLiteral("%1 '%2'").arg(
          QString::fromLatin1(watched->metaObject()->className()), watched->objectName())];
    }
    return QObject::eventFilter(watched, event);
  }

  void timerEvent(QTimerEvent *) override {
    int total = 0;
    for (auto it = timerEvents_.cbegin(); it != timerEvents_.cend(); ++it) {
      std::printf("idle-timer-events %d %s\n", it.value(), qPrintable(it.key()));
      total += it.value();
    }
    std::printf("idle-timer-events-total %d\n", total);
    std::fflush(stdout);
    QCoreApplication::quit();
  }

 private:
  void frameDone() {
    probe::stamp("first-frame");
    const int idleMs = qEnvironmentVariableIntValue("VANTOR_PROBE_IDLE_MS");
    if (idleMs > 0) {
      counting_ = true;
      startTimer(idleMs);
    } else {
      QCoreApplication::quit();
    }
  }

  std::function<bool(QObject *)> ready_;
  bool seen_ = false;
  bool counting_ = false;
  QHash<QString, int> timerEvents_;
};

}  // namespace probe
