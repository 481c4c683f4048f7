// One redraw of the face (restore the clean face, draw both hands) against the floor that the
// restore alone cannot beat: a plain memcpy of as many bytes as the picture holds. And the two
// faces of the time-passing practices (the big face and the start's small one, 150 px) against a
// memcpy of both their pictures: a second face must cost no more a pixel than the first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "clock/ClockState.h"
#include "clock/Colors.h"
#include "clock/FacePicture.h"
#include "clock/HandGeometry.h"

namespace {

const QImage &cleanFace() {
  static const QImage clean = face::makeCleanFace();
  return clean;
}

void BM_Redraw(benchmark::State &run) {
  const QImage &clean = cleanFace();
  QImage picture = clean.copy();
  ClockState state;
  state.HrArmColor = colors::clBlue;
  state.MnArmColor = colors::clRed;
  int step = 0;
  for (auto _ : run) {
    // A different time every round: 720 times, minute hand and hour hand both moving.
    state.Hr = (step / 60) % 12;
    state.Mn = step % 60;
    step = (step + 7) % 720;
    face::drawClock(state, clean, picture);
    benchmark::DoNotOptimize(picture.constBits());
    benchmark::ClobberMemory();
  }
  run.SetBytesProcessed(run.iterations() * clean.sizeInBytes());
}

void BM_MemcpyFloor(benchmark::State &run) {
  const QImage &clean = cleanFace();
  const size_t bytes = static_cast<size_t>(clean.sizeInBytes());
  std::vector<unsigned char> target(bytes, 0);
  for (auto _ : run) {
    std::memcpy(target.data(), clean.constBits(), bytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  run.SetBytesProcessed(run.iterations() * clean.sizeInBytes());
}

// The two strokes alone, without the restore: what the redraw adds to the copy.
void BM_HandsOnly(benchmark::State &run) {
  QImage picture = cleanFace().copy();
  int step = 0;
  for (auto _ : run) {
    const int hr = (step / 60) % 12, mn = step % 60;
    step = (step + 7) % 720;
    face::drawHand(picture, hands::origin,
                   hands::handEnd(hands::minuteDrawingAngle(mn), hands::minuteLength),
                   hands::minuteWidth, colors::clRed);
    face::drawHand(picture, hands::origin,
                   hands::handEnd(hands::hourDrawingAngle(hr, mn), hands::hourLength),
                   hands::hourWidth, colors::clBlue);
    benchmark::DoNotOptimize(picture.constBits());
    benchmark::ClobberMemory();
  }
}

// The start's face beside the big one, as the window draws it: a quarter of the size.
const QImage &smallCleanFace() {
  static const QImage clean = face::makeCleanFace(0.25);
  return clean;
}

void BM_TwoFacesRedraw(benchmark::State &run) {
  const QImage &big = cleanFace();
  const QImage &small = smallCleanFace();
  QImage bigPicture = big.copy(), smallPicture = small.copy();
  ClockState end, start;
  for (ClockState *s : {&end, &start}) {
    s->HrArmColor = colors::clBlue;
    s->MnArmColor = colors::clRed;
  }
  int step = 0;
  for (auto _ : run) {
    end.Hr = (step / 60) % 12;
    end.Mn = step % 60;
    start.Hr = (end.Hr + 9) % 12;
    start.Mn = (end.Mn + 35) % 60;
    step = (step + 7) % 720;
    face::drawClock(end, big, bigPicture);
    face::drawClock(start, small, smallPicture);
    benchmark::DoNotOptimize(bigPicture.constBits());
    benchmark::DoNotOptimize(smallPicture.constBits());
    benchmark::ClobberMemory();
  }
  run.SetBytesProcessed(run.iterations() * (big.sizeInBytes() + small.sizeInBytes()));
}

void BM_MemcpyTwoFacesFloor(benchmark::State &run) {
  const QImage &big = cleanFace();
  const QImage &small = smallCleanFace();
  const size_t bigBytes = static_cast<size_t>(big.sizeInBytes());
  const size_t smallBytes = static_cast<size_t>(small.sizeInBytes());
  std::vector<unsigned char> bigTarget(bigBytes, 0), smallTarget(smallBytes, 0);
  for (auto _ : run) {
    std::memcpy(bigTarget.data(), big.constBits(), bigBytes);
    std::memcpy(smallTarget.data(), small.constBits(), smallBytes);
    benchmark::DoNotOptimize(bigTarget.data());
    benchmark::DoNotOptimize(smallTarget.data());
    benchmark::ClobberMemory();
  }
  run.SetBytesProcessed(run.iterations() * (big.sizeInBytes() + small.sizeInBytes()));
}

BENCHMARK(BM_MemcpyFloor);
BENCHMARK(BM_Redraw);
BENCHMARK(BM_HandsOnly);
BENCHMARK(BM_MemcpyTwoFacesFloor);
BENCHMARK(BM_TwoFacesRedraw);

// Prints as usual and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  std::map<std::string, double> seconds, cpuSeconds;

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      // With repetitions the median, which comes after the single runs, has the last word.
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        cpuSeconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        cpuSeconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
  }
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto redraw = reporter.seconds.find("BM_Redraw");
  const auto floor = reporter.seconds.find("BM_MemcpyFloor");
  if (redraw == reporter.seconds.end() || floor == reporter.seconds.end() || floor->second <= 0) {
    std::printf("ratio: needs both BM_Redraw and BM_MemcpyFloor in the run\n");
    return 0;
  }
  // Judged on processor time, which a shared machine disturbs less than wall time.
  const double wallRatio = redraw->second / floor->second;
  const double ratio = reporter.cpuSeconds["BM_Redraw"] / reporter.cpuSeconds["BM_MemcpyFloor"];
  std::printf("redraw / memcpy of %lld bytes: %.3f processor, %.3f wall (target <= 1.30): %s\n",
              static_cast<long long>(cleanFace().sizeInBytes()), ratio, wallRatio,
              ratio <= 1.30 ? "within" : "over");
  // Two faces: against the copy of both pictures, and against one face's own ratio.
  const double two = reporter.cpuSeconds["BM_TwoFacesRedraw"];
  const double twoFloor = reporter.cpuSeconds["BM_MemcpyTwoFacesFloor"];
  if (two > 0 && twoFloor > 0) {
    std::printf("two faces / memcpy of both: %.3f processor (target <= 1.30, one face %.3f): %s\n",
                two / twoFloor, ratio, two / twoFloor <= 1.30 ? "within" : "over");
  }
  return 0;
}
