// The room's server settings without a server: what is written is what is read back, whatever
// the values hold; a damaged or wrongly protected file is refused with a message that names it
// and never the password; the machine-wide file is chosen after the user's own and left aside
// when damaged; the password is sealed for the machine on Windows and kept out of a machine-wide
// file elsewhere. Also the pieces the server's roles are made of: the names allowed, the
// passwords' SCRAM verifiers (against one PostgreSQL made), the login faults told apart.
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "records/MachineSecret.h"
#include "records/RecordsTarget.h"
#include "records/ScramVerifier.h"
#include "records/ServerFaults.h"
#include "records/ServerRoles.h"
#include "records/ServerSettings.h"
#include "records/SettingsFileAccess.h"
#include "records/Store.h"

using namespace records;

// QTest's typed data column for ServerFault at 1031 needs the enum registered as a metatype.
Q_DECLARE_METATYPE(records::ServerFault)

namespace {

// A complete, valid settings record that each test starts from. It sets both the pupils' user and
// the teacher's user, so a round trip can check every text field.
ServerSettings sample() {
  ServerSettings s;
  s.host = QStringLiteral("room-server.school.tw");
  s.port = 5433;
  s.database = QStringLiteral("room");
  s.user = QStringLiteral("p2_vantor_pupils");
  s.teacherUser = QStringLiteral("p2_vantor_teacher");
  s.password = QStringLiteral("pupils-Pw-2468");
  return s;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty file read
// the same.
QByteArray bytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file closes when it goes out of scope, so the bytes are on disk before the caller reads them
// back.
void writeText(const QString &path, const QByteArray &text) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
}

}  // namespace

// Tests the server settings file, role names, SCRAM verifiers, role statements and login fault
// classification without any server running. Each test works on files in its own temporary
// directory. The machine-wide path test steers the configuration folder through an environment
// variable and restores it at the end.
class TestServerSettings : public QObject {
  Q_OBJECT

 private slots:
  // Qt's test mode points QStandardPaths at test locations, so userServerSettingsPath and the
  // records path never touch the real user's files.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void writtenIsRead_data();
  void writtenIsRead();
  void badValuesAreNotWritten_data();
  void badValuesAreNotWritten();
  void damagedFileRefused_data();
  void damagedFileRefused();
  void machineWideFile();
  void machineWideFileChosenAfterTheUsersOwn();
  void scramVerifierIsPostgresOwn();
  void namesAndPasswords_data();
  void namesAndPasswords();
  void roleStatementsQuoteEveryName();
  void loginFaults_data();
  void loginFaults();
#ifdef _WIN32
  void accessListRule_data();
  void accessListRule();
#endif
};

// Each row holds characters that INI files treat as delimiters, quoting, comments or multibyte
// text, so a value written unescaped would read back changed.
void TestServerSettings::writtenIsRead_data() {
  QTest::addColumn<QString>("value");
  QTest::newRow("plain") << QStringLiteral("pupils-Pw-2468");
  QTest::newRow("comma and semicolon") << QStringLiteral("a,b;c");
  QTest::newRow("quotes and backslash") << QStringLiteral("x\"y\\z'");
  QTest::newRow("equals, hash, spaces") << QStringLiteral(" k=v #not a comment ");
  QTest::newRow("Chinese") << QStringLiteral("教室伺服器 𠮷");
}

// Any value comes back as it went in, in every field that takes text.
void TestServerSettings::writtenIsRead() {
  QFETCH(QString, value);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("records-server.ini"));
  ServerSettings written = sample();
  // The host must not be blank, as the "no host" row of badValuesAreNotWritten shows. A value that
  // is blank after trimming therefore leaves the sample's host in place.
  written.host = value.trimmed().isEmpty() ? written.host : value;
  written.database = value;
  written.user = value;
  written.teacherUser = value;
  written.password = value;
  QCOMPARE(writeServerSettings(path, written, SettingsScope::User), QString());
  StoreStatus status;
  const ServerSettings read = readServerSettings(path, &status);
  QCOMPARE(status.state, StoreState::Ready);
  QCOMPARE(read.host, written.host);
  QCOMPARE(read.port, written.port);
  QCOMPARE(read.database, value);
  QCOMPARE(read.user, value);
  QCOMPARE(read.teacherUser, value);
  QCOMPARE(read.password, value);
#ifndef _WIN32
  // A user's file holds the password: its owner alone reads it.
  QCOMPARE(QFile(path).permissions() & 0x0077, QFileDevice::Permissions());
