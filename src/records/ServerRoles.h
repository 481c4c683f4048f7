#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The two database roles of a computer room's server, and the SQL that gives each exactly its
// rights on the room's database (the tables already made, by the database's owner):
//   the pupils' role: reads the class's names and the room's two choices (the `room.` settings,
//     through a row policy), adds answers, and adds the pupil of an answer whose name is not on
//     the server yet; it reads no answer, no other setting (the teacher's PIN hash), changes and
//     deletes nothing. Its password is kept on the pupils' computers (sealed on Windows).
//   the teacher's role: reads everything, changes the class list and the settings, adds and
//     deletes no answers. Its password is typed by the teacher when the teacher's view opens and
//     is never kept.
// The running totals stay right whoever adds an answer: the triggers that keep them run with
// their owner's rights (SECURITY DEFINER, with the search path fixed).
namespace records {

struct RoomRoles {
  QString pupils = QStringLiteral("p2_vantor_pupils");
  QString teacher = QStringLiteral("p2_vantor_teacher");
};

// Why the text cannot be a role's name (in Chinese), or an empty text: 1 to 63 characters of
// a-z, 0-9 and _, not starting with a digit and not starting with pg_.
QString roleNameProblem(const QString &name);
// Why the text cannot name the room's database in these statements, or an empty text: 1 to 63
// characters, none of them a control character, a quote or a dot.
QString databaseNameProblem(const QString &name);

// How names and texts are quoted: the PostgreSQL driver's identifier and literal quoting.
struct SqlQuoting {
  std::function<QString(const QString &)> name;
  std::function<QString(const QString &)> text;
};

struct RoleSetup {
  RoomRoles roles;
  QString database;
  QString schema = QStringLiteral("public");  // where the tables are
  // SCRAM verifiers (ScramVerifier.h) to set as the roles' passwords; empty: left as they are.
  QString pupilsVerifier;
  QString teacherVerifier;
};

// The statements, in order, for one transaction; run again they give the same rights. Every
// name and literal in them is validated (the problems above must be empty, the verifiers of
// SCRAM's form) and quoted with `quoting`; nothing else from outside is in them.
QStringList roomRoleStatements(const RoleSetup &setup, const SqlQuoting &quoting);

}  // namespace records
