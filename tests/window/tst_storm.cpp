// A storm of random events through the real window, judged after every event by an oracle of
// its own. The events and their account are the driver's (StormDriver.h); what the window must
// show after them, the oracle's (StormOracle.h, with a judge for each practice).
//
// Environment:
//   VANTOR_STORM_SEED    the seed: a number, or "random" for one from the clock. The default,
//                        20261217, makes every run (in CI too) draw from one known storm, so a
//                        failure there replays here. It is printed at the start.
//   VANTOR_STORM_EVENTS  the number of events (default 100000).
//   VANTOR_STORM_EXACT   1: never let the real event loop run (no real timer ticks), so that a
//                        seed replays exactly. By default real events are processed now and then.
//   VANTOR_STORM_TRACE   1: print every event as it happens.
// A failing run prints its seed and its last events.

#include <QComboBox>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <chrono>
#include <cstdio>
#include <memory>

#include "FormFixture.h"
#include "StormDriver.h"

namespace {

constexpr quint64 defaultSeed = 20261217;
constexpr int pictureCheckEvery = 1000;
// The storm closes its window and opens a new one this often, so that the start of a window's
// life and its end in the middle of anything are part of it.
constexpr int eventsPerWindow = 20000;

quint64 envNumber(const char *name, quint64 fallback) {
  bool ok = false;
  const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
  return ok ? v : fallback;
}

QtMessageHandler previousHandler = nullptr;

// The headless platform says so each time a popup list opens; the window is not at fault.
void dropPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
  previousHandler(type, context, text);
}

// Reports what the oracle found wrong, with the seed, the last events and the state; false while
// it has found nothing.
bool oracleFailed(const storm::Storm &storm) {
  const QString &failure = storm.oracle().failure();
  if (failure.isEmpty()) return false;
  QTest::qVerify(false, "the oracle's expectation", storm.report(failure).constData(), __FILE__,
                 __LINE__);
  return true;
}

}  // namespace

class StormTest : public QObject {
  Q_OBJECT

 private slots:
  void randomEventsKeepTheWindowConsistent() {
    // A fixed storm unless another is asked for: the same seed in every run, so that CI runs
    // the same events each time and a failure there replays here.
    const QByteArray seedText = qgetenv("VANTOR_STORM_SEED");
    const quint64 seed =
        seedText == "random"
            ? static_cast<quint64>(std::chrono::steady_clock::now().time_since_epoch().count())
            : envNumber("VANTOR_STORM_SEED", defaultSeed);
    const int events = static_cast<int>(envNumber("VANTOR_STORM_EVENTS", 100000));
    const bool exact = envNumber("VANTOR_STORM_EXACT", 0) != 0;
    const bool trace = envNumber("VANTOR_STORM_TRACE", 0) != 0;
    std::printf("storm: seed %llu, %d events%s (replay with VANTOR_STORM_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), events, exact ? ", exact" : "",
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);

    // Any warning from Qt (a recursive repaint, a painter on a bad device...) is a failure,
    // but for the headless platform's notes that it cannot raise or grab for the level list.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    previousHandler = qInstallMessageHandler(dropPlatformNotes);

    processRandom().seed(seed);
    QWidget elsewhere;  // another program's window, for switching away and back
    elsewhere.setObjectName(QStringLiteral("elsewhere"));
    elsewhere.resize(100, 100);
    elsewhere.show();

    // The window outlives the storm, whose watch on every event ends with it.
    std::unique_ptr<TForm71> window;
    storm::Storm storm(elsewhere, seed, exact, trace);
    storm::Oracle &oracle = storm.oracle();

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < events; ++i) {
      if (i % eventsPerWindow == 0) {
        if (window) {
          storm.releaseAll(i);
          storm.closing(i);
        }
        window.reset();
        window = std::make_unique<TForm71>();
        QVERIFY(fixture::showActive(*window));
        QVERIFY(fixture::ansHour(*window)->hasFocus());
        // The oracle has no judge yet of the time-passing practices (經過多久, 再過多久, the
        // last two of the choice), whose boxes, tally and waits follow rules of their own: the
        // storm drives the others.
        QComboBox *choice = fixture::cbPractice(*window);
        while (choice->count() > 4) choice->removeItem(choice->count() - 1);
        storm.attach(*window);
      }
      const bool drawn = storm.step(i);
      if (oracleFailed(storm)) return;
      oracle.checkRules(drawn);
      if (oracleFailed(storm)) return;
      if ((i + 1) % pictureCheckEvery == 0) {
        // A colour change since the last drawing is still waiting for its redraw: let it come.
        if (fixture::practice(*window).timDraw->Enabled()) {
          fixture::fire(fixture::practice(*window).timDraw);
          ++storm.redraws;
          oracle.checkRules(true);
          if (oracleFailed(storm)) return;
        }
        oracle.checkPicture();
        if (oracleFailed(storm)) return;
      }
    }
    const qint64 ms = clock.elapsed();

    std::printf(
        "storm: %d events in %lld ms: %d redraws, %d hour-drag and %d minute-drag ticks, %d "
        "next questions, %d answers checked (%d both right), %d presses on a hand\n",
        events, static_cast<long long>(ms), storm.redraws, storm.hourTicks, storm.minuteTicks,
        storm.nextQuestions, oracle.checks, oracle.bothRight, storm.handPresses);
    QString mix;
    for (int k = 0; k < storm::KindCount; ++k) {
      mix += QStringLiteral(" %1 %2;")
                 .arg(QString::fromLatin1(storm::kindNames[k]))
                 .arg(storm.kinds[k]);
    }
    std::printf("storm: events by kind:%s\n", qPrintable(mix));
    const storm::PracticeJudge &setting = oracle.setting();
    std::printf(
        "storm: %d events with another practice than reading chosen, %d set-the-clock questions, "
        "%d checked "
        "(%d both right), %d level changes\n",
        storm.practiceEvents, setting.posed, setting.checked, setting.right, oracle.levelChanges);
    // A long storm that never dragged a hand or checked an answer proves little.
    if (events >= 20000) {
      QVERIFY(storm.hourTicks > 0 && storm.minuteTicks > 0);
      QVERIFY(oracle.checks > 0 && oracle.bothRight > 0);
      QVERIFY(storm.nextQuestions > 0);
      QVERIFY(setting.checked > setting.right && setting.right > 0);
      QVERIFY(oracle.levelChanges > 0);
    }
  }
};

QTEST_MAIN(StormTest)
#include "tst_storm.moc"
