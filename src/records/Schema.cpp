#include "records/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace records {
namespace {

QStringList stepStatements(int toVersion, Dialect dialect) {
  const bool pg = dialect == Dialect::Postgres;
  const QString serialKey = pg ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                               : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
  const QString bigInt = pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
  const QString real = pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
  switch (toVersion) {
    case 1:
      return {
          QStringLiteral("CREATE TABLE pupils (id %1, name TEXT NOT NULL UNIQUE, "
                         "retired INTEGER NOT NULL DEFAULT 0, created TEXT NOT NULL)")
              .arg(serialKey),
          QStringLiteral(
              "CREATE TABLE answers (id TEXT PRIMARY KEY, "
              "pupil_id %1 NOT NULL REFERENCES pupils(id), answered_at TEXT NOT NULL, "
              "answered_ms %1 NOT NULL, practice INTEGER NOT NULL, level TEXT NOT NULL, "
              "asked_hour INTEGER NOT NULL, asked_minute INTEGER NOT NULL, "
              "answer_hour TEXT NOT NULL, answer_minute TEXT NOT NULL, "
              "hour_right INTEGER NOT NULL, minute_right INTEGER NOT NULL, seconds %2 NOT NULL, "
              "hour_hint INTEGER NOT NULL, minute_hint INTEGER NOT NULL, "
              "moved_hands INTEGER NOT NULL)")
              .arg(bigInt, real),
          QStringLiteral("CREATE INDEX answers_by_pupil ON answers (pupil_id, answered_ms)"),
          QStringLiteral("CREATE INDEX answers_by_time ON answers (answered_ms)"),
          QStringLiteral("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
      };
    case 2:
      return {QStringLiteral("ALTER TABLE answers ADD COLUMN mistake TEXT NOT NULL DEFAULT ''")};
    default:
      return {};
  }
}

bool run(QSqlDatabase &db, const QString &sql, QString *error) {
  QSqlQuery query(db);
  if (query.exec(sql)) return true;
  *error = query.lastError().text();
  return false;
}

}  // namespace

int schemaVersion(QSqlDatabase &db, Dialect dialect, QString *error) {
  QSqlQuery query(db);
  if (dialect == Dialect::Sqlite) {
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
      *error = query.lastError().text();
      return -1;
    }
    return query.value(0).toInt();
  }
  if (!query.exec(QStringLiteral("SELECT to_regclass('schema_version') IS NOT NULL")) ||
      !query.next()) {
    *error = query.lastError().text();
    return -1;
  }
  if (!query.value(0).toBool()) return 0;
  if (!query.exec(QStringLiteral("SELECT coalesce(max(version), 0) FROM schema_version")) ||
      !query.next()) {
    *error = query.lastError().text();
    return -1;
  }
  return query.value(0).toInt();
}

bool migrate(QSqlDatabase &db, Dialect dialect, QString *error, int target) {
  const bool pg = dialect == Dialect::Postgres;
  // SQLite: take the write lock at once, so two programs starting together queue up here.
  // PostgreSQL: DDL is transactional; an advisory lock keeps two machines from racing.
  if (!run(db, pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"), error))
    return false;
  auto fail = [&]() {
    run(db, QStringLiteral("ROLLBACK"), error);
    return false;
  };
  if (pg && !run(db, QStringLiteral("SELECT pg_advisory_xact_lock(160016)"), error)) return fail();
  const int current = schemaVersion(db, dialect, error);
  if (current < 0) return fail();
  if (current >= target) return run(db, QStringLiteral("COMMIT"), error);
  if (pg && current == 0 &&
      !run(db, QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"), error))
    return fail();
  for (int version = current + 1; version <= target; ++version) {
    for (const QString &sql : stepStatements(version, dialect))
      if (!run(db, sql, error)) return fail();
  }
  const QString stamp = pg ? QStringLiteral("INSERT INTO schema_version (version) VALUES (%1)")
                           : QStringLiteral("PRAGMA user_version = %1");
  if (!run(db, stamp.arg(target), error)) return fail();
  return run(db, QStringLiteral("COMMIT"), error) || fail();
}

}  // namespace records
