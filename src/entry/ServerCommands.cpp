/*
 * Offers three actions for a room's PostgreSQL server, one at a time. It can write the connection
 * settings to the machine-wide settings file, or seal the pupils' database password into that file
 * from standard input. It can also set up the two database roles, printing the SQL, or running it
 * directly when --owner is given. runServerCommand parses only its own options and ignores the
 * parse result, counts which of the three were asked and dispatches to setServer, setPassword,
 * runSetup or printSetup. The settings file is shared between the first two: setServer keeps a
 * password sealed earlier, and setPassword needs settings written earlier. Exit codes are 0 on
 * success, 1 on a refused or failed action and 2 for more than one action at once.
 */
#include "entry/ServerCommands.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include "records/MachineSecret.h"
#include "records/RecordsTarget.h"
#include "records/ScramVerifier.h"
#include "records/ServerRoles.h"
#include "records/ServerSettings.h"
#include "records/Store.h"

namespace room {
namespace {

using records::ServerSettings;
using records::SettingsScope;

// The three actions and the values they read; --host, --port and --database serve more than one
// action.
struct Options {
  QCommandLineOption setup{QStringLiteral("server-setup"),
                           QStringLiteral("印出設定教室伺服器的 SQL（兩個角色和它們的權限）；加上 "
                                          "--owner 時直接在伺服器上執行，然後結束。")};
  QCommandLineOption setServer{
      QStringLiteral("set-room-server"),
      QStringLiteral("把教室伺服器寫進這台電腦所有使用者共用的設定，然後結束。需要系統管理員。")};
  QCommandLineOption setPassword{
      QStringLiteral("set-room-server-password"),
      QStringLiteral("從標準輸入讀一行學生電腦用的資料庫密碼，封存在這台電腦共用的設定裡，然後"
                     "結束。需要系統管理員。")};
  QCommandLineOption host{QStringLiteral("host"), QStringLiteral("教室伺服器的位址。"),
                          QStringLiteral("HOST")};
  QCommandLineOption port{QStringLiteral("port"), QStringLiteral("教室伺服器的連接埠（5432）。"),
                          QStringLiteral("PORT")};
  QCommandLineOption database{QStringLiteral("database"), QStringLiteral("教室的資料庫。"),
                              QStringLiteral("NAME")};
  QCommandLineOption user{QStringLiteral("user"), QStringLiteral("學生電腦用的資料庫角色。"),
                          QStringLiteral("ROLE")};
  QCommandLineOption teacherUser{QStringLiteral("teacher-user"),
                                 QStringLiteral("老師的畫面用的資料庫角色（密碼由老師輸入）。"),
                                 QStringLiteral("ROLE")};
  QCommandLineOption owner{QStringLiteral("owner"),
                           QStringLiteral("資料庫的擁有者（--server-setup）。"),
                           QStringLiteral("ROLE")};
  QCommandLineOption pupilsRole{QStringLiteral("pupils-role"),
                                QStringLiteral("學生電腦的角色名稱（p2_vantor_pupils）。"),
                                QStringLiteral("ROLE")};
  QCommandLineOption teacherRole{QStringLiteral("teacher-role"),
                                 QStringLiteral("老師的角色名稱（p2_vantor_teacher）。"),
                                 QStringLiteral("ROLE")};

