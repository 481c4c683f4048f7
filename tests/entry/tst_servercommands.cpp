// --server-setup, --set-room-server and --set-room-server-password: the roles' SQL printed, or
// run as the owner on a real PostgreSQL server with the passwords read from standard input; the
// machine-wide settings written for every user; faulty input changes nothing.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "PgServer.h"
#include "SampleAnswers.h"
#include "entry/ServerCommands.h"
#include "records/MachineSecret.h"
#include "records/RecordsTarget.h"
#include "records/ServerSettings.h"
#include "records/Store.h"

using namespace records;

namespace {

// One command run: the exit code, or no code when the arguments are not a server command, plus the
// text written to standard output and standard error.
struct Run {
  std::optional<int> code;
  QString out;
  QString err;
};

// Standard input defaults to empty, which is what the runs that only print or only check their
// options need.
Run runServer(const QStringList &options, const QString &input = QString()) {
  QString in = input;
  Run run;
  QTextStream inStream(&in);
  QTextStream outStream(&run.out);
  QTextStream errStream(&run.err);
  run.code = room::runServerCommand(QStringList{QStringLiteral("P2_Vantor")} + options, inStream,
                                    outStream, errStream);
  return run;
}

// The passwords setupAsOwner gives the two roles. faultySetupChangesNothing then checks they still
// log in, so a refused setup is shown to keep the old passwords.
const QString pupilsPassword = QStringLiteral("pupils-Pw-2468");
const QString teacherPassword = QStringLiteral("teacher-Pw-1357");

}  // namespace

// QtTest runs the private slots in the order declared. setupAsOwner starts the server held in
// server_ and sets serverUp_, and the slots after it use that same server and the roles it made.
class TestServerCommands : public QObject {
  Q_OBJECT

 private slots:
  void printsTheRolesSql();
  void faultyNamesPrintNothing_data();
  void faultyNamesPrintNothing();
  void setupAsOwner();
  void faultySetupChangesNothing_data();
  void faultySetupChangesNothing();
  void machineWideSettings();
  void otherArgumentsAreNotOurs();

 private:
  QStringList ownerOptions() const;
  bool canLogIn(const QString &user, const QString &password) const;
  PgServer server_;
  bool serverUp_ = false;
};

// Without --owner, --server-setup connects to nothing: it only prints the SQL inside one
// transaction.
void TestServerCommands::printsTheRolesSql() {
  const Run run = runServer(
      {QStringLiteral("--server-setup"), QStringLiteral("--database"), QStringLiteral("三年甲班")});
  QCOMPARE(run.code, std::optional<int>(0));
  QVERIFY(run.err.isEmpty());
  QVERIFY(run.out.contains(QStringLiteral("BEGIN;\n")));
  QVERIFY(run.out.trimmed().endsWith(QStringLiteral("COMMIT;")));
  // The database name goes into the SQL as a double-quoted identifier, Chinese characters
  // included.
  QVERIFY(run.out.contains(QStringLiteral("GRANT CONNECT ON DATABASE \"三年甲班\"")));
  QVERIFY(run.out.contains(QStringLiteral("GRANT INSERT ON answers TO \"p2_vantor_pupils\"")));
  // No password is set by the printed SQL: the owner sets them with psql's \password.
  QVERIFY(!run.out.contains(QStringLiteral("PASSWORD")));
  QVERIFY(run.out.contains(QStringLiteral("\\password p2_vantor_pupils")));
}

// Each row must be refused before anything is printed: a missing database, quotes inside names,
// two equal role names, or two actions in one run.
void TestServerCommands::faultyNamesPrintNothing_data() {
  QTest::addColumn<QStringList>("options");
  QTest::newRow("no database") << QStringList{"--server-setup"};
  QTest::newRow("database with a quote") << QStringList{"--server-setup", "--database", "a\"b"};
  QTest::newRow("pupils' role with SQL")
      << QStringList{"--server-setup", "--database", "room", "--pupils-role", "x\"; DROP ROLE y"};
  QTest::newRow("the same role twice") << QStringList{
      "--server-setup", "--database", "room", "--pupils-role", "one", "--teacher-role", "one"};
  QTest::newRow("two actions at once")
      << QStringList{"--server-setup", "--set-room-server", "--database", "room"};
}

