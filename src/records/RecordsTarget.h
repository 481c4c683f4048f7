#pragma once

#include <QString>

#include "records/ServerSettings.h"

namespace records {

// Where the answers go: an SQLite file, or a PostgreSQL server (named by its settings file)
// through a local SQLite queue, the outbox.
struct RecordsTarget {
  enum class Kind { Sqlite, Server };
  Kind kind = Kind::Sqlite;
  QString sqlitePath;          // Kind::Sqlite
  QString serverSettingsPath;  // Kind::Server: the INI file of ServerSettings
  SettingsScope settingsScope = SettingsScope::User;
  QString outboxPath;  // Kind::Server: the local queue
  // Something to tell once about how the target was chosen (a machine-wide settings file that
  // was damaged and left aside); empty as a rule.
  QString notice;

  static RecordsTarget file(const QString &path);
  // The SQLite file answers are written to first: the records file itself, or the outbox.
  RecordsTarget localFile() const;
};

// The server settings of the user running the program: records-server.ini in the program's
// settings folder (AppData\Local\P2_Vantor on Windows, ~/.config/P2_Vantor on Linux).
QString userServerSettingsPath();
// The machine-wide server settings an administrator writes for every user of the computer
// (C:\ProgramData\P2_Vantor on Windows, the first of $XDG_CONFIG_DIRS, /etc/xdg, on Linux).
QString machineServerSettingsPath();

// The target the program uses: `--records FILE` (in `recordsFile`) when given; else the server
// of the user's own settings file; else that of the machine-wide one; else the default file. A
// machine-wide file that is damaged or that others may change is left aside, and `notice` says
// so: the answers are then kept in the default file.
RecordsTarget chooseRecordsTarget(const QString &recordsFile);

}  // namespace records
