// The teacher's view over a year of a school's answers (300,000 rows, 30 pupils), on SQLite and
// on a real PostgreSQL server started for the run: the class page must open in under 300 ms and
// one pupil's page in under 100 ms. Each is printed against a floor measured in the same run:
// the least any page does, listing the class's pupils; and over 30,000 answers as well as
// 300,000, to show how the cost grows with the records. Times are the mean wall time a page
// takes (the server's work is in another process) next to this process's processor time; on a
// loaded machine the processor time is the steadier figure for SQLite.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "PgServer.h"
#include "progress/ViewRecords.h"

namespace {

constexpr int kPupils = 30;
constexpr int kYear = 300000;

// A year of answers made by the database itself in one statement: spread evenly over the year
// up to now, every pupil, every level, a quarter wrong, some after moving the hands.
bool fillYear(const QSqlDatabase &db, bool postgres, int answers, qint64 firstPupil,
              QString *error) {
  const qint64 end = QDateTime::currentMSecsSinceEpoch();
  const qint64 step = 365LL * 24 * 3600 * 1000 / answers;
  const QString when =
      postgres ? QStringLiteral(
                     "to_char(to_timestamp(ms / 1000.0) AT TIME ZONE 'UTC', "
                     "'YYYY-MM-DD\"T\"HH24:MI:SS\".000+00:00\"')")
               : QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S.000+00:00', ms / 1000, 'unixepoch')");
  const QString sql =
      QStringLiteral(
          "INSERT INTO answers (id, pupil_id, answered_at, answered_ms, practice, level, "
          "asked_hour, "
          "asked_minute, answer_hour, answer_minute, hour_right, minute_right, seconds, hour_hint, "
          "minute_hint, moved_hands, mistake) "
          "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %1), "
          "t(n, ms) AS (SELECT n, CAST(%2 AS BIGINT) - CAST(%1 - n AS BIGINT) * %3 FROM g) "
          "SELECT 'bench-' || CAST(n AS TEXT), %4 + n % %5, %6, ms, n % 3 / 2, "
          "CASE n / 7 % 5 WHEN 0 THEN '整點' WHEN 1 THEN '半點' WHEN 2 THEN '一刻' "
          "WHEN 3 THEN '五分' ELSE '任意' END, 1 + n % 12, n * 7 % 60, "
          "CAST(1 + n % 12 AS TEXT), CAST(n * 7 % 60 AS TEXT), "
          "CASE WHEN n % 4 = 0 THEN 0 ELSE 1 END, CASE WHEN n % 6 = 0 THEN 0 ELSE 1 END, 4.5, 0, "
          "0, "
          "CASE WHEN n % 17 = 0 THEN 1 ELSE 0 END, "
          "CASE WHEN n % 4 <> 0 AND n % 6 <> 0 THEN '' WHEN n % 1000 = 0 THEN '' "
          "WHEN n % 3 = 0 THEN '長短針弄反' WHEN n % 3 = 1 THEN '差五分' ELSE '分針讀成數字' END "
          "FROM t")
          .arg(answers)
          .arg(end)
          .arg(step)
          .arg(firstPupil)
          .arg(kPupils)
          .arg(when);
  QSqlQuery query(db);
  if (query.exec(sql)) return true;
  *error = query.lastError().text();
  return false;
}

struct Year {
  QTemporaryDir dir;
  std::unique_ptr<teacher::ViewRecords> records;
  QString error;
};

// The server and the records, made on first use and let go before the application ends (the
// database connections must close while Qt is still up, and before the server stops).
std::unique_ptr<PgServer> running;
std::map<std::pair<bool, int>, Year> years;

PgServer *server(QString *error) {
  static QString failed;
  if (!running && failed.isEmpty()) {
    if (!PgServer::available()) {
      failed = QStringLiteral("PostgreSQL is not installed");
    } else {
      running = std::make_unique<PgServer>();
      if (!running->start(&failed)) running.reset();
    }
  }
  *error = failed;
  return running.get();
}

// `answers` answers on one database, made once on first use.
Year &year(bool postgres, int answers) {
  Year &y = years[{postgres, answers}];
  if (y.records || !y.error.isEmpty()) return y;
  auto records = std::make_unique<teacher::ViewRecords>();
  const QString connection = QStringLiteral("bench-fill");
  QSqlDatabase db;
  if (postgres) {
    PgServer *pg = server(&y.error);
    const QString name = QStringLiteral("bench%1").arg(answers);
    if (!pg || !pg->createDatabase(name, &y.error)) return y;
    const records::ServerSettings s = pg->settings(name);
    if (!records->store().openServer(s).canWrite())
      return y.error = records->store().lastError(), y;
    db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setDatabaseName(s.database);
    db.setUserName(s.user);
    db.setPassword(s.password);
  } else {
    const QString path = y.dir.filePath(QStringLiteral("year.sqlite"));
    if (!records->store().openSqlite(path).canWrite())
      return y.error = records->store().lastError(), y;
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
  }
  QStringList names;
  for (int i = 0; i < kPupils; ++i) names << QStringLiteral("學生%1").arg(i + 1);
  records->store().addPupils(names);
  const auto pupils = records->store().pupils();
  if (!pupils || pupils->size() != kPupils) return y.error = QStringLiteral("no pupils"), y;
  const bool filled = db.open() && fillYear(db, postgres, answers, pupils->front().id, &y.error);
  if (filled) QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(connection);
  if (filled) y.records = std::move(records);
  return y;
}

void report(benchmark::State &state, double floorMs, double limitMs) {
  state.counters["limit_ms"] = limitMs;
  state.counters["floor_ms"] = floorMs;
}

double floorMs(teacher::ViewRecords &records) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < 20; ++i) benchmark::DoNotOptimize(records.store().pupils());
  return timer.nsecsElapsed() / 20 / 1e6;
}

