#pragma once

#include <QSqlDatabase>
#include <QString>

namespace records {

enum class Dialect { Sqlite, Postgres };

// The schema's versions: 1 holds pupils, answers and settings; 2 adds each answer's mistake; 3
// adds running totals per pupil and level and per pupil and kind of mistake, kept by triggers;
// 4 numbers the answers in the order they were kept; 5 keeps each answer's question and answer
// as a teacher reads them and its part of the day's mark, and the running totals per practice;
// 6 keeps each pupil's seat number and the round each answer belongs to.
constexpr int kSchemaVersion = 6;

// The column (of `answers a`) that numbers the answers in the order they were kept, which puts
// answers of one millisecond in order: SQLite's rowid, which grows with every row added (the
// table has no INTEGER PRIMARY KEY, and nothing here vacuums), and on PostgreSQL a serial
// column of version 4.
QString keptOrder(Dialect dialect);

// The version a database holds: PRAGMA user_version on SQLite, the schema_version table on
// PostgreSQL; 0 for an empty database, -1 when it cannot be read (`error` then says why).
int schemaVersion(QSqlDatabase &db, Dialect dialect, QString *error);

// Brings the database from its version up to `target` in one transaction: all steps or none.
// Several programs may do it at once; the second finds the work done.
bool migrate(QSqlDatabase &db, Dialect dialect, QString *error, int target = kSchemaVersion);

}  // namespace records
