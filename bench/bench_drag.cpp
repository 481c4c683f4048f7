// The cost of a drag tick (map the pointer, restore the clean face, draw both hands) against the
// floor that every tick pays anyway: one copy of the clean face. The mapping alone is timed too.
// At the end the ticks are printed as multiples of the floor measured in the same run.
#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "clock/FacePicture.h"
#include "clock/HandGeometry.h"
#include "clock/PointerMapping.h"

namespace {

// The machine is shared: every figure is the median of several repetitions.
void repeated(benchmark::internal::Benchmark *b) {
  b->Repetitions(9)->ReportAggregatesOnly(true);
}

const QImage &cleanFace() {
  static const QImage clean = face::makeCleanFace();
  return clean;
}

// Pointer positions the ticks cycle through: rings inside and round the face at uneven angles,
// some beyond its edges, and the vertical through the centre.
const std::vector<QPoint> &pointers() {
  static const std::vector<QPoint> all = [] {
    std::vector<QPoint> p;
    for (int i = 0; i < 997; ++i) {
      const double a = i * 0.7853;
      const double r = 20 + (i * 37) % 400;
      p.emplace_back(300 + static_cast<int>(std::lround(r * std::sin(a))),
                     300 - static_cast<int>(std::lround(r * std::cos(a))));
    }
    p.emplace_back(300, 100);
    p.emplace_back(300, 500);
    p.emplace_back(300, 300);
    return p;
  }();
  return all;
}

ClockState startState() {
  ClockState s;
  s.HrArmColor = colors::clBlue;
  s.MnArmColor = colors::clRed;
  s.Hr = 3;
  return s;
}

void BM_RestoreFloor(benchmark::State &st) {
  const QImage &clean = cleanFace();
  QImage picture = clean.copy();
  uchar *to = picture.bits();
  const uchar *from = clean.constBits();
  const size_t bytes = static_cast<size_t>(clean.sizeInBytes());
  for (auto _ : st) {
    std::memcpy(to, from, bytes);
    benchmark::DoNotOptimize(to);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_RestoreFloor)->Unit(benchmark::kMicrosecond)->Apply(repeated);

// A drag tick of either hand, the pointer going round the positions above.
template <void (*tick)(ClockState &, const QImage &, QImage &)>
void BM_DragTick(benchmark::State &st) {
  const QImage &clean = cleanFace();
  QImage picture = clean.copy();
  ClockState s = startState();
  const std::vector<QPoint> &p = pointers();
  size_t i = 0;
  for (auto _ : st) {
    s.newX = p[i].x();
    s.newY = p[i].y();
    if (++i == p.size()) i = 0;
    tick(s, clean, picture);
    benchmark::DoNotOptimize(picture.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK_TEMPLATE(BM_DragTick, drag::minuteDragTick)
    ->Name("BM_MinuteDragTick")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(repeated);
BENCHMARK_TEMPLATE(BM_DragTick, drag::hourDragTick)
    ->Name("BM_HourDragTick")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(repeated);

void BM_MinuteDragMapping(benchmark::State &st) {
  const std::vector<QPoint> &p = pointers();
  size_t i = 0;
  int hr = 3, oldMn = 0, direction = 0;
  for (auto _ : st) {
    const drag::MinuteDrag r = drag::minuteDrag(p[i].x(), p[i].y(), hr, oldMn, direction);
    if (++i == p.size()) i = 0;
    hr = r.Hr;
    oldMn = r.Mn;
    direction = r.RunningDirection;
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_MinuteDragMapping)->Unit(benchmark::kNanosecond)->Apply(repeated);

// What a tick adds to the floor besides the mapping: the two hands drawn on the face.
void BM_DrawBothHands(benchmark::State &st) {
  QImage picture = cleanFace().copy();
  const std::vector<QPoint> &p = pointers();
  size_t i = 0;
  for (auto _ : st) {
    const drag::MinuteDrag r = drag::minuteDrag(p[i].x(), p[i].y(), 3, 30, 0);
    if (++i == p.size()) i = 0;
    face::drawHand(picture, hands::origin, r.minuteEnd, hands::minuteWidth, colors::clRed);
    face::drawHand(picture, hands::origin, r.hourEnd, hands::hourWidth, colors::clBlue);
    benchmark::DoNotOptimize(picture.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawBothHands)->Unit(benchmark::kMicrosecond)->Apply(repeated);

// Processor time of this thread in nanoseconds, where the system offers it.
double threadNanoseconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e9 + t.tv_nsec;
#else
  return std::chrono::duration<double, std::nano>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
#endif
}

// The floor and the tick in turn, each timed on its own, so that both see the same load on a
// shared machine; reports the tick as a multiple of the floor.
template <void (*tick)(ClockState &, const QImage &, QImage &)>
void BM_TickAgainstFloor(benchmark::State &st) {
  const QImage &clean = cleanFace();
  QImage picture = clean.copy();
  uchar *to = picture.bits();
  const uchar *from = clean.constBits();
  const size_t bytes = static_cast<size_t>(clean.sizeInBytes());
  ClockState s = startState();
  const std::vector<QPoint> &p = pointers();
  size_t i = 0;
  double floorNs = 0, tickNs = 0;
  for (auto _ : st) {
    const double t0 = threadNanoseconds();
    std::memcpy(to, from, bytes);
    benchmark::DoNotOptimize(to);
    benchmark::ClobberMemory();
    const double t1 = threadNanoseconds();
    s.newX = p[i].x();
    s.newY = p[i].y();
    if (++i == p.size()) i = 0;
    tick(s, clean, picture);
    benchmark::DoNotOptimize(picture.constBits());
    benchmark::ClobberMemory();
    const double t2 = threadNanoseconds();
    floorNs += t1 - t0;
    tickNs += t2 - t1;
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["floor_us"] = floorNs / n / 1000;
  st.counters["tick_us"] = tickNs / n / 1000;
  st.counters["tick_per_floor"] = floorNs > 0 ? tickNs / floorNs : 0;
}
BENCHMARK_TEMPLATE(BM_TickAgainstFloor, drag::minuteDragTick)
    ->Name("BM_MinuteDragTickAgainstFloor")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(repeated);
BENCHMARK_TEMPLATE(BM_TickAgainstFloor, drag::hourDragTick)
    ->Name("BM_HourDragTickAgainstFloor")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(repeated);

void BM_HourDragMapping(benchmark::State &st) {
  const std::vector<QPoint> &p = pointers();
  size_t i = 0;
  for (auto _ : st) {
    const drag::HourDrag r = drag::hourDrag(p[i].x(), p[i].y());
    if (++i == p.size()) i = 0;
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_HourDragMapping)->Unit(benchmark::kNanosecond)->Apply(repeated);

// Prints as usual and keeps the median time of each benchmark, in nanoseconds, for the ratios.
// The ratios use processor time: on a shared machine the wall clock also counts time spent
// waiting for a core.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nanoseconds;
  std::map<std::string, double> wallNanoseconds;
  std::map<std::string, double> tickPerFloor;

  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Aggregate ||
          run.aggregate_name != "median" || run.iterations == 0) {
        continue;
      }
      const double n = static_cast<double>(run.iterations);
      nanoseconds[run.run_name.function_name] = run.cpu_accumulated_time * 1e9 / n;
      wallNanoseconds[run.run_name.function_name] = run.real_accumulated_time * 1e9 / n;
      const auto ratio = run.counters.find("tick_per_floor");
      if (ratio != run.counters.end()) tickPerFloor[run.run_name.function_name] = ratio->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cleanFace();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto floor = reporter.nanoseconds.find("BM_RestoreFloor");
  if (floor == reporter.nanoseconds.end() || floor->second <= 0) return 0;
  constexpr double target = 1.3;
  const double wallFloor = reporter.wallNanoseconds[floor->first];
  std::printf("\nFloor (memcpy of the clean face, %lld bytes): %.1f us processor time\n",
              static_cast<long long>(cleanFace().sizeInBytes()), floor->second / 1000);
  for (const char *name : {"BM_MinuteDragTick", "BM_HourDragTick"}) {
    const auto tick = reporter.nanoseconds.find(name);
    if (tick == reporter.nanoseconds.end()) continue;
    const double ratio = tick->second / floor->second;
    std::printf("%-20s %8.1f us  = %.2f x floor (target <= %.1f): %s; wall clock %.2f x\n", name,
                tick->second / 1000, ratio, target, ratio <= target ? "met" : "NOT met",
                reporter.wallNanoseconds[name] / wallFloor);
  }
  const auto hands = reporter.nanoseconds.find("BM_DrawBothHands");
  if (hands != reporter.nanoseconds.end()) {
    std::printf("%-20s %8.1f us  = %.2f x floor (mapping included)\n", hands->first.c_str(),
                hands->second / 1000, hands->second / floor->second);
  }
  for (const auto &[name, ratio] : reporter.tickPerFloor) {
    std::printf("%-30s tick = %.2f x floor, timed in turn (target <= %.1f): %s\n", name.c_str(),
                ratio, target, ratio <= target ? "met" : "NOT met");
  }
  for (const char *name : {"BM_MinuteDragMapping", "BM_HourDragMapping"}) {
    const auto mapping = reporter.nanoseconds.find(name);
    if (mapping == reporter.nanoseconds.end()) continue;
    std::printf("%-20s %8.1f ns  = %.4f x floor\n", name, mapping->second,
                mapping->second / floor->second);
  }
  return 0;
}
