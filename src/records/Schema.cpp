#include "records/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace records {
namespace {

// Whether an answer (NEW or OLD in a trigger) counts and is right or is a counted wrong one.
QString counted(const char *row) {
  return QStringLiteral("CASE WHEN %1.moved_hands = 0 THEN 1 ELSE 0 END").arg(QLatin1String(row));
}
QString countedRight(const char *row) {
  return QStringLiteral(
             "CASE WHEN %1.moved_hands = 0 AND %1.hour_right <> 0 AND %1.minute_right <> 0 "
             "THEN 1 ELSE 0 END")
      .arg(QLatin1String(row));
}
QString countedWrong(const char *row) {
  return QStringLiteral("%1.moved_hands = 0 AND (%1.hour_right = 0 OR %1.minute_right = 0)")
      .arg(QLatin1String(row));
}

// A trigger on answers whose body is `statements` (each ended by a semicolon); PostgreSQL runs
// the body as a function of its own.
QStringList trigger(Dialect dialect, const QString &name, const char *event,
                    const QString &statements) {
  if (dialect == Dialect::Sqlite)
    return {QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON answers BEGIN %3 END")
                .arg(name, QLatin1String(event), statements)};
  return {QStringLiteral("CREATE FUNCTION %1_row() RETURNS trigger LANGUAGE plpgsql AS $body$ "
                         "BEGIN %2 RETURN NULL; END $body$")
              .arg(name, statements),
          QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON answers FOR EACH ROW EXECUTE FUNCTION "
                         "%1_row()")
              .arg(name, QLatin1String(event))};
}

