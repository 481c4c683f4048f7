#pragma once

#include <QString>

namespace records {

// Where the answers go: an SQLite file, or a PostgreSQL server (named by its settings file)
// through a local SQLite queue, the outbox.
struct RecordsTarget {
  enum class Kind { Sqlite, Server };
  Kind kind = Kind::Sqlite;
  QString sqlitePath;          // Kind::Sqlite
  QString serverSettingsPath;  // Kind::Server: the INI file of ServerSettings
  QString outboxPath;          // Kind::Server: the local queue

  static RecordsTarget file(const QString &path);
  // The SQLite file answers are written to first: the records file itself, or the outbox.
  RecordsTarget localFile() const;
};

// The target the program uses: `--records FILE` (in `recordsFile`) when given; else the server
// when a records-server.ini exists in the program's settings folder; else the default file.
RecordsTarget chooseRecordsTarget(const QString &recordsFile);

}  // namespace records
