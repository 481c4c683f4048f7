// The room's two roles on a real PostgreSQL server, made by roomRoleStatements as the database's
// owner: the pupils' role reads the class's names and the room's choices and adds answers, and
// the server refuses it every read of answers, every update and delete and every table it has
// no business with; its queue still delivers every answer exactly once, across the server's
// restart, with the running totals kept. The teacher's role reads and edits the class but adds
// and deletes no answers. A wrong password, or a role without the right, is told in Chinese,
// once, without the password.
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "PgServer.h"
#include "SampleAnswers.h"
#include "records/AnswerWriter.h"
#include "records/RoomSettings.h"
#include "records/ScramVerifier.h"
#include "records/ServerRoles.h"
#include "records/Store.h"

using namespace records;

namespace {
const QString pupilsPassword = QStringLiteral("pupils-Pw-2468");
const QString teacherPassword = QStringLiteral("teacher-Pw-1357");
const QString pinHash = QStringLiteral("teacher.pin.hash");

teacher::RoomSettings roomChoices(bool handsLocked, bool levelByItself) {
  teacher::RoomSettings room;
  room.handsLockedWhileReading = handsLocked;
  room.levelByItself = levelByItself;
  return room;
}
}  // namespace

class TestServerRoles : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void pupilsReadNamesAndRoomChoices();
  void pupilsRefused_data();
  void pupilsRefused();
  void queueDeliversOnceAsPupils();
  void teacherReadsAndEditsTheClass();
  void loginRefusedInChinese_data();
  void loginRefusedInChinese();
  void writerWithoutRightsSaysSoOnce();
  void setupRunsAgain();

 private:
  ServerSettings as(const QString &user, const QString &password) const;
  bool setUpRoles(QString *error);
  RecordsTarget targetFor(const ServerSettings &settings, const QString &name);
  qint64 ownerCount(const QString &sql);

  QTemporaryDir dir_;
  PgServer server_;
};

ServerSettings TestServerRoles::as(const QString &user, const QString &password) const {
  ServerSettings s = server_.settings(QStringLiteral("room"));
  s.user = user;
  s.password = password;
  return s;
}

bool TestServerRoles::setUpRoles(QString *error) {
  Store owner;
  if (!owner.openServer(server_.settings(QStringLiteral("room"))).canWrite()) return false;
  RoleSetup setup;
  setup.database = QStringLiteral("room");
  setup.pupilsVerifier = scramSha256Verifier(pupilsPassword);
  setup.teacherVerifier = scramSha256Verifier(teacherPassword);
  const SqlQuoting quoting{[&](const QString &n) { return owner.quotedName(n); },
                           [&](const QString &t) { return owner.quotedText(t); }};
  const bool ok = owner.runStatements(roomRoleStatements(setup, quoting));
  *error = owner.lastError();
  return ok;
}

RecordsTarget TestServerRoles::targetFor(const ServerSettings &settings, const QString &name) {
  RecordsTarget target;
  target.kind = RecordsTarget::Kind::Server;
  target.serverSettingsPath = dir_.filePath(name + QStringLiteral(".ini"));
  target.outboxPath = dir_.filePath(name + QStringLiteral("-outbox.sqlite"));
  writeServerSettings(target.serverSettingsPath, settings, SettingsScope::User);
  return target;
}

qint64 TestServerRoles::ownerCount(const QString &sql) {
  Store owner;
  qint64 n = -1;
  if (owner.openServer(server_.settings(QStringLiteral("room"))).canWrite())
    owner.select(sql, {}, [&](const QSqlQuery &q) { n = q.value(0).toLongLong(); });
  return n;
}

void TestServerRoles::initTestCase() {
  QVERIFY(dir_.isValid());
  if (!PgServer::available()) QSKIP(qPrintable(PgServer::missing()));
  QString error;
  QVERIFY2(server_.start(&error), qPrintable(error));
  QVERIFY2(server_.createDatabase(QStringLiteral("room"), &error), qPrintable(error));
  // The owner makes the tables, a class, the room's choices, the PIN's hash and one answer.
  Store owner;
  QVERIFY(owner.openServer(server_.settings(QStringLiteral("room"))).canWrite());
  QVERIFY(owner.addPupils(
      QList<ListedPupil>{{QStringLiteral("王小明"), 7}, {QStringLiteral("林美美"), std::nullopt}}));
  teacher::RoomSettings room = roomChoices(true, true);
  room.fixedPractice = records::Practice::TwentyFour;
  room.fixedLevel = QStringLiteral("讀下午整點");
  room.round = teacher::RoundSetting{QStringLiteral("round-1"), records::Practice::Setting,
                                     QStringLiteral("整點"), 5};
  QVERIFY(teacher::writeRoomSettings(owner, room));
  QVERIFY(owner.setSetting(pinHash, QStringLiteral("$argon2id$secret-hash")));
  QVERIFY(owner.writeAnswer(sampleAnswer(QStringLiteral("王小明"), 0)));
  QVERIFY2(setUpRoles(&error), qPrintable(error));
}