// Version 3: running totals that the class page reads instead of a year of answers, kept by
// triggers in the same transaction as each answer (so any writer keeps them right), and the
// indexes the page's few row reads need.
//   level_totals:   per pupil and level, all answers, the counted ones, the counted right ones
//                   and the latest answer's moment;
//   mistake_totals: per pupil and kind, the counted wrong answers kept with that kind and the
//                   latest one's moment.
QStringList runningTotals(Dialect dialect) {
  const bool pg = dialect == Dialect::Postgres;
  const QString bigInt = pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
  const QString later = QStringLiteral(
      "CASE WHEN excluded.last_ms > %1.last_ms THEN excluded.last_ms ELSE "
      "%1.last_ms END");
  QStringList steps{
      QStringLiteral("CREATE TABLE level_totals (pupil_id %1 NOT NULL REFERENCES pupils(id), "
                     "level TEXT NOT NULL, all_answers INTEGER NOT NULL, counted INTEGER NOT "
                     "NULL, counted_right INTEGER NOT NULL, last_ms %1, "
                     "PRIMARY KEY (pupil_id, level))")
          .arg(bigInt),
      QStringLiteral("CREATE TABLE mistake_totals (pupil_id %1 NOT NULL REFERENCES pupils(id), "
                     "kind TEXT NOT NULL, wrong INTEGER NOT NULL, last_ms %1, "
                     "PRIMARY KEY (pupil_id, kind))")
          .arg(bigInt),
      QStringLiteral("INSERT INTO level_totals (pupil_id, level, all_answers, counted, "
                     "counted_right, last_ms) SELECT a.pupil_id, a.level, count(*), sum(%1), "
                     "sum(%2), max(a.answered_ms) FROM answers a GROUP BY a.pupil_id, a.level")
          .arg(counted("a"), countedRight("a")),
      QStringLiteral("INSERT INTO mistake_totals (pupil_id, kind, wrong, last_ms) "
                     "SELECT a.pupil_id, a.mistake, count(*), max(a.answered_ms) FROM answers a "
                     "WHERE %1 AND a.mistake <> '' GROUP BY a.pupil_id, a.mistake")
          .arg(countedWrong("a")),
      // The last ten counted answers of a pupil at a level, read from the index alone.
      QStringLiteral("CREATE INDEX answers_recent_at_level ON answers (pupil_id, level, "
                     "moved_hands, answered_ms, hour_right, minute_right)"),
      // Wrong answers kept without a kind (written before kinds were kept): few, found at once.
      QStringLiteral("CREATE INDEX answers_wrong_without_kind ON answers (pupil_id, answered_ms) "
                     "WHERE mistake = '' AND moved_hands = 0 AND (hour_right = 0 OR "
                     "minute_right = 0)"),
      // Indexes an earlier teacher's view made for itself; the totals replace them.
      QStringLiteral("DROP INDEX IF EXISTS answers_by_pupil_level"),
      QStringLiteral("DROP INDEX IF EXISTS answers_for_summary"),
  };
  // The server says so when an index above is not there: nothing worth a line in the output.
  if (pg) steps.prepend(QStringLiteral("SET LOCAL client_min_messages = warning"));
  steps += trigger(
      dialect, QStringLiteral("answers_totals_added"), "INSERT",
      QStringLiteral(
          "INSERT INTO level_totals (pupil_id, level, all_answers, counted, counted_right, "
          "last_ms) VALUES (new.pupil_id, new.level, 1, %1, %2, new.answered_ms) "
          "ON CONFLICT (pupil_id, level) DO UPDATE SET "
          "all_answers = level_totals.all_answers + 1, "
          "counted = level_totals.counted + excluded.counted, "
          "counted_right = level_totals.counted_right + excluded.counted_right, last_ms = %3; "
          "INSERT INTO mistake_totals (pupil_id, kind, wrong, last_ms) "
          "SELECT new.pupil_id, new.mistake, 1, new.answered_ms WHERE %4 AND new.mistake <> '' "
          "ON CONFLICT (pupil_id, kind) DO UPDATE SET wrong = mistake_totals.wrong + 1, "
          "last_ms = %5;")
          .arg(counted("new"), countedRight("new"), later.arg(QStringLiteral("level_totals")),
               countedWrong("new"), later.arg(QStringLiteral("mistake_totals"))));
  // A deleted answer (the outbox hands its answers on to the server) takes itself back out; the
  // latest moment is looked up again through the indexes.
  steps += trigger(
      dialect, QStringLiteral("answers_totals_removed"), "DELETE",
      QStringLiteral(
          "UPDATE level_totals SET all_answers = all_answers - 1, counted = counted - %1, "
          "counted_right = counted_right - %2, last_ms = (SELECT max(a.answered_ms) FROM "
          "answers a WHERE a.pupil_id = old.pupil_id AND a.level = old.level) "
          "WHERE pupil_id = old.pupil_id AND level = old.level; "
          "DELETE FROM level_totals WHERE pupil_id = old.pupil_id AND level = old.level AND "
          "all_answers <= 0; "
          "UPDATE mistake_totals SET wrong = wrong - 1, last_ms = (SELECT max(a.answered_ms) "
          "FROM answers a WHERE a.pupil_id = old.pupil_id AND a.mistake = old.mistake AND %3) "
          "WHERE pupil_id = old.pupil_id AND kind = old.mistake AND %4; "
          "DELETE FROM mistake_totals WHERE pupil_id = old.pupil_id AND kind = old.mistake AND "
          "wrong <= 0;")
          .arg(counted("old"), countedRight("old"), countedWrong("a"), countedWrong("old")));
  return steps;
}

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
          QStringLiteral("CREATE INDEX answers_by_time ON answers (answered_ms, id)"),
          QStringLiteral("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
      };
    case 2:
      return {QStringLiteral("ALTER TABLE answers ADD COLUMN mistake TEXT NOT NULL DEFAULT ''")};
    case 3:
      return runningTotals(dialect);
    case 4:
      // Answers are read by moment, then as kept; so are the last ten at a level, from the
      // index in that order (SQLite's indexes end in the rowid by themselves).
      if (!pg)
        return {QStringLiteral("DROP INDEX answers_by_time"),
                QStringLiteral("CREATE INDEX answers_in_order ON answers (answered_ms)"),
                QStringLiteral("DROP INDEX answers_recent_at_level"),
                QStringLiteral("CREATE INDEX answers_recent_at_level ON answers (pupil_id, level, "
                               "moved_hands, answered_ms)")};
      // Answers already there are numbered as they lie in the table, which is as they came.
      return {
          QStringLiteral("ALTER TABLE answers ADD COLUMN kept BIGSERIAL"),
          QStringLiteral("DROP INDEX answers_by_time"),
          QStringLiteral("CREATE INDEX answers_in_order ON answers (answered_ms, kept)"),
          QStringLiteral("DROP INDEX answers_by_pupil"),
          QStringLiteral("CREATE INDEX answers_by_pupil ON answers (pupil_id, answered_ms, kept)"),
          QStringLiteral("DROP INDEX answers_recent_at_level"),
          QStringLiteral("CREATE INDEX answers_recent_at_level ON answers (pupil_id, level, "
                         "moved_hands, answered_ms, kept, hour_right, minute_right)")};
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

QString keptOrder(Dialect dialect) {
  return dialect == Dialect::Sqlite ? QStringLiteral("a.rowid") : QStringLiteral("a.kept");
}

int schemaVersion(QSqlDatabase &db, Dialect dialect, QString *error) {
  QSqlQuery query(db);
  if (dialect == Dialect::Sqlite) {
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
      *error = query.lastError().text();
      return -1;
    }
    return query.value(0).toInt();
  }
  // Read from pg_class under this statement's snapshot: the name lookup of to_regclass() keeps
  // what the transaction saw before it waited for the migration lock, and would miss the table
  // another computer made meanwhile.
  if (!query.exec(QStringLiteral(
          "SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_class WHERE relname = 'schema_version' AND "
          "relnamespace = pg_catalog.current_schema()::pg_catalog.regnamespace)")) ||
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
