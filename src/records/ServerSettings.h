#pragma once

#include <QString>

#include "records/StoreStatus.h"

namespace records {

// Where the computer room's PostgreSQL server is. Read from an INI file (keys host, port,
// database, user, password) that only its owner may read, because it holds the password.
struct ServerSettings {
  QString host = QStringLiteral("127.0.0.1");
  int port = 5432;
  QString database;
  QString user;
  QString password;
};

// Reads `path`. A file that is missing, lacks the database name or can be read by its group or
// by others is refused: `status` says why (never with the password) and the result is empty.
ServerSettings readServerSettings(const QString &path, StoreStatus *status);

}  // namespace records