void TestServerCommands::faultyNamesPrintNothing() {
  QFETCH(QStringList, options);
  const Run run = runServer(options);
  // A code must be present, so the options count as ours, and it must not be 0.
  QVERIFY(run.code.has_value() && *run.code != 0);
  QVERIFY(run.out.isEmpty());
  QVERIFY(!run.err.isEmpty());
}

// The owner's options name the user, host, port and database of the test server. The owner's
// password is not among them; it comes as the first line of standard input.
QStringList TestServerCommands::ownerOptions() const {
  const ServerSettings s = server_.settings(QStringLiteral("room"));
  return {QStringLiteral("--server-setup"),
          QStringLiteral("--owner"),
          s.user,
          QStringLiteral("--host"),
          s.host,
          QStringLiteral("--port"),
          QString::number(s.port),
          QStringLiteral("--database"),
          s.database};
}

// Logs in as the given role to the test database. canWrite is the sign that the login worked.
bool TestServerCommands::canLogIn(const QString &user, const QString &password) const {
  ServerSettings s = server_.settings(QStringLiteral("room"));
  s.user = user;
  s.password = password;
  Store store;
  return store.openServer(s).canWrite();
}

// Run as the owner on an empty database: the tables are made, then the roles, whose passwords
// came from standard input; the pupils' role adds answers and reads none.
void TestServerCommands::setupAsOwner() {
  if (!PgServer::available()) QSKIP(qPrintable(PgServer::missing()));
  QString error;
  QVERIFY2(server_.start(&error), qPrintable(error));
  QVERIFY2(server_.createDatabase(QStringLiteral("room"), &error), qPrintable(error));
  // Set only once the server and its database exist, so the later slot skips instead of failing
  // when this setup could not run.
  serverUp_ = true;

  // Three lines of standard input, in order: the owner's password, the pupils' role password, and
  // the teacher's role password.
  const Run run =
      runServer(ownerOptions(), PgServer::password() + QLatin1Char('\n') + pupilsPassword +
                                    QLatin1Char('\n') + teacherPassword + QLatin1Char('\n'));
  QVERIFY2(run.code == std::optional<int>(0), qPrintable(run.err));
  QVERIFY(run.out.contains(QStringLiteral("p2_vantor_pupils")));
  for (const QString &secret : {PgServer::password(), pupilsPassword, teacherPassword}) {
    QVERIFY(!run.out.contains(secret));
    // No password may show in the printed output or in the server's log.
    QVERIFY(!server_.log().contains(secret));
  }

  ServerSettings pupils = server_.settings(QStringLiteral("room"));
  pupils.user = QStringLiteral("p2_vantor_pupils");
  pupils.password = pupilsPassword;
  Store store;
  QVERIFY(store.openServer(pupils).canWrite());
  QVERIFY(store.writeAnswer(sampleAnswer(QStringLiteral("王小明"), 1)));
  // The pupils' role can add an answer but cannot read the answers, and the refused SELECT is
  // reported as a lack of rights.
  QVERIFY(!store.runStatements({QStringLiteral("SELECT * FROM answers")}));
  QVERIFY(store.lastErrorLackedRights());
  QVERIFY(canLogIn(QStringLiteral("p2_vantor_teacher"), teacherPassword));
}

// %1 is replaced with the owner's real password, so each row is wrong in one way only. The new
// passwords all differ from the working ones, so if one were applied, the later logins with the
// old passwords would fail.
void TestServerCommands::faultySetupChangesNothing_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("said");
  QTest::newRow("wrong owner's password") << "wrong-Pw-0000\nother-pupils-Pw\nother-teacher-Pw\n"
                                          << QStringLiteral("拒絕");
  QTest::newRow("short password") << "%1\nshort\nother-teacher-Pw\n" << QStringLiteral("三行");
  QTest::newRow("one line only") << "%1\n" << QStringLiteral("三行");
  QTest::newRow("the same password twice") << "%1\nother-same-Pw-1\nother-same-Pw-1\n"
                                           << QStringLiteral("不同的密碼");
}

