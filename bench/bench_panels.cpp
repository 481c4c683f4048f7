// A drag tick of the minute hand in the real window (offscreen), the face alone (讀鐘) against
// the same tick with a practice's panel beside it: 一天的時間 and 24小時制 with the 電子鐘
// readout on, which follows the hands while they are dragged. The tick includes the repaint of
// everything it changed (the face, the readout, the strip). What the panel adds must stay under
// 1 ms a tick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "practice/Controller.h"
#include "practice/Timer.h"
#include "window/ufVantor.h"

namespace {

struct Setup {
  const char *name;
  records::Practice practice;
  int level;
  bool readout;
};
const Setup setups[] = {
    {"讀鐘", records::Practice::Reading, 4, false},
    {"一天的時間+電子鐘", records::Practice::TimeOfDay, 2, true},
    {"24小時制撥鐘+電子鐘", records::Practice::TwentyFour, 4, true},
};

QPoint atMinute(int minute) {
  const double a = minute * 6 * 3.14159265358979323846 / 180;
  return {300 + static_cast<int>(std::lround(200 * std::sin(a))),
          300 - static_cast<int>(std::lround(200 * std::cos(a)))};
}

void BM_DragTick(benchmark::State &run) {
  const Setup &setup = setups[run.range(0)];
  auto form = std::make_unique<TForm71>();
  form->startWith(setup.practice, setup.level);
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) {
    run.SkipWithError("the window did not show");
    return;
  }
  auto *controller = form->findChild<practice::Controller *>(QStringLiteral("practice"));
  emit controller->timNext->OnTimer();
  if (setup.readout) form->findChild<QCheckBox *>(QStringLiteral("cbReadout"))->setChecked(true);
  QApplication::processEvents();
  // The minute hand held, as a press on it holds it.
  ClockState &state = controller->state();
  state.MinuteArm = true;
  state.oldMn = state.Mn;
  int minute = state.Mn;
  for (auto _ : run) {
    minute = (minute + 7) % 60;
    const QPoint p = atMinute(minute);
    controller->pointerMoved(p.x(), p.y());
    controller->timOnOrderMinuteTimer();
    QApplication::processEvents();  // the repaints the tick asked for
  }
  controller->released();
}
BENCHMARK(BM_DragTick)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  KeepingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  std::map<std::string, double> cpuSeconds;
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      cpuSeconds[run.run_name.args] =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
};

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto face = reporter.cpuSeconds.find("0");
  if (face == reporter.cpuSeconds.end()) return 0;
  std::printf("a drag tick with the face alone: %.3f ms\n", face->second * 1e3);
  for (int i = 1; i <= 2; ++i) {
    const auto panel = reporter.cpuSeconds.find(std::to_string(i));
    if (panel == reporter.cpuSeconds.end()) continue;
    const double added = (panel->second - face->second) * 1e3;
    std::printf("%s adds %.3f ms a tick (target < 1 ms): %s\n", setups[i].name, added,
                added < 1.0 ? "within" : "over");
  }
  return 0;
}