void TestServerRoles::pupilsReadNamesAndRoomChoices() {
  Store pupils;
  QVERIFY(pupils.openServer(as(QStringLiteral("p2_vantor_pupils"), pupilsPassword)).canWrite());
  const auto names = pupils.pupils();
  QVERIFY(names);
  QCOMPARE(names->size(), 2);
  QCOMPARE(names->first().name, QStringLiteral("王小明"));
  QCOMPARE(names->first().seat, std::optional(7));
  const teacher::RoomSettings room = teacher::readRoomSettings(pupils);
  QVERIFY(room.handsLockedWhileReading);
  QVERIFY(room.levelByItself);
  QCOMPARE(room.fixedPractice, std::optional(records::Practice::TwentyFour));
  QCOMPARE(room.fixedLevel, QStringLiteral("讀下午整點"));
  QVERIFY(room.round);
  QCOMPARE(room.round->id, QStringLiteral("round-1"));
  QVERIFY(room.round->sameAs({QString(), records::Practice::Setting, QStringLiteral("整點"), 5}));
  // The row policy hides every other setting: the PIN's hash reads as not there.
  QCOMPARE(pupils.setting(pinHash), std::optional<QString>(QString()));
  // The pupil's earlier answers cannot be read: the level rule counts this session's.
  QVERIFY(!pupils.answersOf(QStringLiteral("王小明")));
}

void TestServerRoles::pupilsRefused_data() {
  QTest::addColumn<QString>("sql");
  QTest::newRow("read answers") << "SELECT * FROM answers";
  QTest::newRow("count answers") << "SELECT count(*) FROM answers";
  QTest::newRow("read answer ids") << "SELECT id FROM answers";
  QTest::newRow("read level totals") << "SELECT * FROM level_totals";
  QTest::newRow("read mistake totals") << "SELECT * FROM mistake_totals";
  QTest::newRow("update an answer") << "UPDATE answers SET level = 'x'";
  QTest::newRow("update a pupil") << "UPDATE pupils SET retired = 1";
  QTest::newRow("rename a pupil") << "UPDATE pupils SET name = 'x' WHERE name = '王小明'";
  QTest::newRow("update a setting") << "UPDATE settings SET value = '0'";
  QTest::newRow("add a setting") << "INSERT INTO settings (key, value) VALUES ('room.x', '1')";
  QTest::newRow("delete answers") << "DELETE FROM answers";
  QTest::newRow("delete pupils") << "DELETE FROM pupils";
  QTest::newRow("delete settings") << "DELETE FROM settings";
  QTest::newRow("empty answers") << "TRUNCATE answers";
  QTest::newRow("change the schema version") << "INSERT INTO schema_version VALUES (99)";
  QTest::newRow("make a table") << "CREATE TABLE mine (x int)";
  QTest::newRow("drop a table") << "DROP TABLE answers";
  QTest::newRow("alter a table") << "ALTER TABLE answers ADD COLUMN x int";
  QTest::newRow("make a role") << "CREATE ROLE other";
  QTest::newRow("call a totals trigger") << "SELECT answers_totals_added_row()";
}

// Refused by the server itself, as a lack of rights.
void TestServerRoles::pupilsRefused() {
  QFETCH(QString, sql);
  Store pupils;
  QVERIFY(pupils.openServer(as(QStringLiteral("p2_vantor_pupils"), pupilsPassword)).canWrite());
  QVERIFY(!pupils.runStatements({sql}));
  QVERIFY2(pupils.lastErrorLackedRights(), qPrintable(pupils.lastError()));
}

// The outbox hands the pupils' answers to the server as the pupils' role: each there once,
// across a restart, and the totals kept by the owner's triggers.
void TestServerRoles::queueDeliversOnceAsPupils() {
  const qint64 before = ownerCount(QStringLiteral("SELECT count(*) FROM answers"));
  const RecordsTarget target =
      targetFor(as(QStringLiteral("p2_vantor_pupils"), pupilsPassword), QStringLiteral("pupils"));
  QSet<QUuid> handedOver;
  AnswerWriter writer(target);
  auto practise = [&](int first, int count) {
    for (int i = first; i < first + count; ++i) {
      const AnswerRecord answer =
          sampleAnswer(i % 2 ? QStringLiteral("林美美") : QStringLiteral("新同學"), 100 + i);
      handedOver.insert(answer.id);
      writer.submit(answer);
    }
  };
  practise(0, 10);
  QTRY_COMPARE_WITH_TIMEOUT(ownerCount(QStringLiteral("SELECT count(*) FROM answers")), before + 10,
                            20000);
  QVERIFY(server_.stop());
  practise(10, 6);
  writer.flush();
  QTRY_COMPARE_WITH_TIMEOUT(writer.waiting(), 6, 10000);
  QVERIFY(server_.startAgain());
  practise(16, 4);
  QTRY_COMPARE_WITH_TIMEOUT(writer.waiting(), 0, 20000);
  QCOMPARE(ownerCount(QStringLiteral("SELECT count(*) FROM answers")), before + 20);
  QCOMPARE(ownerCount(QStringLiteral("SELECT count(DISTINCT id) FROM answers")), before + 20);
  // A name not on the server yet came with its answer; the totals count every answer.
  QCOMPARE(ownerCount(QStringLiteral("SELECT count(*) FROM pupils WHERE name = '新同學'")), 1);
  QCOMPARE(ownerCount(QStringLiteral("SELECT sum(all_answers) FROM level_totals")), before + 20);
  QCOMPARE(writer.status().state, StoreState::Ready);
}