// The roles keep the passwords of the setup before.
void TestServerCommands::faultySetupChangesNothing() {
  if (!serverUp_) QSKIP("needs the server of setupAsOwner");
  QFETCH(QString, input);
  QFETCH(QString, said);
  // The owner's options are the same as in the setup, so only the standard input differs.
  const Run run = runServer(ownerOptions(), input.arg(PgServer::password()));
  QCOMPARE(run.code, std::optional<int>(1));
  QVERIFY2(run.err.contains(said), qPrintable(run.err));
  // Even when the setup is refused, the error text must not repeat the owner's password.
  QVERIFY(!run.err.contains(PgServer::password()));
  QVERIFY(canLogIn(QStringLiteral("p2_vantor_pupils"), pupilsPassword));
  QVERIFY(canLogIn(QStringLiteral("p2_vantor_teacher"), teacherPassword));
}

// --set-room-server writes the file every user of the computer reads; the password comes on
// its own from standard input, sealed for this computer, or is refused where no seal exists.
void TestServerCommands::machineWideSettings() {
#ifdef _WIN32
  QSKIP("the machine-wide folder is Windows' own ProgramData (the MSI's test writes it)");
#else
  QTemporaryDir machineDir;
  // Points the machine-wide configuration folder at a temporary folder, and the next check makes
  // sure the settings path landed inside it.
  qputenv("XDG_CONFIG_DIRS", machineDir.path().toLocal8Bit());
  const QString path = machineServerSettingsPath();
  QVERIFY(path.startsWith(machineDir.path()));

  // A port that is not a number is refused with 1, and no file is written.
  Run run = runServer({"--set-room-server", "--host", "10.0.0.5", "--port", "x", "--database",
                       "room", "--user", "p2_vantor_pupils"});
  QCOMPARE(run.code, std::optional<int>(1));
  QVERIFY(!QFile::exists(path));

  run = runServer({"--set-room-server", "--host", "10.0.0.5", "--port", "5433", "--database",
                   "room", "--user", "p2_vantor_pupils", "--teacher-user", "p2_vantor_teacher"});
  QVERIFY2(run.code == std::optional<int>(0), qPrintable(run.err));
  StoreStatus status;
  // Reads the file back as the machine's settings, the way the program would.
  const ServerSettings read = readServerSettings(path, &status, SettingsScope::Machine);
  QCOMPARE(status.state, StoreState::Ready);
  QCOMPARE(read.host, QStringLiteral("10.0.0.5"));
  QCOMPARE(read.port, 5433);
  QCOMPARE(read.database, QStringLiteral("room"));
  QCOMPARE(read.user, QStringLiteral("p2_vantor_pupils"));
  QCOMPARE(read.teacherUser, QStringLiteral("p2_vantor_teacher"));

  // No password on standard input: nothing changes.
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Keeps the bytes from before, to show that a refused password write leaves the file exactly as
  // it was.
  const QByteArray before = file.readAll();
  file.close();
  // Empty standard input means there is no password to store, so the run is refused.
  run = runServer({"--set-room-server-password"}, QString());
  QCOMPARE(run.code, std::optional<int>(1));
  run = runServer({"--set-room-server-password"}, pupilsPassword + QLatin1Char('\n'));
  QVERIFY(!run.err.contains(pupilsPassword));
  QVERIFY(!run.out.contains(pupilsPassword));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray after = file.readAll();
  // Whether the password is stored or refused, it never appears in the file in the clear.
  QVERIFY(!after.contains(pupilsPassword.toUtf8()));
  // Only where this computer can seal the password does the write succeed, and the sealed value
  // then reads back as the password.
  if (machineSealAvailable()) {
    QCOMPARE(run.code, std::optional<int>(0));
    QCOMPARE(readServerSettings(path, &status, SettingsScope::Machine).password, pupilsPassword);
  } else {
    // No seal here: the password belongs in each user's own file, and the machine's stays.
    QCOMPARE(run.code, std::optional<int>(1));
    // The refusal names the per-user settings file, where the password goes instead.
    QVERIFY(run.err.contains(QStringLiteral("records-server.ini")));
    QCOMPARE(after, before);
  }
  qunsetenv("XDG_CONFIG_DIRS");
#endif
}

void TestServerCommands::otherArgumentsAreNotOurs() {
  // None of these is a server command: no options, the PIN command, or --database on its own. Each
  // gives no code, so the caller passes them on.
  QVERIFY(!runServer({}).code);
  QVERIFY(!runServer({QStringLiteral("--set-teacher-pin")}).code);
  QVERIFY(!runServer({QStringLiteral("--database"), QStringLiteral("room")}).code);
}

QTEST_GUILESS_MAIN(TestServerCommands)
#include "tst_servercommands.moc"
