#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>
#include <QTextStream>
#include <optional>

// The computer room's server without a window, for whoever sets up the room:
//   P2_Vantor --server-setup --database NAME [--pupils-role R] [--teacher-role T]
//       prints the SQL that makes the pupils' and the teacher's roles and gives them their
//       rights (ServerRoles.h), for the database's owner to run (psql), passwords set with
//       psql's \password;
//   P2_Vantor --server-setup --owner OWNER --host HOST [--port P] --database NAME [...]
//       runs it as the owner: reads the owner's password, then the pupils' role's and the
//       teacher's role's new passwords, one line each, from standard input; makes the tables
//       first when they are not there yet. The passwords reach the server only as SCRAM
//       verifiers (ScramVerifier.h).
//   P2_Vantor --set-room-server --host HOST [--port P] --database NAME --user ROLE
//             [--teacher-user ROLE]
//       writes the machine-wide server settings for every user of this computer (the MSI's
//       SERVERHOST, SERVERPORT, SERVERDATABASE, SERVERUSER and SERVERTEACHERUSER come here);
//   P2_Vantor --set-room-server-password
//       reads the pupils' role's password as one line from standard input into them, sealed
//       for this computer (Windows); never as an argument, never an MSI property.
// The machine-wide settings need an administrator's rights (an elevated prompt on Windows,
// root on Linux).
namespace room {

// The options with their --help texts, for the program's option list.
QList<QCommandLineOption> serverCommandOptions();

// Runs one of the commands when `args` (program name first) asks for it: prints one line
// saying what it did, or the SQL (or a clear message on `err`), and returns the exit code, 0 on
// success. Returns nothing when `args` asks for none.
std::optional<int> runServerCommand(const QStringList &args, QTextStream &in, QTextStream &out,
                                    QTextStream &err);

}  // namespace room