  // This order is the order --help lists them in.
  QList<QCommandLineOption> all() const {
    return {setup, setServer,   setPassword, host,       port,       database,
            user,  teacherUser, owner,       pupilsRole, teacherRole};
  }
};

// The settings the options name; `problem` says what is wrong with them.
ServerSettings fromOptions(const QCommandLineParser &parser, const Options &o, QString *problem) {
  ServerSettings settings;
  // Only host and port are trimmed; database and role names are taken exactly as typed.
  settings.host = parser.value(o.host).trimmed();
  settings.database = parser.value(o.database);
  settings.user = parser.value(o.user);
  settings.teacherUser = parser.value(o.teacherUser);
  const QString port = parser.value(o.port).trimmed();
  // A port that is not a whole number becomes 0 for serverSettingsProblem to judge; an empty
  // --port leaves the port ServerSettings starts with.
  if (!port.isEmpty()) {
    bool number = false;
    settings.port = port.toInt(&number);
    if (!number) settings.port = 0;
  }
  *problem = records::serverSettingsProblem(settings);
  return settings;
}

int setServer(const QCommandLineParser &parser, const Options &o, QTextStream &out,
              QTextStream &err) {
  QString problem;
  ServerSettings settings = fromOptions(parser, o, &problem);
  if (!problem.isEmpty()) {
    err << problem << QStringLiteral(" 伺服器的設定沒有改變。") << Qt::endl;
    return 1;
  }
  const QString path = records::machineServerSettingsPath();
  // A password set earlier stays (it is set on its own, from standard input).
  if (QFileInfo::exists(path)) {
    records::StoreStatus status;
    const ServerSettings before =
        records::readServerSettings(path, &status, SettingsScope::Machine);
    // Only the password is carried over; every other field comes from this command line, so an
    // option left out is written as empty.
    settings.password = before.password;
  }
  const QString trouble = records::writeServerSettings(path, settings, SettingsScope::Machine);
  if (!trouble.isEmpty()) {
    err << trouble << QStringLiteral(" 伺服器的設定沒有改變。") << Qt::endl;
    return 1;
  }
  out << QStringLiteral("已把教室伺服器 %1:%2/%3（使用者 %4）寫進 %5。")
             .arg(settings.host)
             .arg(settings.port)
             .arg(settings.database, settings.user, QDir::toNativeSeparators(path))
      << Qt::endl;
  return 0;
}

int setPassword(QTextStream &in, QTextStream &out, QTextStream &err) {
  // Read before anything else: nothing changes without it.
  const QString password = in.readLine();
  if (password.isEmpty()) {
    err << QStringLiteral("標準輸入沒有密碼。伺服器的設定沒有改變。") << Qt::endl;
    return 1;
  }
  // Sealing is checked first, so an unsupported system fails the same way whether settings exist
  // or not.
  if (!records::machineSealAvailable()) {
    err << QStringLiteral(
               "這個系統無法把密碼封存在全機共用的設定裡：請把密碼寫在每個使用者自己"
               "的 records-server.ini（chmod 600）或 ~/.pgpass。")
        << Qt::endl;
    return 1;
  }
  const QString path = records::machineServerSettingsPath();
  records::StoreStatus status;
  ServerSettings settings = records::readServerSettings(path, &status, SettingsScope::Machine);
  // A missing file means no server was set yet; a file that exists but does not read as Ready gets
  // the reader's own message instead.
  if (status.state != records::StoreState::Ready && !QFileInfo::exists(path)) {
    err << QStringLiteral("還沒有教室伺服器的設定：請先執行 P2_Vantor --set-room-server。")
        << Qt::endl;
    return 1;
  }
  if (status.state != records::StoreState::Ready) {
    err << status.message << Qt::endl;
    return 1;
  }
  // Only the password changes; the other settings are written back as they were read.
  settings.password = password;
  const QString trouble = records::writeServerSettings(path, settings, SettingsScope::Machine);
  if (!trouble.isEmpty()) {
    err << trouble << QStringLiteral(" 密碼沒有保存。") << Qt::endl;
    return 1;
  }
  out << QStringLiteral("已把密碼封存在 %1（只有這台電腦能解開）。")
             .arg(QDir::toNativeSeparators(path))
      << Qt::endl;
  return 0;
}

QString nameProblems(const records::RoleSetup &setup) {
  // Returns the first problem found, checking the pupils' role, the teacher's role and the
  // database name in that order, then refuses two roles with the same name.
  for (const QString &problem :
       {records::roleNameProblem(setup.roles.pupils), records::roleNameProblem(setup.roles.teacher),
        records::databaseNameProblem(setup.database)}) {
    if (!problem.isEmpty()) return problem;
  }
  if (setup.roles.pupils == setup.roles.teacher)
    return QStringLiteral("學生的角色和老師的角色不能同名。");
  return QString();
}

// Prints the statements, quoted by the PostgreSQL driver (no connection is made).
int printSetup(const records::RoleSetup &setup, QTextStream &out, QTextStream &err) {
  const bool quoted = records::withPostgresQuoting([&](const records::SqlQuoting &quoting) {
    out << QStringLiteral(
               "-- 教室伺服器的兩個角色：%1（學生的電腦）和 %2（老師的畫面）。\n"
               "-- 請用資料庫 %3 的擁有者執行（psql），資料表要先建立好：擁有者用本程式連上一次，"
               "或改用 --server-setup --owner 直接執行。\n"
               "-- 然後在 psql 裡設定兩個密碼：\\password %1 和 \\password %2。\n")
               .arg(setup.roles.pupils, setup.roles.teacher, setup.database);
    // The statements are wrapped in one transaction, so psql applies all of them or none.
    out << "BEGIN;\n";
    for (const QString &sql : records::roomRoleStatements(setup, quoting)) out << sql << ";\n";
    out << "COMMIT;" << Qt::endl;
  });
  if (!quoted) {
    err << QStringLiteral("找不到 Qt 的 PostgreSQL 驅動程式（qsqlpsql）。") << Qt::endl;
    return 1;
  }
  return 0;
}

int runSetup(const QCommandLineParser &parser, const Options &o, records::RoleSetup setup,
             QTextStream &in, QTextStream &out, QTextStream &err) {
  // The owner's connection takes host, port and database from the options and its user from
  // --owner.
  ServerSettings owner;
  owner.host = parser.value(o.host).trimmed();
  owner.database = setup.database;
  owner.user = parser.value(o.owner);
  // Unlike fromOptions, a port that is not a number becomes 0 through toInt's failure value, and
  // an unset --port keeps the default.
  if (parser.isSet(o.port)) owner.port = parser.value(o.port).toInt();
  const QString problem = records::serverSettingsProblem(owner);
  if (!problem.isEmpty()) {
    err << problem << QStringLiteral(" 伺服器沒有改變。") << Qt::endl;
    return 1;
  }
  // The owner's password, then the two new ones.
  owner.password = in.readLine();
  const QString pupilsPassword = in.readLine();
  const QString teacherPassword = in.readLine();
  // A missing line reads as empty, so the message names the three lines that standard input must
  // hold.
  for (const QString &password : {pupilsPassword, teacherPassword}) {
    const QString weak = records::rolePasswordProblem(password);
    if (!weak.isEmpty()) {
      err << QStringLiteral("標準輸入要有三行：擁有者的密碼、學生角色的新密碼、老師角色的新密碼。")
          << weak << QStringLiteral(" 伺服器沒有改變。") << Qt::endl;
      return 1;
    }
  }
  if (pupilsPassword == teacherPassword) {
    err << QStringLiteral("學生的角色和老師的角色要用不同的密碼。伺服器沒有改變。") << Qt::endl;
    return 1;
  }
  // Only the SCRAM-SHA-256 verifiers computed here go into the statements; the plain passwords are
  // not part of the setup handed to roomRoleStatements.
  setup.pupilsVerifier = records::scramSha256Verifier(pupilsPassword);
  setup.teacherVerifier = records::scramSha256Verifier(teacherPassword);

  // Opening as the owner makes the tables, or brings them to this program's version.
  records::Store store;
  const records::StoreStatus status = store.openServer(owner);
  if (!status.canWrite()) {
    err << status.message << QStringLiteral(" 伺服器沒有改變。") << Qt::endl;
    return 1;
  }
  // The owner's current schema is read into the setup before the statements are built from it.
  store.select(QStringLiteral("SELECT current_schema()"), {},
               [&setup](const QSqlQuery &q) { setup.schema = q.value(0).toString(); });
  // Names and texts are quoted by the open connection here, where printSetup has only the driver.
  const records::SqlQuoting quoting{
      [&store](const QString &name) { return store.quotedName(name); },
      [&store](const QString &text) { return store.quotedText(text); }};
  if (!store.runStatements(records::roomRoleStatements(setup, quoting))) {
    err << QStringLiteral("伺服器沒有改變（%1 是資料庫 %2 的擁有者嗎？）：%3")
               .arg(owner.user, owner.database, store.lastError())
        << Qt::endl;
    return 1;
  }
  out << QStringLiteral("已在資料庫 %1 設定角色 %2（學生的電腦）和 %3（老師的畫面）。")
             .arg(setup.database, setup.roles.pupils, setup.roles.teacher)
      << Qt::endl;
  return 0;
}

}  // namespace

// Built anew on each call; the program adds this list to the records' parser and to --help.
QList<QCommandLineOption> serverCommandOptions() {
  return Options().all();
}

std::optional<int> runServerCommand(const QStringList &args, QTextStream &in, QTextStream &out,
                                    QTextStream &err) {
  const Options o;
  QCommandLineParser parser;
  parser.addOptions(o.all());
  parser.parse(args);  // other options belong to other actions
  // Counting the three, rather than testing each in turn, lets a command that asks for two be
  // refused with exit code 2 before anything runs.
  const int asked = int(parser.isSet(o.setup)) + int(parser.isSet(o.setServer)) +
                    int(parser.isSet(o.setPassword));
  if (asked == 0) return std::nullopt;
  if (asked > 1) {
    err << QStringLiteral(
               "--server-setup、--set-room-server 和 --set-room-server-password "
               "一次只能用一個。")
        << Qt::endl;
    return 2;
  }
  if (parser.isSet(o.setServer)) return setServer(parser, o, out, err);
  if (parser.isSet(o.setPassword)) return setPassword(in, out, err);

  records::RoleSetup setup;
  setup.database = parser.value(o.database);
  // Without --pupils-role or --teacher-role, the names RoleSetup starts with are kept; all names
  // are checked before anything is printed or run.
  if (parser.isSet(o.pupilsRole)) setup.roles.pupils = parser.value(o.pupilsRole);
  if (parser.isSet(o.teacherRole)) setup.roles.teacher = parser.value(o.teacherRole);
  const QString problem = nameProblems(setup);
  if (!problem.isEmpty()) {
    err << problem << Qt::endl;
    return 1;
  }
  // With --owner the roles are made on the server from three lines of standard input; without it
  // the SQL is only printed, for the owner to run in psql.
  if (parser.isSet(o.owner)) return runSetup(parser, o, setup, in, out, err);
  return printSetup(setup, out, err);
}

}  // namespace room
