// The class in the teacher's hands: the name picker over the real window opening for a class of
// 40 against one of 5 (it must open within one frame, 16.7 ms), and a 40-row .xlsx class list
// imported (under 50 ms), read alone and read into a new SQLite records file. The .xlsx is
// written for the run by tests/records/write_class_lists.py (openpyxl), as the tests write it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "records/ClassListFile.h"
#include "records/Store.h"
#include "window/NamePicker.h"
#include "window/ufVantor.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr double kImportLimitMs = 50;

// Each measure's wall time (mean and slowest) and processor time (mean), in milliseconds. Other
// work on the machine stretches the wall time; the processor time is the steadier figure, and the
// one judged.
struct Times {
  double total = 0;
  double processor = 0;
  int count = 0;
  double slowest = 0;
  double mean() const { return count ? total / count : -1; }
  double processorMean() const { return count ? processor / count : -1; }
};
std::map<std::string, Times> timesMs;

QTemporaryDir &scratch() {
  static QTemporaryDir dir;
  return dir;
}

QString xlsxOf40() {
  static QString path;
#if defined(VANTOR_PYTHON3) && defined(VANTOR_LIST_WRITER)
  if (path.isEmpty()) {
    QProcess writer;
    writer.start(QStringLiteral(VANTOR_PYTHON3),
                 {QStringLiteral(VANTOR_LIST_WRITER), scratch().path()});
    if (writer.waitForFinished(120000) && writer.exitCode() == 0)
      path = scratch().filePath(QStringLiteral("class40.xlsx"));
  }
#endif
  return path;
}

QList<records::ListedPupil> classOf(int count, int variant) {
  static const QStringList family = {"王", "陳", "林", "黃", "張", "李", "吳", "劉"};
  static const QStringList given = {"小明", "美玲", "志豪", "怡君", "家豪", "雅婷", "宗翰"};
  QList<records::ListedPupil> pupils;
  for (int i = 0; i < count; ++i)
    pupils.append({family[i % family.size()] + given[(i * 3) % given.size()] +
                       QString::number(i + 100 * variant),
                   (i * 17) % count + 1});
  return pupils;
}

double threadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Wall and processor time from its making on.
struct Stopwatch {
  QElapsedTimer wall;
  double processorStart = threadMs();
  Stopwatch() { wall.start(); }
};

void keep(const std::string &name, const Stopwatch &watch) {
  const double ms = double(watch.wall.nsecsElapsed()) / 1e6;
  Times &times = timesMs[name];
  times.total += ms;
  times.processor += threadMs() - watch.processorStart;
  ++times.count;
  times.slowest = std::max(times.slowest, ms);
}

// setPupils and open, then the paint the first frame shows. A class's list the picker has not
// shown yet (the first pupil of the day, or after the teacher imported a list): every round gives
// it a list of other names. The second argument 1 gives it the same list again, as "換人" does.
void BM_PickerOpens(benchmark::State &run) {
  static TForm71 *form = [] {
    auto *made = new TForm71;
    made->show();
    QApplication::processEvents();
    return made;
  }();
  auto *picker = form->findChild<NamePicker *>();
  const bool again = run.range(1) == 1;
  const QList<records::ListedPupil> lists[2] = {classOf(int(run.range(0)), 0),
                                                classOf(int(run.range(0)), 1)};
  const std::string name = "picker/" + std::to_string(run.range(0)) + (again ? "/again" : "/new");
  int round = 0;
  for (auto _ : run) {
    const Stopwatch watch;
    picker->setPupils(lists[again ? 0 : round++ % 2]);
    picker->open();
    picker->repaint();
    keep(name, watch);
    run.PauseTiming();
    picker->hide();
    run.ResumeTiming();
  }
}

void BM_ImportXlsx40Read(benchmark::State &run) {
  const QString path = xlsxOf40();
  if (path.isEmpty()) {
    run.SkipWithError("no class list writer (python3-openpyxl)");
    return;
  }
  for (auto _ : run) {
    const Stopwatch watch;
    const records::ClassListResult list = records::readClassListFile(path);
    if (list.pupils.size() != 40) run.SkipWithError("the list did not read as 40 pupils");
    keep("read", watch);
  }
}

void BM_ImportXlsx40IntoRecords(benchmark::State &run) {
  const QString path = xlsxOf40();
  if (path.isEmpty()) {
    run.SkipWithError("no class list writer (python3-openpyxl)");
    return;
  }
  int round = 0;
  for (auto _ : run) {
    run.PauseTiming();
    auto store = std::make_unique<records::Store>();
    store->openSqlite(scratch().filePath(QStringLiteral("import-%1.sqlite").arg(round++)));
    run.ResumeTiming();
    const Stopwatch watch;
    const std::optional<int> added = store->addPupils(records::readClassListFile(path).names);
    if (added.value_or(0) != 40) run.SkipWithError("the 40 pupils were not added");
    keep("records", watch);
    run.PauseTiming();
    store.reset();
    run.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_PickerOpens)
    ->Args({5, 0})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ImportXlsx40Read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportXlsx40IntoRecords)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const auto times = [](const std::string &name) {
    const auto found = timesMs.find(name);
    return found == timesMs.end() ? Times() : found->second;
  };
  const Times five = times("picker/5/new");
  std::printf("\n");
  for (const char *name : {"picker/40/new", "picker/40/again"}) {
    const Times forty = times(name);
    if (forty.count == 0) continue;
    std::printf(
        "%s: %.1f ms processor, %.1f ms wall on average, at most %.1f (one frame: %.1f ms): %s; "
        "%.1f × 5 names\n",
        name, forty.processorMean(), forty.mean(), forty.slowest, kFrameMs,
        forty.processorMean() < kFrameMs ? "within" : "over",
        five.count ? forty.processorMean() / five.processorMean() : 0.0);
  }
  for (const auto &[key, what] :
       {std::pair{"read", "read alone"}, std::pair{"records", "read into new records"}}) {
    const Times import = times(key);
    if (import.count == 0) continue;
    std::printf(
        "a 40-row .xlsx %s: %.1f ms processor, %.1f ms wall on average, at most %.1f (limit %.0f "
        "ms): %s\n",
        what, import.processorMean(), import.mean(), import.slowest, kImportLimitMs,
        import.mean() < kImportLimitMs ? "within" : "over");
  }
  return 0;
}
