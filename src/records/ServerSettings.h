#pragma once

#include <QString>

#include "records/StoreStatus.h"

namespace records {

// Where the computer room's PostgreSQL server is. Read from an INI file (keys host, port,
// database, user, teacher_user, and the password: `password` in the clear, or `password_sealed`
// sealed for this computer, see MachineSecret.h).
struct ServerSettings {
  QString host = QStringLiteral("127.0.0.1");
  int port = 5432;
  QString database;
  QString user;
  QString password;
  // The database role whose password the teacher types to open the teacher's view on the
  // server's records (never kept on a pupil's computer); empty: the view asks for the PIN.
  QString teacherUser;
};

// Whose file it is. A user's own file holds that user's password and may be read by its owner
// alone. The machine-wide file, written by an administrator for every user of the computer, may
// be read by all but changed by administrators only; it holds the pupils' password only sealed
// for this computer (Windows), never in the clear.
enum class SettingsScope { User, Machine };

// Reads `path`. A file that is missing, damaged, lacks the database name or the user, can be
// read by others (a user's file) or changed by others (the machine-wide file) is refused:
// `status` says why (never with the password) and the result is empty.
ServerSettings readServerSettings(const QString &path, StoreStatus *status,
                                  SettingsScope scope = SettingsScope::User);

// Why the settings cannot be written (a value empty or with control characters, a port out of
// range), in Chinese; empty when they can.
QString serverSettingsProblem(const ServerSettings &settings);

// Writes `settings` to `path` in one step (the folder is made when missing): a user's file
// readable by its owner alone; the machine-wide file changeable by administrators only, with
// the password sealed (where this system cannot seal, the machine-wide file keeps no password).
// Returns the trouble in Chinese, or an empty text.
QString writeServerSettings(const QString &path, const ServerSettings &settings,
                            SettingsScope scope);

}  // namespace records
