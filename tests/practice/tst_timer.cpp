// The timer layer, judged by the order in which they fire: two timers of one interval fire in
// the order in which they were last armed, however busy the machine is.
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>

#include "practice/Timer.h"

namespace {

constexpr int interval = 400;

// Records the first tick of each timer given to it, in the order of the ticks.
class Order {
 public:
  void watch(Timer &timer) {
    QObject::connect(&timer, &Timer::OnTimer, &timer, [this, &timer] {
      if (!fired_.contains(timer.objectName())) fired_ << timer.objectName();
    });
  }
  const QStringList &fired() const { return fired_; }

 private:
  QStringList fired_;
};

// Runs step half an interval from now, once; tells whether any watched timer had fired by then,
// in which case the ordering that the test looks at says nothing.
class Midway {
 public:
  Midway(Order &order, std::function<void()> step) {
    QTimer::singleShot(interval / 2, Qt::PreciseTimer, &context_, [this, &order, step] {
      tooLate_ = !order.fired().isEmpty();
      step();
      done_ = true;
    });
  }
  bool done() const { return done_; }
  bool tooLate() const { return tooLate_; }

 private:
  QObject context_;  // the step is dropped if this goes first
  bool done_ = false, tooLate_ = false;
};

// Two timers of one interval, "a" and "b", and the order of their first ticks.
class TimerPair {
 public:
  Timer a{QStringLiteral("a"), interval}, b{QStringLiteral("b"), interval};

  TimerPair() {
    order_.watch(a);
    order_.watch(b);
  }

  // Arms a, and b as well when armBoth, runs step half an interval later, and waits for the first
  // tick of each. False when they have not all come within 10 s.
  bool run(bool armBoth, const std::function<void()> &step) {
    a.setEnabled(true);
    if (armBoth) b.setEnabled(true);
    Midway midway(order_, step);
    const bool finished =
        QTest::qWaitFor([&] { return order_.fired().size() == 2 && midway.done(); }, 10000);
    tooLate_ = midway.tooLate();
    return finished;
  }
  // A watched timer fired before the step ran: the order then says nothing.
  bool tooLate() const { return tooLate_; }
  const QStringList &fired() const { return order_.fired(); }

 private:
  Order order_;
  bool tooLate_ = false;
};

}  // namespace

class TimerTest : public QObject {
  Q_OBJECT

 private slots:
  void startsOffWithItsInterval() {
    Timer timer(QStringLiteral("t"), 38);
    QVERIFY(!timer.Enabled());
    QCOMPARE(timer.Interval(), 38);
    timer.setInterval(500);
    QVERIFY(!timer.Enabled());
    QCOMPARE(timer.Interval(), 500);
  }

  // Switching on a timer that is on keeps its rhythm: it still fires before a sibling armed
  // after it.
  void switchingOnAgainKeepsTheRhythm() {
    TimerPair pair;
    QVERIFY(pair.run(false, [&] {
      pair.b.setEnabled(true);
      pair.a.setEnabled(true);
    }));
    if (pair.tooLate()) QSKIP("the machine was too busy to arm the second timer in time");
    QCOMPARE(pair.fired(), QStringList({"a", "b"}));
  }

  // A restart counts the full interval from now: the restarted timer fires after a sibling that
  // was armed with it and left alone. A tick already due is dropped.
  void restartRearmsTheFullInterval() {
    TimerPair pair;
    QVERIFY(pair.run(true, [&] { pair.a.restart(); }));
    if (pair.tooLate()) QSKIP("the machine was too busy to restart the timer in time");
    QCOMPARE(pair.fired(), QStringList({"b", "a"}));
  }

  void restartDropsAPendingTick() {
    Timer a(QStringLiteral("a"), interval), b(QStringLiteral("b"), interval);
    QSignalSpy aTicks(&a, &Timer::OnTimer), bTicks(&b, &Timer::OnTimer);
    a.setEnabled(true);
    b.setEnabled(true);
    // A long handler: both ticks come due while the thread is busy.
    QThread::msleep(interval + 100);
    a.restart();
    QTRY_COMPARE(bTicks.count(), 1);
    QCOMPARE(aTicks.count(), 0);
    QVERIFY(a.Enabled());
    QTRY_COMPARE_WITH_TIMEOUT(aTicks.count(), 1, 10000);
  }

  // Restarting a timer that is off switches it on.
  void restartSwitchesOn() {
    Timer a(QStringLiteral("a"), 20);
    QSignalSpy ticks(&a, &Timer::OnTimer);
    a.restart();
    QVERIFY(a.Enabled());
    QTRY_VERIFY(ticks.count() >= 1);
  }

  // Setting the interval a timer already has leaves it armed as it was.
  void equalIntervalDoesNothing() {
    TimerPair pair;
    QVERIFY(pair.run(false, [&] {
      pair.b.setEnabled(true);
      pair.a.setInterval(interval);
    }));
    if (pair.tooLate()) QSKIP("the machine was too busy to arm the second timer in time");
    QCOMPARE(pair.fired(), QStringList({"a", "b"}));
    QCOMPARE(pair.a.Interval(), interval);
  }

  // A new interval while on re-arms from now, even a shorter one.
  void newIntervalWhileOnRearms() {
    TimerPair pair;
    QVERIFY(pair.run(true, [&] { pair.a.setInterval(interval - 50); }));
    if (pair.tooLate()) QSKIP("the machine was too busy to change the interval in time");
    QCOMPARE(pair.fired(), QStringList({"b", "a"}));
    QCOMPARE(pair.a.Interval(), interval - 50);
  }

  // A handler that switches its own timer off makes it fire once; otherwise it goes on firing.
  void oneShotAndPeriodic() {
    Timer once(QStringLiteral("once"), 20), periodic(QStringLiteral("periodic"), 20);
    int onceTicks = 0, periodicTicks = 0;
    connect(&once, &Timer::OnTimer, &once, [&] {
      once.setEnabled(false);
      ++onceTicks;
    });
    connect(&periodic, &Timer::OnTimer, &periodic, [&] { ++periodicTicks; });
    once.setEnabled(true);
    periodic.setEnabled(true);
    QTRY_VERIFY(periodicTicks >= 5);
    QCOMPARE(onceTicks, 1);
    QVERIFY(!once.Enabled());
    QVERIFY(periodic.Enabled());
    periodic.setEnabled(false);
    const int stoppedAt = periodicTicks;
    once.setEnabled(true);
    QTRY_COMPARE(onceTicks, 2);
    QCOMPARE(periodicTicks, stoppedAt);
  }
};

QTEST_MAIN(TimerTest)
#include "tst_timer.moc"
