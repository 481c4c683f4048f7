// A computer room's records on a real PostgreSQL server: the settings file that names it, and
// answers that wait in the local outbox while the server is down and reach it exactly once.
#include <sys/stat.h>

#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "PgServer.h"
#include "SampleAnswers.h"
#include "records/AnswerWriter.h"
#include "records/ServerSettings.h"
#include "records/Store.h"

using namespace records;

class TestServerQueue : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void settingsReadableByOthersRefused_data();
  void settingsReadableByOthersRefused();
  void answersReachServerOnceAcrossRestart();
  void roomStartsTogetherOnAnEmptyDatabase();

 private:
  QString writeSettings(const QString &name, const ServerSettings &settings, int mode);
  // The server's answers, read afresh through a connection of the test's own.
  QSet<QUuid> serverAnswers();

  QTemporaryDir dir_;
  PgServer server_;
};

QString TestServerQueue::writeSettings(const QString &name, const ServerSettings &s, int mode) {
  const QString path = dir_.filePath(name);
  {
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("host"), s.host);
    ini.setValue(QStringLiteral("port"), s.port);
    ini.setValue(QStringLiteral("database"), s.database);
    ini.setValue(QStringLiteral("user"), s.user);
    ini.setValue(QStringLiteral("password"), s.password);
  }
  ::chmod(qPrintable(path), mode);
  return path;
}

QSet<QUuid> TestServerQueue::serverAnswers() {
  QSet<QUuid> ids;
  Store store;
  if (!store.openServer(server_.settings(QStringLiteral("room"))).canWrite()) return ids;
  store.forEachAnswer([&](const AnswerRecord &r) {
    ids.insert(r.id);
    return true;
  });
  return ids;
}

void TestServerQueue::initTestCase() {
  QVERIFY(dir_.isValid());
  if (!PgServer::available()) QSKIP(qPrintable(PgServer::missing()));
  QString error;
  QVERIFY2(server_.start(&error), qPrintable(error));
  QVERIFY2(server_.createDatabase(QStringLiteral("room"), &error), qPrintable(error));
}

void TestServerQueue::settingsReadableByOthersRefused_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("owner only") << 0600 << true;
  QTest::newRow("owner read only") << 0400 << true;
  QTest::newRow("group can read") << 0640 << false;
  QTest::newRow("others can read") << 0604 << false;
  QTest::newRow("anyone can write") << 0622 << false;
}

void TestServerQueue::settingsReadableByOthersRefused() {
  QFETCH(int, mode);
  QFETCH(bool, accepted);
#ifdef _WIN32
  if (!accepted)
    QSKIP("Windows keeps who may read a file in its access list, not in permission bits");
#endif
  const ServerSettings written = server_.settings(QStringLiteral("room"));
  const QString path =
      writeSettings(QStringLiteral("server-%1.ini").arg(mode, 0, 8), written, mode);
  StoreStatus status;
  const ServerSettings read = readServerSettings(path, &status);
  if (accepted) {
    QCOMPARE(status.state, StoreState::Ready);
    QCOMPARE(read.port, written.port);
    QCOMPARE(read.database, written.database);
    QCOMPARE(read.user, written.user);
    QCOMPARE(read.password, written.password);
  } else {
    QCOMPARE(status.state, StoreState::BadSettings);
    QVERIFY(status.message.contains(path));
    QVERIFY(status.message.contains(QStringLiteral("chmod 600")));
    QVERIFY(read.password.isEmpty());
  }
  // The password is never part of what is shown or logged.
  QVERIFY(!status.message.contains(PgServer::password()));
  QVERIFY(!status.detail.contains(PgServer::password()));
}

void TestServerQueue::answersReachServerOnceAcrossRestart() {
  RecordsTarget target;
  target.kind = RecordsTarget::Kind::Server;
  target.serverSettingsPath = writeSettings(QStringLiteral("records-server.ini"),
                                            server_.settings(QStringLiteral("room")), 0600);
  target.outboxPath = dir_.filePath(QStringLiteral("outbox.sqlite"));
  QSet<QUuid> handedOver;
  AnswerWriter writer(target);
  auto practise = [&](int first, int count) {
    for (int i = first; i < first + count; ++i) {
      const AnswerRecord answer = sampleAnswer(QStringLiteral("𠮷田"), i);
      handedOver.insert(answer.id);
      writer.submit(answer);
    }
  };

  practise(0, 10);
  QTRY_COMPARE_WITH_TIMEOUT(serverAnswers(), handedOver, 20000);

  // The server goes down in the middle of the practice; the practice goes on.
  QVERIFY(server_.stop());
  practise(10, 1);
  QTRY_COMPARE_WITH_TIMEOUT(writer.status().state, StoreState::Unreachable, 20000);
  // That try wrote on the connection it had; the next one cannot connect. The pupil, who clicked
  // the banner away, is not told the same trouble again in other words.
  const QString told = writer.status().message;
  QSignalSpy tried(&writer, &AnswerWriter::triedOnceMore);
  writer.tryOnceMore();
  QTRY_COMPARE_WITH_TIMEOUT(tried.count(), 1, 20000);
  QCOMPARE(writer.status().message, told);
  practise(11, 14);
  writer.flush();
  QCOMPARE(writer.heldInMemory(), 0);  // all in the outbox, none in memory
  writer.sendNow();
  QVERIFY(!writer.status().message.isEmpty());
  QVERIFY(!writer.status().detail.contains(PgServer::password()));
  {
    Store outbox;
    QVERIFY(outbox.openSqlite(target.outboxPath).canWrite());
    QCOMPARE(outbox.answerCount(), std::optional<qint64>(15));
  }

  // Back again: every answer reaches it, each once, and the outbox empties.
  QVERIFY(server_.startAgain());
  practise(25, 5);
  QTRY_COMPARE_WITH_TIMEOUT(serverAnswers(), handedOver, 20000);
  QTRY_COMPARE_WITH_TIMEOUT(writer.status().state, StoreState::Ready, 20000);
  Store outbox;
  QVERIFY(outbox.openSqlite(target.outboxPath).canWrite());
  QTRY_COMPARE_WITH_TIMEOUT(outbox.answerCount(), std::optional<qint64>(0), 10000);
  Store check;
  QVERIFY(check.openServer(server_.settings(QStringLiteral("room"))).canWrite());
  QCOMPARE(check.answerCount(), std::optional<qint64>(handedOver.size()));
}

// A room's computers switched on together against a database without tables: one makes them,
// the others wait for it and find them made; none fails.
void TestServerQueue::roomStartsTogetherOnAnEmptyDatabase() {
  QString error;
  QVERIFY2(server_.createDatabase(QStringLiteral("empty_room"), &error), qPrintable(error));
  const ServerSettings settings = server_.settings(QStringLiteral("empty_room"));
  std::vector<StoreStatus> statuses(6);
  std::vector<std::unique_ptr<QThread>> computers;
  for (StoreStatus &status : statuses) {
    computers.emplace_back(QThread::create([settings, &status] {
      Store store;
      status = store.openServer(settings);
    }));
    computers.back()->start();
  }
  for (const auto &computer : computers) QVERIFY(computer->wait(60000));
  for (const StoreStatus &status : statuses) QVERIFY2(status.canWrite(), qPrintable(status.detail));
}

QTEST_GUILESS_MAIN(TestServerQueue)
#include "tst_serverqueue.moc"
