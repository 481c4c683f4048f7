// Closing the window while answers wait in this computer's outbox for the room's server: the
// window says how many, tries the server once more, and closes by itself when they got there;
// when they did not, it says where they stay and closes on the pupil's click, with nothing lost.
// Without a server, or with nothing waiting, it closes at once. Through the real window.
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "FormFixture.h"
#include "PgServer.h"
#include "SampleAnswers.h"
#include "records/RecordsTarget.h"
#include "records/ServerSettings.h"
#include "records/Store.h"
#include "window/AnswersAtClose.h"

namespace {

// A room's server target whose outbox already holds `waiting` answers (a restarted program's).
struct OutboxTarget {
  QTemporaryDir dir;
  records::RecordsTarget target;

  OutboxTarget(int waiting, const records::ServerSettings &server) {
    target.kind = records::RecordsTarget::Kind::Server;
    target.serverSettingsPath = dir.filePath(QStringLiteral("records-server.ini"));
    target.outboxPath = dir.filePath(QStringLiteral("outbox.sqlite"));
    pointAt(server);
    records::Store outbox;
    outbox.openSqlite(target.outboxPath);
    for (int i = 0; i < waiting; ++i) outbox.writeAnswer(sampleAnswer(QStringLiteral("王小明"), i));
  }
  void pointAt(const records::ServerSettings &server) {
    records::writeServerSettings(target.serverSettingsPath, server, records::SettingsScope::User);
  }
  qint64 inOutbox() const {
    records::Store outbox;
    outbox.openSqlite(target.outboxPath);
    return outbox.answerCount().value_or(-1);
  }
};

// A server where nothing listens.
records::ServerSettings nowhere() {
  records::ServerSettings s;
  s.host = QStringLiteral("127.0.0.1");
  s.port = 1;
  s.database = QStringLiteral("room");
  s.user = QStringLiteral("nobody");
  s.password = QStringLiteral("not-used-Pw");
  return s;
}

QMessageBox *closingBox(const TForm71 &form) {
  auto *atClose = form.findChild<AnswersAtClose *>();
  return atClose ? atClose->box() : nullptr;
}

}  // namespace

class AnswersAtCloseTest : public QObject {
  Q_OBJECT

 private slots:
  void closesAtOnceWithNothingWaiting();
  void serverStillAwayAnswersStay();
  void oneMoreTryDelivers();
};

void AnswersAtCloseTest::closesAtOnceWithNothingWaiting() {
  OutboxTarget server(0, nowhere());
  TForm71 form;
  form.useRecords(server.target);
  QVERIFY(fixture::showActive(form));
  QVERIFY(form.close());
  QVERIFY(!form.isVisible());
  QVERIFY(!closingBox(form));
}

void AnswersAtCloseTest::serverStillAwayAnswersStay() {
  OutboxTarget server(3, nowhere());
  TForm71 form;
  form.useRecords(server.target);
  QVERIFY(fixture::showActive(form));
  QSignalSpy tried(fixture::practice(form).records(), &practice::PupilRecords::triedOnceMore);

  QVERIFY(!form.close());  // held while the server is tried once more
  QVERIFY(form.isVisible());
  QMessageBox *box = closingBox(form);
  QVERIFY(box && box->isVisible());
  QVERIFY2(box->text().startsWith(QStringLiteral("還有 3 題答案還沒送到伺服器")),
           qPrintable(box->text()));
  QVERIFY(!form.close());  // a second close while trying changes nothing

  QTRY_COMPARE_WITH_TIMEOUT(tried.count(), 1, 20000);
  QCOMPARE(tried.first().at(0).toInt(), 3);
  QPushButton *closeAnyway = box->findChild<QPushButton *>(QStringLiteral("closeAnyway"));
  QVERIFY(closeAnyway);
  QCOMPARE(box->text(), QStringLiteral("還有 3 題答案還沒送到伺服器。"));
  QVERIFY(box->informativeText().contains(QDir::toNativeSeparators(server.target.outboxPath)));
  QVERIFY(form.isVisible());
  QTest::mouseClick(closeAnyway, Qt::LeftButton);
  QTRY_VERIFY(!form.isVisible());
  QCOMPARE(server.inOutbox(), 3);
}

// The server comes back just before the window closes: the one more try takes the answers
// there, each once, and the window closes by itself.
void AnswersAtCloseTest::oneMoreTryDelivers() {
  if (!PgServer::available()) QSKIP(qPrintable(PgServer::missing()));
  PgServer pg;
  QString error;
  QVERIFY2(pg.start(&error), qPrintable(error));
  QVERIFY2(pg.createDatabase(QStringLiteral("room"), &error), qPrintable(error));

  OutboxTarget server(3, nowhere());
  TForm71 form;
  form.useRecords(server.target);
  QVERIFY(fixture::showActive(form));
  QSignalSpy tried(fixture::practice(form).records(), &practice::PupilRecords::triedOnceMore);
  server.pointAt(pg.settings(QStringLiteral("room")));
  QVERIFY(!form.close());
  QVERIFY(closingBox(form));
  QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 20000);
  QCOMPARE(tried.count(), 1);
  QCOMPARE(tried.first().at(0).toInt(), 0);
  QCOMPARE(server.inOutbox(), 0);
  records::Store owner;
  QVERIFY(owner.openServer(pg.settings(QStringLiteral("room"))).canWrite());
  QCOMPARE(owner.answerCount(), std::optional<qint64>(3));
}

QTEST_MAIN(AnswersAtCloseTest)
#include "tst_answersatclose.moc"