#endif
}

// Each row breaks one field of an otherwise valid sample. The write must refuse it and leave no
// file behind.
void TestServerSettings::badValuesAreNotWritten_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("value");
  QTest::newRow("no host") << "host" << QString();
  QTest::newRow("no database") << "database" << QString();
  QTest::newRow("no user") << "user" << QString();
  QTest::newRow("port 0") << "port"
                          << "0";
  QTest::newRow("port too high") << "port"
                                 << "65536";
  QTest::newRow("newline in the password") << "password"
                                           << "pw\ninjected=1";
  QTest::newRow("newline in the host") << "host"
                                       << "a\nuser=postgres";
}

void TestServerSettings::badValuesAreNotWritten() {
  QFETCH(QString, field);
  QFETCH(QString, value);
  ServerSettings s = sample();
  if (field == QLatin1String("host")) s.host = value;
  if (field == QLatin1String("database")) s.database = value;
  if (field == QLatin1String("user")) s.user = value;
  // toInt gives 0 and 65536 here, one below and one above the valid port range.
  if (field == QLatin1String("port")) s.port = value.toInt();
  if (field == QLatin1String("password")) s.password = value;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("records-server.ini"));
  const QString problem = writeServerSettings(path, s, SettingsScope::User);
  QVERIFY(!problem.isEmpty());
  QVERIFY(!QFile::exists(path));
  // The password row's value begins with "pw". This check fails if the refusal message repeats the
  // rejected value. The sample's own password has a capital P, so it does not trigger a false
  // match.
  QVERIFY(!problem.contains(QStringLiteral("pw")));
}

void TestServerSettings::damagedFileRefused_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("no database") << QByteArray("host=a\nuser=u\npassword=s3cret\n");
  QTest::newRow("port not a number") << QByteArray("database=d\nuser=u\nport=x\npassword=s3cret\n");
  QTest::newRow("port out of range") << QByteArray("database=d\nuser=u\nport=99999\n");
  // The explicit length of 10 keeps the bytes after the leading NUL. Without it the array would
  // end at that NUL and come out empty.
  QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[[[=\x01\n\x80", 10);
  QTest::newRow("sealed password of no computer")
      << QByteArray("database=d\nuser=u\npassword_sealed=\"bm90IGEgc2VhbA==\"\n");
}

// Refused with a message that names the file, never the password; nothing read.
void TestServerSettings::damagedFileRefused() {
  QFETCH(QByteArray, text);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("records-server.ini"));
  writeText(path, text);
  // Owner-only permissions rule out the file's protection as the reason for refusal, so only its
  // content is being tested.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  StoreStatus status;
  const ServerSettings read = readServerSettings(path, &status);
  QCOMPARE(status.state, StoreState::BadSettings);
  // The message names the path in the platform's separator form, so the expected path is converted
  // the same way.
  QVERIFY(status.message.contains(QDir::toNativeSeparators(path)));
  QVERIFY(!status.message.contains(QStringLiteral("s3cret")));
  QVERIFY(read.database.isEmpty());
  QVERIFY(read.password.isEmpty());
}

// The machine-wide file: every user may read it, administrators alone change it; its password
// is sealed for this computer (Windows), or not kept at all where there is no seal.
void TestServerSettings::machineWideFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("P2_Vantor/records-server.ini"));
  ServerSettings s = sample();
  // Where this computer cannot seal a password, a machine-wide write that carries one must be
  // refused. The test then clears the password and writes again.
  if (!machineSealAvailable()) {
    QVERIFY(!writeServerSettings(path, s, SettingsScope::Machine).isEmpty());
    s.password.clear();
  }
  QCOMPARE(writeServerSettings(path, s, SettingsScope::Machine), QString());
  const QByteArray kept = bytesOf(path);
  QVERIFY(!kept.contains("pupils-Pw-2468"));
  // The password must be absent both as plain text and as Base64 of its bytes.
  QVERIFY(!kept.contains(QByteArray("pupils-Pw-2468").toBase64()));
  StoreStatus status;
  const ServerSettings read = readServerSettings(path, &status, SettingsScope::Machine);
  QCOMPARE(status.state, StoreState::Ready);
  QCOMPARE(read.password, s.password);
  QCOMPARE(read.teacherUser, s.teacherUser);
  // An empty result from othersMayChange means only administrators may change the file just
  // written.
  QCOMPARE(othersMayChange(path), QString());
  if (machineSealAvailable()) {
    QVERIFY(kept.contains("password_sealed="));
    // A seal changed on the way is refused, and says how to set the password again.
    QByteArray changed = kept;
    // The quoted prefix is 17 characters long, so adding 30 lands 13 characters into the sealed
    // value. Swapping A and B there always changes exactly one character of the seal.
    const int at = changed.indexOf("password_sealed=\"") + 30;
    changed[at] = changed[at] == 'A' ? 'B' : 'A';
    writeText(path, changed);
    readServerSettings(path, &status, SettingsScope::Machine);
    QCOMPARE(status.state, StoreState::BadSettings);
    QVERIFY(status.message.contains(QStringLiteral("--set-room-server-password")));
  }
