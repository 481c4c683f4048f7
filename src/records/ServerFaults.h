#pragma once

#include <QSqlError>
#include <QString>

// What went wrong between the program and the room's server, from the driver's error: the
// server could not be reached at all, it refused the login (a wrong password, an unknown user,
// no right to connect), or it refused what the user may not do (a role without rights). Told
// apart so that the window says the right thing in Chinese, and says it once.
namespace records {

enum class ServerFault { Unreachable, LoginRefused, NoRights };

// A failed connection, by the text libpq gives (there is no error code for it): the server's
// own sentences, in English or in its Chinese translation.
ServerFault connectionFault(const QString &driverText);

// A refused statement (PostgreSQL's SQLSTATE 42501, insufficient privilege).
bool lacksRights(const QSqlError &error);

}  // namespace records
