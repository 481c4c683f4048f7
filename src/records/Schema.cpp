#include "records/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace records {
namespace {

// What the running totals are kept by: version 3 keeps them per pupil and level (or kind), and
// marks an answer right by its two boxes; version 5 keeps them per pupil, practice and level
// (or kind), and an answer with a part of the day's mark is right only with that part right too.
struct TotalsShape {
  bool byPractice = false;
  bool partMark = false;
};

// Whether an answer (NEW or OLD in a trigger) counts and is right or is a counted wrong one.
QString counted(const char *row) {
  return QStringLiteral("CASE WHEN %1.moved_hands = 0 THEN 1 ELSE 0 END").arg(QLatin1String(row));
}
QString countedRight(const char *row, TotalsShape shape) {
  return QStringLiteral(
             "CASE WHEN %1.moved_hands = 0 AND %1.hour_right <> 0 AND %1.minute_right <> 0%2 "
             "THEN 1 ELSE 0 END")
      .arg(QLatin1String(row),
           shape.partMark
               ? QStringLiteral(" AND coalesce(%1.part_right, 1) <> 0").arg(QLatin1String(row))
               : QString());
}
QString countedWrong(const char *row, TotalsShape shape) {
  return QStringLiteral("%1.moved_hands = 0 AND (%1.hour_right = 0 OR %1.minute_right = 0%2)")
      .arg(QLatin1String(row), shape.partMark
                                   ? QStringLiteral(" OR %1.part_right = 0").arg(QLatin1String(row))
                                   : QString());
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

const char *const kTotalsTriggers[] = {"answers_totals_added", "answers_totals_removed"};

// The running totals that the class page reads instead of a year of answers, kept by triggers
// in the same transaction as each answer (so any writer keeps them right), counted from the
// answers already there:
//   level_totals:   per pupil (and practice) and level, all answers, the counted ones, the
//                   counted right ones and the latest answer's moment;
//   mistake_totals: per pupil (and practice) and kind, the counted wrong answers kept with that
//                   kind and the latest one's moment.
QStringList totals(Dialect dialect, TotalsShape shape) {
  const bool pg = dialect == Dialect::Postgres;
  const QString bigInt = pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
  const QString later = QStringLiteral(
      "CASE WHEN excluded.last_ms > %1.last_ms THEN excluded.last_ms ELSE "
      "%1.last_ms END");
  // The practice in each place the key is named: the column, the row's value, a match.
  const QString key = shape.byPractice ? QStringLiteral("practice, ") : QString();
  const QString keyColumn =
      shape.byPractice ? QStringLiteral("practice INTEGER NOT NULL, ") : QString();
  const QString aKey = shape.byPractice ? QStringLiteral("a.practice, ") : QString();
  const QString newKey = shape.byPractice ? QStringLiteral("new.practice, ") : QString();
  const QString oldMatch =
      shape.byPractice ? QStringLiteral(" AND practice = old.practice") : QString();
  const QString oldMatchA =
      shape.byPractice ? QStringLiteral(" AND a.practice = old.practice") : QString();
  QStringList steps{
      QStringLiteral("CREATE TABLE level_totals (pupil_id %1 NOT NULL REFERENCES pupils(id), "
                     "%2level TEXT NOT NULL, all_answers INTEGER NOT NULL, counted INTEGER NOT "
                     "NULL, counted_right INTEGER NOT NULL, last_ms %1, "
                     "PRIMARY KEY (pupil_id, %3level))")
          .arg(bigInt, keyColumn, key),
      QStringLiteral("CREATE TABLE mistake_totals (pupil_id %1 NOT NULL REFERENCES pupils(id), "
                     "%2kind TEXT NOT NULL, wrong INTEGER NOT NULL, last_ms %1, "
                     "PRIMARY KEY (pupil_id, %3kind))")
          .arg(bigInt, keyColumn, key),
      QStringLiteral("INSERT INTO level_totals (pupil_id, %1level, all_answers, counted, "
                     "counted_right, last_ms) SELECT a.pupil_id, %2a.level, count(*), sum(%3), "
                     "sum(%4), max(a.answered_ms) FROM answers a GROUP BY a.pupil_id, %2a.level")
          .arg(key, aKey, counted("a"), countedRight("a", shape)),
      QStringLiteral("INSERT INTO mistake_totals (pupil_id, %1kind, wrong, last_ms) "
                     "SELECT a.pupil_id, %2a.mistake, count(*), max(a.answered_ms) FROM answers a "
                     "WHERE %3 AND a.mistake <> '' GROUP BY a.pupil_id, %2a.mistake")
          .arg(key, aKey, countedWrong("a", shape)),
  };
  steps += trigger(
      dialect, QLatin1String(kTotalsTriggers[0]), "INSERT",
      QStringLiteral(
          "INSERT INTO level_totals (pupil_id, %1level, all_answers, counted, counted_right, "
          "last_ms) VALUES (new.pupil_id, %2new.level, 1, %3, %4, new.answered_ms) "
          "ON CONFLICT (pupil_id, %1level) DO UPDATE SET "
          "all_answers = level_totals.all_answers + 1, "
          "counted = level_totals.counted + excluded.counted, "
          "counted_right = level_totals.counted_right + excluded.counted_right, last_ms = %5; "
          "INSERT INTO mistake_totals (pupil_id, %1kind, wrong, last_ms) "
          "SELECT new.pupil_id, %2new.mistake, 1, new.answered_ms WHERE %6 AND new.mistake <> '' "
          "ON CONFLICT (pupil_id, %1kind) DO UPDATE SET wrong = mistake_totals.wrong + 1, "
          "last_ms = %7;")
          .arg(key, newKey, counted("new"), countedRight("new", shape),
               later.arg(QStringLiteral("level_totals")), countedWrong("new", shape),
               later.arg(QStringLiteral("mistake_totals"))));
  // A deleted answer (the outbox hands its answers on to the server) takes itself back out; the
  // latest moment is looked up again through the indexes.
  steps += trigger(
      dialect, QLatin1String(kTotalsTriggers[1]), "DELETE",
      QStringLiteral(
          "UPDATE level_totals SET all_answers = all_answers - 1, counted = counted - %1, "
          "counted_right = counted_right - %2, last_ms = (SELECT max(a.answered_ms) FROM "
          "answers a WHERE a.pupil_id = old.pupil_id AND a.level = old.level%5) "
          "WHERE pupil_id = old.pupil_id AND level = old.level%6; "
          "DELETE FROM level_totals WHERE pupil_id = old.pupil_id AND level = old.level%6 AND "
          "all_answers <= 0; "
          "UPDATE mistake_totals SET wrong = wrong - 1, last_ms = (SELECT max(a.answered_ms) "
          "FROM answers a WHERE a.pupil_id = old.pupil_id AND a.mistake = old.mistake%5 AND %3) "
          "WHERE pupil_id = old.pupil_id AND kind = old.mistake%6 AND %4; "
          "DELETE FROM mistake_totals WHERE pupil_id = old.pupil_id AND kind = old.mistake%6 AND "
          "wrong <= 0;")
          .arg(counted("old"), countedRight("old", shape), countedWrong("a", shape),
               countedWrong("old", shape), oldMatchA, oldMatch));
  return steps;
}

// Version 3: the running totals per pupil and level, and the indexes the class page's few row
// reads need.
QStringList runningTotals(Dialect dialect) {
  QStringList steps = totals(dialect, TotalsShape{});
  steps += {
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
  if (dialect == Dialect::Postgres)
    steps.prepend(QStringLiteral("SET LOCAL client_min_messages = warning"));
  return steps;
}

// Version 5: the practices beyond the 12-hour face. Each answer keeps the question and the
// answer as a teacher reads them and the part of the day's mark (NULL where the practice asks
// for none); the totals are kept per practice too, since practices share level names (整點)
// and kinds of mistakes; answers already kept are counted again into the new totals.
QStringList practiceTotals(Dialect dialect) {
  const bool pg = dialect == Dialect::Postgres;
  QStringList steps{
      QStringLiteral("ALTER TABLE answers ADD COLUMN question_text TEXT NOT NULL DEFAULT ''"),
      QStringLiteral("ALTER TABLE answers ADD COLUMN answer_text TEXT NOT NULL DEFAULT ''"),
      QStringLiteral("ALTER TABLE answers ADD COLUMN part_right INTEGER"),
  };
  for (const char *name : kTotalsTriggers) {
    if (pg) {
      steps << QStringLiteral("DROP TRIGGER %1 ON answers").arg(QLatin1String(name))
            << QStringLiteral("DROP FUNCTION %1_row()").arg(QLatin1String(name));
    } else {
      steps << QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(name));
    }
  }
  steps << QStringLiteral("DROP TABLE level_totals") << QStringLiteral("DROP TABLE mistake_totals");
  steps += totals(dialect, TotalsShape{true, true});
  steps << QStringLiteral("DROP INDEX answers_wrong_without_kind")
        << QStringLiteral(
               "CREATE INDEX answers_wrong_without_kind ON answers (pupil_id, answered_ms) "
               "WHERE mistake = '' AND moved_hands = 0 AND (hour_right = 0 OR minute_right = 0 "
               "OR part_right = 0)");
  // The last ten at a level of a practice, from the index alone on the server (SQLite's index
  // keeps its order by ending in the rowid, and reads the marks from the row).
  if (pg)
    steps << QStringLiteral("DROP INDEX answers_recent_at_level")
          << QStringLiteral(
                 "CREATE INDEX answers_recent_at_level ON answers (pupil_id, level, moved_hands, "
                 "answered_ms, kept, practice, hour_right, minute_right, part_right)");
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
    case 5:
      return practiceTotals(dialect);
    case 6:
      // The seat number of the class list (none: the list gave none), and the round of today's
      // practice an answer was given in (empty: no round). The class page reads a round's
      // answers by their id.
      return {QStringLiteral("ALTER TABLE pupils ADD COLUMN seat INTEGER"),
              QStringLiteral("ALTER TABLE answers ADD COLUMN round_id TEXT NOT NULL DEFAULT ''"),
              QStringLiteral("CREATE INDEX answers_by_round ON answers (round_id, pupil_id) "
                             "WHERE round_id <> ''")};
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
