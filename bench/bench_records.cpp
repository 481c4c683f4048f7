// The records' costs, each against a floor measured in the same run:
// - handing one checked answer to the writer (records on) against filling in the answer alone
//   (records off): the caller's cost, with its 95th percentile;
// - exporting 10k, 100k and 300k answers of 30 pupils, of every practice, against writing the
//   same CSV from memory (each as this thread's processor time, the steady figure on a loaded
//   machine, and wall time);
// - importing a class of 40 names against parsing the list alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "records/AnswerWriter.h"
#include "records/ClassList.h"
#include "records/CsvFormat.h"
#include "records/Export.h"
#include "records/Store.h"

using namespace records;

namespace {

QTemporaryDir &scratch() {
  static QTemporaryDir dir;
  return dir;
}

AnswerRecord answer(int index) {
  AnswerRecord r;
  r.id = QUuid::createUuid();
  r.pupil = QStringLiteral("學生%1").arg(index % 30);
  r.answeredAt = QDateTime::currentDateTime().addSecs(index);
  // Every practice; those beyond the 12-hour face with their texts and part of the day's mark.
  r.practice = allPractices[size_t(index) % allPractices.size()];
  r.level = QStringLiteral("五分");
  r.askedHour = 1 + index % 12;
  r.askedMinute = (index * 5) % 60;
  r.answerHour = QString::number(r.askedHour);
  r.answerMinute = QString::number(r.askedMinute);
  r.hourRight = true;
  r.minuteRight = index % 4 != 0;
  r.seconds = 4.2;
  if (r.practice != Practice::Reading && r.practice != Practice::Setting) {
    r.questionText =
        QStringLiteral("下午 %1:%2").arg(r.askedHour).arg(r.askedMinute, 2, 10, QLatin1Char('0'));
    r.answerText =
        QStringLiteral("%1:%2").arg(r.askedHour + 12).arg(r.askedMinute, 2, 10, QLatin1Char('0'));
  }
  if (r.practice == Practice::TimeOfDay || r.practice == Practice::TwentyFour)
    r.partRight = index % 5 != 0;
  return r;
}

double percentile95(std::vector<qint64> &nanoseconds) {
  std::sort(nanoseconds.begin(), nanoseconds.end());
  return nanoseconds.empty() ? 0 : double(nanoseconds[nanoseconds.size() * 95 / 100]);
}

double handOverFloorP95 = 0;
double handOverP95 = 0;
// Milliseconds of the last round, by size: the export and its floor, processor and wall.
struct Spent {
  double cpuMs = 0;
  double wallMs = 0;
};
std::map<int, Spent> exportMs, exportFloorMs;
double importMs = 0, importFloorMs = 0;

double msSince(const QElapsedTimer &timer) {
  return timer.nsecsElapsed() / 1e6;
}

double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Processor and wall time of one piece of work on this thread (SQLite works on the caller's).
class Stopwatch {
 public:
  Stopwatch() : cpuStart_(threadCpuMs()) { wall_.start(); }
  Spent spent() const { return {threadCpuMs() - cpuStart_, msSince(wall_)}; }

 private:
  double cpuStart_;
  QElapsedTimer wall_;
};

// Records off: the window fills in the answer and goes on.
void BM_CheckRecordsOff(benchmark::State &state) {
  std::vector<qint64> times;
  int i = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    AnswerRecord r = answer(i++);
    benchmark::DoNotOptimize(r);
    times.push_back(timer.nsecsElapsed());
  }
  handOverFloorP95 = percentile95(times);
  state.counters["p95_us"] = handOverFloorP95 / 1000;
}

// Records on: the same, and the answer handed to the writer (SQLite, write-ahead log).
void BM_CheckRecordsOn(benchmark::State &state) {
  RecordsTarget target;
  target.sqlitePath = scratch().filePath(QStringLiteral("handover.sqlite"));
  AnswerWriter writer(target);
  writer.flush();
  std::vector<qint64> times;
  int i = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    writer.submit(answer(i++));
    times.push_back(timer.nsecsElapsed());
    // A pupil checks an answer every few seconds: let the writer keep up between checks.
    state.PauseTiming();
    writer.flush();
    state.ResumeTiming();
  }
  const double p95 = percentile95(times);
  handOverP95 = p95;
  state.counters["p95_us"] = p95 / 1000;
  state.counters["p95_added_us"] = (p95 - handOverFloorP95) / 1000;
  state.counters["ratio_to_floor"] = handOverFloorP95 > 0 ? p95 / handOverFloorP95 : 0;
}

