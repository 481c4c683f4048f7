// The teacher's view on a room's server with a teacher's role, through its real widgets on a real
// PostgreSQL server: the teacher types the role's password in place of the PIN, a wrong one is
// refused in Chinese without the password, and the view says where the answers are kept.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "PgServer.h"
#include "SampleAnswers.h"
#include "records/RecordsTarget.h"
#include "records/ScramVerifier.h"
#include "records/ServerRoles.h"
#include "records/Store.h"
#include "teacher/RecordsPlace.h"
#include "teacher/ServerLogin.h"
#include "teacher/TeacherView.h"

using namespace teacher;

namespace {

// The teacher role's password: initTestCase stores its SCRAM verifier on the server, and the
// dialogs are given it as the right answer.
const QString teacherPassword = QStringLiteral("teacher-Pw-1357");

// Acts on the next modal dialog once it is up.
void onNextModal(std::function<void(QWidget *)> act) {
  // The timer has no parent and deletes itself once it has acted. It is armed before the call that
  // opens the dialog, because that call may not return until the dialog is closed.
  auto *timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    // Stopping before act keeps a later tick from acting a second time while act is still running.
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

// The focused widget must be a line edit. If it is not, the failure is recorded and the function
// returns without typing, so the caller goes on with an unanswered dialog.
void typeAndEnter(QWidget *dialog, const QString &text) {
  QWidget *field = dialog->focusWidget();
  QVERIFY(qobject_cast<QLineEdit *>(field));
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace

class TestServerLogin : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void loginOnlyWithATeachersRole();
  void wrongPasswordRefusedThenRightOneOpens();
  void viewSaysWhereAnswersAreKept();
  void sqliteFileNamed();

 private:
  records::RecordsTarget target(bool withTeacherRole);

  QTemporaryDir dir_;
  PgServer server_;
};

// Writes a settings file that always holds the pupils' role and, when asked, the teacher's role.
// The two kinds use separate ini files so neither overwrites the other, and both share one outbox.
records::RecordsTarget TestServerLogin::target(bool withTeacherRole) {
  records::ServerSettings s = server_.settings(QStringLiteral("room"));
  s.user = QStringLiteral("p2_vantor_pupils");
  s.password = QStringLiteral("pupils-Pw-2468");
  if (withTeacherRole) s.teacherUser = QStringLiteral("p2_vantor_teacher");
  records::RecordsTarget t;
  t.kind = records::RecordsTarget::Kind::Server;
  t.serverSettingsPath = dir_.filePath(withTeacherRole ? "teacher.ini" : "pupils.ini");
  t.outboxPath = dir_.filePath(QStringLiteral("outbox.sqlite"));
  records::writeServerSettings(t.serverSettingsPath, s, records::SettingsScope::User);
  return t;
}

// Skips the whole test when PostgreSQL is missing. Otherwise it creates the room database and
// writes one sample answer as the owner, which later tests count as 1. It then creates both roles
// from SCRAM verifiers of their passwords.
void TestServerLogin::initTestCase() {
  if (!PgServer::available()) QSKIP(qPrintable(PgServer::missing()));
  QString error;
  QVERIFY2(server_.start(&error), qPrintable(error));
  QVERIFY2(server_.createDatabase(QStringLiteral("room"), &error), qPrintable(error));
  records::Store owner;
  QVERIFY(owner.openServer(server_.settings(QStringLiteral("room"))).canWrite());
  QVERIFY(owner.writeAnswer(sampleAnswer(QStringLiteral("王小明"), 1)));
  records::RoleSetup setup;
  setup.database = QStringLiteral("room");
  setup.pupilsVerifier = records::scramSha256Verifier(QStringLiteral("pupils-Pw-2468"));
  setup.teacherVerifier = records::scramSha256Verifier(teacherPassword);
  // The quoting lambdas capture owner by reference; they are used only inside the runStatements
  // call below, while owner still exists.
  const records::SqlQuoting quoting{[&](const QString &n) { return owner.quotedName(n); },
                                    [&](const QString &t) { return owner.quotedText(t); }};
  QVERIFY2(owner.runStatements(records::roomRoleStatements(setup, quoting)),
           qPrintable(owner.lastError()));
}

void TestServerLogin::loginOnlyWithATeachersRole() {
  QString problem;
  // A SQLite file and a server without a teacher role both give no login. The empty problem shows
  // these are plain refusals, not errors.
  QVERIFY(!teacherLoginSettings(records::RecordsTarget::file(dir_.filePath("r.sqlite")), &problem));
  QVERIFY(!teacherLoginSettings(target(false), &problem));
  QVERIFY(problem.isEmpty());
  const auto login = teacherLoginSettings(target(true), &problem);
  QVERIFY(login);
  QCOMPARE(login->user, QStringLiteral("p2_vantor_teacher"));
  QVERIFY(login->password.isEmpty());  // the pupils' password is not handed on
}

void TestServerLogin::wrongPasswordRefusedThenRightOneOpens() {
  QString problem;
  const auto login = teacherLoginSettings(target(true), &problem);
  QVERIFY(login);
  records::Store store;
  ServerLogin prompt(store, *login);
  prompt.show();
  QVERIFY(QTest::qWaitForWindowExposed(&prompt));
  // A wrong password keeps the dialog open with a Chinese refusal that does not echo the password.
  // The field is cleared and the store stays closed.
  typeAndEnter(&prompt, QStringLiteral("wrong-Pw-0000"));
  QVERIFY(prompt.isVisible());
  QVERIFY2(prompt.message().contains(QStringLiteral("沒有讓老師登入")),
           qPrintable(prompt.message()));
  QVERIFY(!prompt.message().contains(QStringLiteral("wrong-Pw-0000")));
  QVERIFY(prompt.findChild<QLineEdit *>()->text().isEmpty());
  QVERIFY(!store.isOpen());
  // The right password accepts the dialog and opens the store, which then sees the single answer
  // written in initTestCase.
  typeAndEnter(&prompt, teacherPassword);
  QCOMPARE(prompt.result(), int(QDialog::Accepted));
  QCOMPARE(store.answerCount(), std::optional<qint64>(1));
}

// Opened as the practice window opens it: the password dialog, then the view with its line on
// where the answers are.
void TestServerLogin::viewSaysWhereAnswersAreKept() {
  const records::RecordsTarget server = target(true);
  // Answers the password dialog that openTeacherView raises before it builds the view.
  onNextModal([](QWidget *dialog) { typeAndEnter(dialog, teacherPassword); });
  TeacherView *view = openTeacherView(nullptr, server);
  QVERIFY(view);
  auto *place = view->findChild<QLabel *>(QStringLiteral("recordsPlace"));
  QVERIFY(place);
  const records::ServerSettings s = server_.settings(QStringLiteral("room"));
  // The records line must name the server as host:port and give the outbox path in native
  // separators.
  QVERIFY2(place->text().contains(QStringLiteral("%1:%2").arg(s.host).arg(s.port)),
           qPrintable(place->text()));
  QVERIFY(place->text().contains(QDir::toNativeSeparators(server.outboxPath)));
  view->close();
}

// For a SQLite target, the place text must contain the Chinese phrase for this computer and the
// file's native path.
void TestServerLogin::sqliteFileNamed() {
  const QString file = dir_.filePath(QStringLiteral("records.sqlite"));
  const QString place = recordsPlace(records::RecordsTarget::file(file));
  QVERIFY(place.contains(QStringLiteral("這台電腦")));
  QVERIFY(place.contains(QDir::toNativeSeparators(file)));
}

QTEST_MAIN(TestServerLogin)
#include "tst_serverlogin.moc"