void classPage(benchmark::State &state) {
  Year &y = year(state.range(0) != 0, int(state.range(1)));
  if (!y.records) return state.SkipWithError(qPrintable(y.error));
  const double floor = floorMs(*y.records);
  for (auto _ : state) {
    auto rows = y.records->classSummary(QDateTime::currentDateTime());
    if (!rows || rows->size() != kPupils) return state.SkipWithError("no class page");
    benchmark::DoNotOptimize(rows);
  }
  report(state, floor, 300);
}

void pupilPage(benchmark::State &state) {
  Year &y = year(state.range(0) != 0, int(state.range(1)));
  if (!y.records) return state.SkipWithError(qPrintable(y.error));
  const double floor = floorMs(*y.records);
  for (auto _ : state) {
    auto page = y.records->pupilPage(QStringLiteral("學生7"), QDateTime::currentDateTime());
    if (!page || page->lastAnswers.size() != 20) return state.SkipWithError("no pupil page");
    benchmark::DoNotOptimize(page);
  }
  report(state, floor, 100);
}

}  // namespace

BENCHMARK(classPage)
    ->ArgNames({"postgres", "answers"})
    ->ArgsProduct({{0, 1}, {kYear / 10, kYear}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(pupilPage)
    ->ArgNames({"postgres", "answers"})
    ->ArgsProduct({{0, 1}, {kYear / 10, kYear}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Mean time per page against its limit and its floor, as ratios.
  class Ratios : public benchmark::ConsoleReporter {
   public:
    void ReportRuns(const std::vector<Run> &runs) override {
      ConsoleReporter::ReportRuns(runs);
      for (const Run &run : runs) {
        if (run.error_occurred) continue;
        const double ms = run.GetAdjustedRealTime();
        const double cpuMs = run.GetAdjustedCPUTime();
        const double floor = run.counters.at("floor_ms");
        const double limit = run.counters.at("limit_ms");
        std::printf(
            "%s: %.1f ms wall (%.1f ms processor here) = %.2f of its %.0f ms limit, %.1f x the "
            "floor (%.2f ms)\n",
            run.benchmark_name().c_str(), ms, cpuMs, ms / limit, limit, floor > 0 ? ms / floor : 0,
            floor);
      }
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  years.clear();
  running.reset();
  return 0;
}
