#pragma once

#include <QString>

// Who may change a settings file that every user of a computer reads (the machine-wide server
// settings): administrators only. On Windows that is the file's access list, on other systems
// its permission bits.
namespace records {

// Why others than administrators may change the file (in Chinese), or an empty text.
QString othersMayChange(const QString &path);

// Makes the file (or folder) readable by every user and changeable by administrators only.
// Returns the trouble in Chinese, or an empty text.
QString restrictToAdministrators(const QString &path);

#ifdef _WIN32
// The rule on an access list written as Windows' SDDL: whether it lets a group of ordinary users
// (Everyone, Users, Authenticated Users, interactive users, guests) write, change permissions or
// take ownership. Exposed for its test.
bool sddlLetsOrdinaryUsersChange(const QString &sddl);
#endif

}  // namespace records