#ifndef _WIN32
  // Readable by all, written by its owner alone; one that others may change is refused.
  QCOMPARE(QFile(path).permissions() & 0x0066, QFileDevice::ReadGroup | QFileDevice::ReadOther);
  // Adding group write to a file that was read-only for others is enough for the reader to refuse
  // it.
  QFile::setPermissions(path, QFile(path).permissions() | QFileDevice::WriteGroup);
  readServerSettings(path, &status, SettingsScope::Machine);
  QCOMPARE(status.state, StoreState::BadSettings);
  QVERIFY(status.message.contains(QStringLiteral("別人也能修改")));
#endif
}

void TestServerSettings::machineWideFileChosenAfterTheUsersOwn() {
#ifdef _WIN32
  QSKIP("the machine-wide folder is Windows' own ProgramData, shared by the tests of this run");
#else
  QTemporaryDir machineDir;
  // Pointing XDG_CONFIG_DIRS at a temporary folder makes machineServerSettingsPath resolve there,
  // as the next check confirms. The real system folder is left alone.
  qputenv("XDG_CONFIG_DIRS", machineDir.path().toLocal8Bit());
  const QString machine = machineServerSettingsPath();
  QCOMPARE(machine, machineDir.filePath(QStringLiteral("P2_Vantor/records-server.ini")));
  const QString own = userServerSettingsPath();
  // Removes any user file left by earlier tests, so the choice starts with neither file present.
  QFile::remove(own);

  // Neither: the records file.
  QCOMPARE(chooseRecordsTarget(QString()).kind, RecordsTarget::Kind::Sqlite);

  // The machine's.
  ServerSettings s = sample();
  // Without a password the machine-scope write succeeds whether or not a seal is available, as
  // shown at 861–865.
  s.password.clear();
  QCOMPARE(writeServerSettings(machine, s, SettingsScope::Machine), QString());
  RecordsTarget target = chooseRecordsTarget(QString());
  QCOMPARE(target.kind, RecordsTarget::Kind::Server);
  QCOMPARE(target.serverSettingsPath, machine);
  QCOMPARE(target.settingsScope, SettingsScope::Machine);
  QVERIFY(target.notice.isEmpty());

  // The user's own before it.
  QCOMPARE(writeServerSettings(own, sample(), SettingsScope::User), QString());
  // Both files now exist, and the user's own is chosen first, with user scope.
  target = chooseRecordsTarget(QString());
  QCOMPARE(target.serverSettingsPath, own);
  QCOMPARE(target.settingsScope, SettingsScope::User);
  QVERIFY(QFile::remove(own));

  // A damaged machine-wide file is told once and left aside: the answers stay on this computer.
  writeText(machine, "database=\n");
  target = chooseRecordsTarget(QString());
  QCOMPARE(target.kind, RecordsTarget::Kind::Sqlite);
  QCOMPARE(target.sqlitePath, defaultRecordsPath());
  QVERIFY(target.notice.contains(machine));
  QVERIFY(target.notice.contains(QStringLiteral("這台電腦沒有使用它")));
  // Unset here so later tests resolve the machine path normally.
  qunsetenv("XDG_CONFIG_DIRS");
#endif
}

