// One paint of the day strip at its size in the window (404 × 110) at 100% and 200%, against
// the face's redraw in the same run. A paint must stay under a millisecond.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "clock/ClockState.h"
#include "clock/Colors.h"
#include "clock/DayStripPainter.h"
#include "clock/FacePicture.h"

namespace {

const QSize stripSize(404, 110);

daystrip::Content content(int minute) {
  using daystrip::Activity;
  using daystrip::Shade;
  daystrip::Content c;
  c.bands = {{0, 300, Shade::Night},
             {300, 360, Shade::Dawn},
             {360, 1050, Shade::Day},
             {1050, 1110, Shade::Dusk},
             {1110, 1440, Shade::Night}};
  const bool day = minute >= 300 && minute < 1110;
  c.marker = daystrip::Marker{minute, day ? daystrip::Body::Sun : daystrip::Body::Moon};
  static const struct {
    int until;
    Activity activity;
    const char *word;
  } doings[] = {{360, Activity::Sleep, "睡覺"},     {420, Activity::WakeUp, "起床"},
                {720, Activity::School, "上學"},    {780, Activity::Lunch, "吃午餐"},
                {960, Activity::School, "上學"},    {1080, Activity::AfterSchool, "放學"},
                {1260, Activity::Dinner, "吃晚餐"}, {1440, Activity::Sleep, "睡覺"}};
  for (const auto &d : doings) {
    if (minute < d.until) {
      c.doing = daystrip::Doing{d.activity, QString::fromUtf8(d.word)};
      break;
    }
  }
  c.fontFamily = QStringLiteral("AR PL UKai TW");
  return c;
}

// What the window does on a repaint: its background, then the strip, at a different minute
// every round so that every picture and word is drawn.
void BM_DayStrip(benchmark::State &run) {
  const qreal scale = static_cast<qreal>(run.range(0));
  QImage target(stripSize * scale, QImage::Format_ARGB32_Premultiplied);
  target.setDevicePixelRatio(scale);
  std::vector<daystrip::Content> contents;
  for (int minute = 0; minute < 1440; minute += 37) contents.push_back(content(minute));
  size_t step = 0;
  for (auto _ : run) {
    QPainter painter(&target);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(stripSize)), QColor(0x80, 0xFF, 0x80));
    daystrip::paint(painter, QRectF(QPointF(0, 0), QSizeF(stripSize)), contents[step]);
    painter.end();
    step = (step + 1) % contents.size();
    benchmark::DoNotOptimize(target.constBits());
    benchmark::ClobberMemory();
  }
}

// The same, with the marker pulsing after a wrong part of the day.
void BM_DayStripPulsing(benchmark::State &run) {
  const qreal scale = static_cast<qreal>(run.range(0));
  QImage target(stripSize * scale, QImage::Format_ARGB32_Premultiplied);
  target.setDevicePixelRatio(scale);
  daystrip::Content c = content(1260);
  int step = 0;
  for (auto _ : run) {
    c.pulse = (step % 30) / 30.0;
    ++step;
    QPainter painter(&target);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(stripSize)), QColor(0x80, 0xFF, 0x80));
    daystrip::paint(painter, QRectF(QPointF(0, 0), QSizeF(stripSize)), c);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
    benchmark::ClobberMemory();
  }
}

// The face's redraw (bench_redraw.cpp has it against its floor) as the yardstick.
void BM_FaceRedraw(benchmark::State &run) {
  static const QImage clean = face::makeCleanFace();
  QImage picture = clean.copy();
  ClockState state;
  state.HrArmColor = colors::clBlue;
  state.MnArmColor = colors::clRed;
  int step = 0;
  for (auto _ : run) {
    state.Hr = (step / 60) % 12;
    state.Mn = step % 60;
    step = (step + 7) % 720;
    face::drawClock(state, clean, picture);
    benchmark::DoNotOptimize(picture.constBits());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_FaceRedraw);
BENCHMARK(BM_DayStrip)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayStripPulsing)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's processor time per iteration, in seconds.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  KeepingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  std::map<std::string, double> cpuSeconds;

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!single && !median) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      cpuSeconds[name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
};

}  // namespace

int main(int argc, char **argv) {
  // Text needs the font database, which needs an application; no window is opened.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto face = reporter.cpuSeconds.find("BM_FaceRedraw");
  for (const char *name :
       {"BM_DayStrip/1", "BM_DayStrip/2", "BM_DayStripPulsing/1", "BM_DayStripPulsing/2"}) {
    const auto strip = reporter.cpuSeconds.find(name);
    if (strip == reporter.cpuSeconds.end()) continue;
    std::printf("%s: %.3f ms a paint (target < 1 ms): %s", name, strip->second * 1e3,
                strip->second < 1e-3 ? "within" : "over");
    if (face != reporter.cpuSeconds.end() && face->second > 0) {
      std::printf(", %.2f × the face's redraw", strip->second / face->second);
    }
    std::printf("\n");
  }
  return 0;
}
