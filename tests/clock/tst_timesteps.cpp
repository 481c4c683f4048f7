// Turning the hands step by step, as the keys on the face do: the carry between minutes and
// hours, the keys that step, and the memory that lets a drag tick with a still pointer rest.
#include <QTest>

#include "clock/ClockState.h"
#include "clock/DragTickMemory.h"
#include "clock/TimeSteps.h"

class TimeStepsTest : public QObject {
  Q_OBJECT

 private slots:
  // Minute steps carry into the hour as a clock does; hour steps keep the minutes. Neither touches
  // the drag's memory.
  void steps_data() {
    QTest::addColumn<steps::KeyStep::Hand>("hand");
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("newHr");
    QTest::addColumn<int>("newMn");
    QTest::newRow("7:20 + 1") << steps::KeyStep::Minute << 7 << 20 << 1 << 7 << 21;
    QTest::newRow("7:59 + 1 carries to 8:00") << steps::KeyStep::Minute << 7 << 59 << 1 << 8 << 0;
    QTest::newRow("8:00 - 1 carries back to 7:59")
        << steps::KeyStep::Minute << 8 << 0 << -1 << 7 << 59;
    QTest::newRow("12:59 + 1 is 1:00 (Hr 0)") << steps::KeyStep::Minute << 0 << 59 << 1 << 1 << 0;
    QTest::newRow("12:59 + 1 is 1:00 (Hr 12)") << steps::KeyStep::Minute << 12 << 59 << 1 << 1 << 0;
    QTest::newRow("11:59 + 1 is 12:00") << steps::KeyStep::Minute << 11 << 59 << 1 << 0 << 0;
    QTest::newRow("12:00 - 1 is 11:59") << steps::KeyStep::Minute << 0 << 0 << -1 << 11 << 59;
    QTest::newRow("1:00 - 1 is 12:59") << steps::KeyStep::Minute << 1 << 0 << -1 << 0 << 59;
    QTest::newRow("minute 60 before the first question is drawn as :00")
        << steps::KeyStep::Minute << 5 << 60 << 1 << 5 << 1;
    QTest::newRow("a whole turn of the clock")
        << steps::KeyStep::Minute << 3 << 10 << 720 << 3 << 10;
    QTest::newRow("many back") << steps::KeyStep::Minute << 3 << 10 << -200 << 11 << 50;
    QTest::newRow("7:40 + 1 keeps the minutes") << steps::KeyStep::Hour << 7 << 40 << 1 << 8 << 40;
    QTest::newRow("11:15 + 1 is 12:15") << steps::KeyStep::Hour << 11 << 15 << 1 << 0 << 15;
    QTest::newRow("12:20 + 1 is 1:20") << steps::KeyStep::Hour << 12 << 20 << 1 << 1 << 20;
    QTest::newRow("12:59 - 1 is 11:59") << steps::KeyStep::Hour << 0 << 59 << -1 << 11 << 59;
    QTest::newRow("1:00 - 1 is 12:00") << steps::KeyStep::Hour << 1 << 0 << -1 << 0 << 0;
    QTest::newRow("minute 60 is drawn as :00 and kept so")
        << steps::KeyStep::Hour << 4 << 60 << 1 << 5 << 0;
  }
  void steps() {
    QFETCH(steps::KeyStep::Hand, hand);
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(int, delta);
    QFETCH(int, newHr);
    QFETCH(int, newMn);
    ClockState state;
    state.Hr = hr;
    state.Mn = mn;
    state.oldMn = 17;
    state.RunningDirection = 2;
    if (hand == steps::KeyStep::Minute) {
      steps::stepMinutes(state, delta);
    } else {
      steps::stepHours(state, delta);
    }
    QCOMPARE(state.Hr, newHr);
    QCOMPARE(state.Mn, newMn);
    QCOMPARE(state.oldMn, 17);
    QCOMPARE(state.RunningDirection, 2);
  }

  // A step and its opposite give back the time, for every time on the face.
  void stepsUndoEachOther() {
    for (int t = 0; t < 720; ++t) {
      ClockState state;
      state.Hr = t / 60;
      state.Mn = t % 60;
      steps::stepMinutes(state, 1);
      steps::stepMinutes(state, -1);
      QCOMPARE(state.Hr * 60 + state.Mn, t);
      steps::stepHours(state, -1);
      steps::stepHours(state, 1);
      QCOMPARE(state.Hr * 60 + state.Mn, t);
    }
  }

  void keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("newHr");
    QTest::addColumn<int>("newMn");
    // From 7:59.
    QTest::newRow("Right") << int(Qt::Key_Right) << 8 << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << 8 << 0;
    QTest::newRow("+") << int(Qt::Key_Plus) << 8 << 0;
    QTest::newRow("= (the + key without Shift)") << int(Qt::Key_Equal) << 8 << 0;
    QTest::newRow("Left") << int(Qt::Key_Left) << 7 << 58;
    QTest::newRow("Down") << int(Qt::Key_Down) << 7 << 58;
    QTest::newRow("-") << int(Qt::Key_Minus) << 7 << 58;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 8 << 59;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 6 << 59;
    QTest::newRow("a digit is no step") << int(Qt::Key_5) << 7 << 59;
    QTest::newRow("Space is no step") << int(Qt::Key_Space) << 7 << 59;
    QTest::newRow("Enter is no step") << int(Qt::Key_Return) << 7 << 59;
  }
  void keys() {
    QFETCH(int, key);
    QFETCH(int, newHr);
    QFETCH(int, newMn);
    ClockState state;
    state.Hr = 7;
    state.Mn = 59;
    const bool stepped = steps::applyKey(state, key);
    QCOMPARE(stepped, newHr != 7 || newMn != 59);
    QCOMPARE(state.Hr, newHr);
    QCOMPARE(state.Mn, newMn);
  }

  // The first tick after a press always runs; then only a moved pointer or a time changed
  // elsewhere gives a tick work.
  void tickMemory() {
    ClockState state;
    state.newX = 450;
    state.newY = 250;
    state.Hr = 3;
    state.Mn = 12;
    drag::TickMemory memory;
    QVERIFY(memory.hasWork(state));
    memory.remember(state);
    QVERIFY(!memory.hasWork(state));

    state.newX = 451;
    QVERIFY(memory.hasWork(state));
    state.newX = 450;  // back where the last tick read it
    QVERIFY(!memory.hasWork(state));
    state.newY = 251;
    QVERIFY(memory.hasWork(state));
    state.newY = 250;

    state.Mn = 13;  // a key or a new question moved the time
    QVERIFY(memory.hasWork(state));
    state.Mn = 12;
    state.Hr = 4;
    QVERIFY(memory.hasWork(state));
    state.Hr = 3;
    QVERIFY(!memory.hasWork(state));

    memory.forget();  // a new press
    QVERIFY(memory.hasWork(state));
  }
};

QTEST_GUILESS_MAIN(TimeStepsTest)
#include "tst_timesteps.moc"