// The verifier PostgreSQL 15 made for 'pencil-Pw-1234' (CREATE ROLE ... PASSWORD with
// password_encryption scram-sha-256), made again here from its salt.
void TestServerSettings::scramVerifierIsPostgresOwn() {
  const QString made = QStringLiteral(
      "SCRAM-SHA-256$4096:ajGNf2jOaqH7i5gcABAw6Q==$EXQFdpKFokHZ6o7t6TfpZN/5rohhm8mwcoSOtYobyJ8=:"
      "+x7B5iYBW9sbDEQKpix0g6xn8r0xLCdxHekAOs8a7BE=");
  // The salt is taken out of the verifier string itself. With the same salt and 4096 iterations
  // the function must reproduce PostgreSQL's string character for character.
  const QByteArray salt = QByteArray::fromBase64("ajGNf2jOaqH7i5gcABAw6Q==");
  QCOMPARE(scramSha256Verifier(QStringLiteral("pencil-Pw-1234"), salt, 4096), made);
  QVERIFY(looksLikeScramVerifier(made));
  // A fresh salt each time, and never the password inside.
  const QString fresh = scramSha256Verifier(QStringLiteral("pencil-Pw-1234"));
  QVERIFY(looksLikeScramVerifier(fresh));
  // Two calls without a salt differ, so each call draws a fresh salt.
  QVERIFY(fresh != scramSha256Verifier(QStringLiteral("pencil-Pw-1234")));
  QVERIFY(!fresh.contains(QStringLiteral("pencil")));
  // Text shaped like a verifier but carrying SQL must be rejected, since verifiers end up inside
  // statements.
  QVERIFY(!looksLikeScramVerifier(QStringLiteral("SCRAM-SHA-256$4096:a$b:c'; DROP ROLE x; --")));
}

void TestServerSettings::namesAndPasswords_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("allowed");
  QTest::newRow("role") << "role"
                        << "p2_vantor_pupils" << true;
  QTest::newRow("role with a capital") << "role"
                                       << "Pupils" << false;
  QTest::newRow("role with a quote") << "role"
                                     << "x\"; DROP ROLE y; --" << false;
  QTest::newRow("role starting pg_") << "role"
                                     << "pg_monitor" << false;
  QTest::newRow("role starting with a digit") << "role"
                                              << "1pupils" << false;
  // Sixty-four characters is one more than PostgreSQL keeps in a name, so a longer role would be
  // cut short by the server.
  QTest::newRow("role of 64 characters") << "role" << QString(64, QLatin1Char('a')) << false;
  QTest::newRow("database") << "database"
                            << "room 3" << true;
  QTest::newRow("Chinese database") << "database"
                                    << "三年甲班" << true;
  QTest::newRow("database with a quote") << "database"
                                         << "a\"b" << false;
  QTest::newRow("database with a dot") << "database"
                                       << "a.b" << false;
  QTest::newRow("empty database") << "database"
                                  << "" << false;
  QTest::newRow("password") << "password"
                            << "pupils-Pw-2468" << true;
  QTest::newRow("short password") << "password"
                                  << "short-pw" << false;
  QTest::newRow("password with a space") << "password"
                                         << "pupils Pw 2468" << false;
  // Eleven characters, longer than the refused "short-pw", yet still refused, so length is not the
  // only rule.
  QTest::newRow("Chinese password") << "password"
                                    << "學生的密碼很長很長很長" << false;
}

void TestServerSettings::namesAndPasswords() {
  QFETCH(QString, kind);
  QFETCH(QString, text);
  QFETCH(bool, allowed);
  // Any kind other than role or database is checked as a password.
  const QString problem = kind == QLatin1String("role")       ? roleNameProblem(text)
                          : kind == QLatin1String("database") ? databaseNameProblem(text)
                                                              : rolePasswordProblem(text);
  QCOMPARE(problem.isEmpty(), allowed);
}

// Every name reaches the statements through the driver's quoting, and the verifiers through its
// literal quoting; nothing else of the setup's values is in them.
void TestServerSettings::roleStatementsQuoteEveryName() {
  RoleSetup setup;
  setup.roles = {QStringLiteral("room_pupils"), QStringLiteral("room_teacher")};
  setup.database = QStringLiteral("三年甲班");
  setup.pupilsVerifier = scramSha256Verifier(QStringLiteral("pupils-Pw-2468"));
  QStringList quotedNames;
  int literals = 0;
  // Names are recorded and wrapped in angle brackets, and literals in square brackets. The
  // assertions can then tell exactly what passed through each kind of quoting.
  const SqlQuoting quoting{[&](const QString &name) {
                             quotedNames << name;
                             return QStringLiteral("<%1>").arg(name);
                           },
                           [&](const QString &text) {
                             ++literals;
                             return QStringLiteral("[%1]").arg(text);
                           }};
  const QStringList sql = roomRoleStatements(setup, quoting);
  QCOMPARE(literals, 1);  // the one verifier given
  const QString all = sql.join(QLatin1Char('\n'));
  QVERIFY(all.contains(QStringLiteral("ALTER ROLE <room_pupils> PASSWORD [SCRAM-SHA-256$")));
  QVERIFY(all.contains(QStringLiteral("GRANT CONNECT ON DATABASE <三年甲班> TO <room_pupils>")));
  QVERIFY(!all.contains(QStringLiteral("room_teacher> PASSWORD")));
  for (const QString &name : {setup.roles.pupils, setup.roles.teacher, setup.database}) {
    QVERIFY(quotedNames.contains(name));
    // The two counts are equal only if every occurrence of the name is the wrapped one. For
    // example, if the database name appears three times, all three must read <三年甲班>; one bare
    // occurrence would make the counts 3 and 2.
    QCOMPARE(all.count(name), all.count(QStringLiteral("<%1>").arg(name)));
  }
}