// What the writer's thread spends on one answer: one transaction, synced to the disk.
void BM_WriteOneAnswerOnDisk(benchmark::State &state) {
  Store store;
  store.openSqlite(scratch().filePath(QStringLiteral("write.sqlite")));
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.writeAnswer(answer(i++)));
}

// Records of `rows` answers, made once per size.
Store &recordsOf(int rows) {
  static std::map<int, std::unique_ptr<Store>> stores;
  std::unique_ptr<Store> &store = stores[rows];
  if (!store) {
    store = std::make_unique<Store>();
    store->openSqlite(scratch().filePath(QStringLiteral("export-%1.sqlite").arg(rows)));
    QVector<AnswerRecord> batch;
    for (int i = 0; i < rows; ++i) {
      batch.append(answer(i));
      if (batch.size() == 5000 || i == rows - 1) {
        store->writeAnswers(batch);
        batch.clear();
      }
    }
  }
  return *store;
}

void BM_ExportFloorFromMemory(benchmark::State &state) {
  const int rows = int(state.range(0));
  std::vector<AnswerRecord> answers;
  recordsOf(rows).forEachAnswer([&](const AnswerRecord &r) {
    answers.push_back(r);
    return true;
  });
  const QString path = scratch().filePath(QStringLiteral("floor.csv"));
  for (auto _ : state) {
    const Stopwatch watch;
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(csvHeader());
    for (const AnswerRecord &r : answers) file.write(csvRow(r));
    file.commit();
    exportFloorMs[rows] = watch.spent();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void BM_ExportFromRecords(benchmark::State &state) {
  const int rows = int(state.range(0));
  Store &store = recordsOf(rows);
  const QString path = scratch().filePath(QStringLiteral("export.csv"));
  QString error;
  for (auto _ : state) {
    const Stopwatch watch;
    benchmark::DoNotOptimize(exportCsv(store, path, &error));
    exportMs[rows] = watch.spent();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

QByteArray classOf40() {
  QByteArray list;
  for (int i = 0; i < 40; ++i) list += QStringLiteral("王小明%1\n").arg(i).toUtf8();
  return list;
}

void BM_ImportFloorParseOnly(benchmark::State &state) {
  const QByteArray list = classOf40();
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(parseClassList(list));
    importFloorMs = msSince(timer);
  }
}

void BM_ImportClassOf40(benchmark::State &state) {
  const QByteArray list = classOf40();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<Store>();
    store->openSqlite(scratch().filePath(QStringLiteral("import-%1.sqlite").arg(round++)));
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(store->addPupils(parseClassList(list).names));
    importMs = std::max(importMs, msSince(timer));
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_CheckRecordsOff)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckRecordsOn)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteOneAnswerOnDisk)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFloorFromMemory)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFromRecords)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFloorParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportClassOf40)->Iterations(30)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);  // the writer's threads post to their own event loops
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf(
      "\nhand-over of one answer, p95: %.1f us on, %.1f us off: %.1f us added "
      "(limit 2000 us), ratio %.1f: %s\n",
      handOverP95 / 1000, handOverFloorP95 / 1000, (handOverP95 - handOverFloorP95) / 1000,
      handOverFloorP95 > 0 ? handOverP95 / handOverFloorP95 : 0.0,
      handOverP95 - handOverFloorP95 < 2e6 ? "within" : "over");
  for (const auto &[rows, spent] : exportMs) {
    const Spent floor = exportFloorMs[rows];
    std::printf(
        "export of %6d answers: %7.1f ms processor (%7.1f wall), from memory %7.1f ms processor "
        "(%7.1f wall), ratio %.2f, %.2f ms per 1000 rows%s\n",
        rows, spent.cpuMs, spent.wallMs, floor.cpuMs, floor.wallMs,
        floor.cpuMs > 0 ? spent.cpuMs / floor.cpuMs : 0.0, spent.cpuMs * 1000 / rows,
        rows == 300000
            ? (spent.cpuMs < 2000 ? " (limit 2000 ms: within)" : " (limit 2000 ms: over)")
            : "");
  }
  if (importMs > 0)
    std::printf(
        "import of a class of 40 (slowest round): %.2f ms, parsing alone %.3f ms "
        "(limit 100 ms): %s\n",
        importMs, importFloorMs, importMs < 100 ? "within" : "over");
  return 0;
}