void TestServerRoles::teacherReadsAndEditsTheClass() {
  Store teacherStore;
  QVERIFY(
      teacherStore.openServer(as(QStringLiteral("p2_vantor_teacher"), teacherPassword)).canWrite());
  QVERIFY(teacherStore.answerCount().value_or(0) >= 1);
  QVERIFY(teacherStore.answersOf(QStringLiteral("王小明")));
  QCOMPARE(teacherStore.setting(pinHash),
           std::optional<QString>(QStringLiteral("$argon2id$secret-hash")));
  QVERIFY(teacherStore.addPupils({QStringLiteral("陳大文")}));
  QVERIFY(teacherStore.setPupilRetired(QStringLiteral("陳大文"), true));
  QVERIFY(teacher::writeRoomSettings(teacherStore, roomChoices(true, false)));
  QVERIFY(teacher::writeRoomSettings(teacherStore, roomChoices(true, true)));
  QVERIFY(!teacherStore.writeAnswer(sampleAnswer(QStringLiteral("王小明"), 999)));
  QVERIFY(teacherStore.lastErrorLackedRights());
  const auto kept = teacherStore.answersOf(QStringLiteral("王小明"));
  QVERIFY(kept && !kept->isEmpty());
  QVERIFY(!teacherStore.deleteAnswers({kept->first().id}));
  QVERIFY(teacherStore.lastErrorLackedRights());
}

void TestServerRoles::loginRefusedInChinese_data() {
  QTest::addColumn<QString>("user");
  QTest::addColumn<QString>("password");
  QTest::newRow("wrong password") << "p2_vantor_pupils"
                                  << "wrong-Pw-0000";
  QTest::newRow("no password") << "p2_vantor_pupils"
                               << "";
  QTest::newRow("unknown role") << "someone_else"
                                << "wrong-Pw-0000";
  QTest::newRow("the other role's password") << "p2_vantor_teacher" << pupilsPassword;
}

void TestServerRoles::loginRefusedInChinese() {
  QFETCH(QString, user);
  QFETCH(QString, password);
  Store store;
  const StoreStatus status = store.openServer(as(user, password));
  QCOMPARE(status.state, StoreState::Refused);
  QVERIFY(status.message.contains(QStringLiteral("拒絕")));
  QVERIFY(status.message.contains(user));
  if (!password.isEmpty()) {
    QVERIFY(!status.message.contains(password));
    QVERIFY(!status.detail.contains(password));
  }
}

// A computer whose role may not add answers (here the teacher's): the banner's status says so
// once, however often the queue tries, and the answers stay in the outbox.
void TestServerRoles::writerWithoutRightsSaysSoOnce() {
  const RecordsTarget target = targetFor(as(QStringLiteral("p2_vantor_teacher"), teacherPassword),
                                         QStringLiteral("no-rights"));
  AnswerWriter writer(target);
  QSignalSpy changes(&writer, &AnswerWriter::statusChanged);
  QSignalSpy tried(&writer, &AnswerWriter::triedOnceMore);
  writer.submit(sampleAnswer(QStringLiteral("王小明"), 500));
  for (int attempt = 1; attempt <= 3; ++attempt) {
    writer.tryOnceMore();
    QTRY_COMPARE_WITH_TIMEOUT(tried.count(), attempt, 20000);
  }
  QCOMPARE(tried.last().at(0).toInt(), 1);
  QCOMPARE(writer.status().state, StoreState::Refused);
  QVERIFY(writer.status().message.contains(QStringLiteral("不讓")));
  QVERIFY(!writer.status().message.contains(teacherPassword));
  QTRY_COMPARE(changes.count(), 1);
  QCoreApplication::processEvents();
  QCOMPARE(changes.count(), 1);
}

// Run again (after an upgrade, say), the setup leaves the same rights.
void TestServerRoles::setupRunsAgain() {
  QString error;
  QVERIFY2(setUpRoles(&error), qPrintable(error));
  Store pupils;
  QVERIFY(pupils.openServer(as(QStringLiteral("p2_vantor_pupils"), pupilsPassword)).canWrite());
  QVERIFY(!pupils.runStatements({QStringLiteral("SELECT * FROM answers")}));
  QVERIFY(pupils.lastErrorLackedRights());
  QVERIFY(pupils.writeAnswer(sampleAnswer(QStringLiteral("王小明"), 800)));
  QCOMPARE(teacher::readRoomSettings(pupils).levelByItself, true);
}

QTEST_GUILESS_MAIN(TestServerRoles)
#include "tst_serverroles.moc"