void TestServerSettings::loginFaults_data() {
  QTest::addColumn<QString>("driverText");
  QTest::addColumn<ServerFault>("fault");
  QTest::newRow("wrong password")
      << "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password "
         "authentication failed for user \"p2_vantor_pupils\" QPSQL: Unable to connect"
      << ServerFault::LoginRefused;
  QTest::newRow("no password") << "fe_sendauth: no password supplied" << ServerFault::LoginRefused;
  QTest::newRow("unknown role") << "FATAL:  role \"nobody\" does not exist"
                                << ServerFault::LoginRefused;
  QTest::newRow("no CONNECT right")
      << "FATAL:  permission denied for database \"room\" DETAIL:  User does not have CONNECT "
         "privilege."
      << ServerFault::LoginRefused;
  // A server reporting in another language must still be classified as a refused login.
  QTest::newRow("server in Simplified Chinese")
      << "致命错误:  用户 \"p2_vantor_pupils\" Password 认证失败" << ServerFault::LoginRefused;
  QTest::newRow("refused connection")
      << "connection to server at \"127.0.0.1\", port 1 failed: Connection refused"
      << ServerFault::Unreachable;
  QTest::newRow("time-out") << "timeout expired" << ServerFault::Unreachable;
  QTest::newRow("unknown host")
      << "could not translate host name \"room\" to address: Name or service not known"
      << ServerFault::Unreachable;
}

// The driver's text alone decides the fault: a refused login versus a server that cannot be
// reached.
void TestServerSettings::loginFaults() {
  QFETCH(QString, driverText);
  QFETCH(ServerFault, fault);
  QCOMPARE(connectionFault(driverText), fault);
  // SQLSTATE 42501 is PostgreSQL's insufficient-privilege code and counts as lacking rights.
  // 23505, a unique violation, does not.
  QVERIFY(lacksRights(
      QSqlError(QString(), QString(), QSqlError::StatementError, QStringLiteral("42501"))));
  QVERIFY(!lacksRights(
      QSqlError(QString(), QString(), QSqlError::StatementError, QStringLiteral("23505"))));
}

#ifdef _WIN32
void TestServerSettings::accessListRule_data() {
  // Each descriptor is paired with whether ordinary users could change a file that carries it.
  QTest::addColumn<QString>("sddl");
  QTest::addColumn<bool>("changeable");
  QTest::newRow("as written: administrators change, users read")
      << "D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x1200a9;;;BU)" << false;
  QTest::newRow("users may write") << "D:P(A;;FA;;;SY)(A;;FW;;;BU)" << true;
  QTest::newRow("everyone full control") << "D:(A;;FA;;;WD)" << true;
  QTest::newRow("authenticated users may change the list") << "D:(A;;WD;;;AU)" << true;
  // A descriptor without an access list (Wine reads "D:NO_ACCESS_CONTROL" as an empty list,
  // Windows as none at all).
  QTest::newRow("no access list at all") << "O:BA" << true;
  // An inherit-only entry applies only to objects created inside, not to the file itself, so it
  // grants users nothing here.
  QTest::newRow("for new files only (inherit only)") << "D:(A;OICIIO;FA;;;BU)" << false;
}

void TestServerSettings::accessListRule() {
  QFETCH(QString, sddl);
  QFETCH(bool, changeable);
  QCOMPARE(sddlLetsOrdinaryUsersChange(sddl), changeable);
}
#endif

QTEST_GUILESS_MAIN(TestServerSettings)
#include "tst_serversettings.moc"
