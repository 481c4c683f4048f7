// Today's round at the real window: the go's practice and level in the choice (locked while it
// runs), the result page over the face after the last question's pause (stars, time, the wrong
// answer on a small clock), and its buttons by key and by mouse. Real SQLite records, real
// key and mouse events; the timers are driven by their handlers.
#include <QTemporaryDir>

#include "FormFixture.h"
#include "records/RecordsTarget.h"
#include "records/RoomSettings.h"
#include "records/Store.h"
#include "window/NamePicker.h"
#include "window/ResultPage.h"
#include "window/RoundStars.h"
#include "window/SmallClock.h"

namespace {

struct RecordsFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("records.sqlite"));

  explicit RecordsFile(int questions) {
    records::Store store;
    store.openSqlite(path);
    store.addPupils(
        QList<records::ListedPupil>{{QStringLiteral("王小明"), 2}, {QStringLiteral("林美"), 1}});
    teacher::RoomSettings room;
    teacher::RoundSetting round;
    round.practice = records::Practice::Reading;
    round.level = QStringLiteral("半點");
    round.questions = questions;
    room.round = round;
    teacher::writeRoomSettings(store, room);
  }
  records::RecordsTarget target() const {
    records::RecordsTarget t;
    t.sqlitePath = path;
    return t;
  }
};

NamePicker *picker(const TForm71 &form) {
  return form.findChild<NamePicker *>();
}

// Types a seat number and Enter where the focus is, as a pupil at the picker does.
void typeSeat(int seat) {
  for (QChar digit : QString::number(seat))
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + digit.digitValue()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Opens the window on the records and picks the pupil of seat `seat` by typing the number.
bool openAsSeat(TForm71 &form, const RecordsFile &file, int seat) {
  form.useRecords(file.target());
  if (!fixture::showActive(form)) return false;
  if (!picker(form)->isVisible()) return false;
  typeSeat(seat);
  return !picker(form)->isVisible();
}

// One question at hr:mn answered with real keys; the pause after it then ends.
void answerAt(TForm71 &form, int hr, int mn, const QString &hour, const QString &minute) {
  fixture::poseQuestion(form, hr, mn);
  fixture::ansHour(form)->setFocus();
  QTest::keyClicks(fixture::ansHour(form), hour);
  fixture::answer(fixture::ansMinute(form), minute);
}

void endPause(TForm71 &form) {
  fixture::practice(form).timNextTimer();
}

}  // namespace

class RoundResultTest : public QObject {
  Q_OBJECT

 private slots:
  void resultPageAfterTheLastQuestion();
  void changePupilFromTheResult();
};

void RoundResultTest::resultPageAfterTheLastQuestion() {
  const RecordsFile file(3);
  TForm71 form;
  QVERIFY(openAsSeat(form, file, 2));
  ResultPage *page = form.resultPage();
  QVERIFY(!page->isVisible());

  answerAt(form, 3, 0, QStringLiteral("3"), QStringLiteral("0"));
  // The go's practice and level in the choice, which waits for the go's end.
  QCOMPARE(fixture::cbLevel(form)->currentText(), QStringLiteral("半點"));
  QVERIFY(!fixture::cbLevel(form)->isEnabled());
  QVERIFY(!fixture::cbPractice(form)->isEnabled());
  answerAt(form, 7, 30, QStringLiteral("6"), QStringLiteral("30"));
  answerAt(form, 12, 0, QStringLiteral("12"), QStringLiteral("0"));
  QVERIFY(!page->isVisible());  // the last answer's marks first
  endPause(form);

  QVERIFY(page->isVisible());
  QCOMPARE(page->geometry(), fixture::img(form)->geometry());
  QCOMPARE(page->summaryText(), QStringLiteral("答對 2 題，共 3 題"));
  const RoundStars *stars = page->findChild<RoundStars *>();
  QCOMPARE(stars->right(), 2);
  QCOMPARE(stars->total(), 3);
  QVERIFY(page->timeText().startsWith(QStringLiteral("用了 ")));
  QCOMPARE(page->reviewCount(), 1);
  const QList<SmallClock *> clocks = page->findChildren<SmallClock *>();
  QCOMPARE(clocks.size(), 1);
  QVERIFY(clocks.first()->time().sameClock({7, 30}));  // the right time of the wrong answer
  QVERIFY(page->isAncestorOf(QApplication::focusWidget()));
  QCOMPARE(QApplication::focusWidget(), page->againButton());
  QVERIFY(page->changePupilButton()->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), page->changePupilButton());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), page->againButton());
  // Drawn: the stars and the small clock paint over the page's background.
  const QImage shot = page->grab().toImage();
  QVERIFY(!shot.isNull());

  // Enter on "再練一次": the page goes, and the next go begins afresh.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QVERIFY(!page->isVisible());
  QVERIFY(fixture::practice(form).timNext->Enabled());
  endPause(form);
  QVERIFY(fixture::practice(form).round().running());
  QCOMPARE(fixture::practice(form).round().checked(), 0);
  QCOMPARE(fixture::txtTally(form)->text(), QStringLiteral("半點：答對 0 題／共 0 題"));
  fixture::practice(form).records()->flush();
}

void RoundResultTest::changePupilFromTheResult() {
  const RecordsFile file(2);
  TForm71 form;
  QVERIFY(openAsSeat(form, file, 1));
  QVERIFY(form.windowTitle().endsWith(QStringLiteral("林美")));
  answerAt(form, 6, 30, QStringLiteral("6"), QStringLiteral("30"));
  answerAt(form, 1, 0, QStringLiteral("1"), QStringLiteral("0"));
  endPause(form);
  ResultPage *page = form.resultPage();
  QVERIFY(page->isVisible());
  QCOMPARE(page->summaryText(), QStringLiteral("答對 2 題，共 2 題"));
  QCOMPARE(page->reviewCount(), 0);
  QTest::mouseClick(page->changePupilButton(), Qt::LeftButton);
  QVERIFY(picker(form)->isVisible());
  QVERIFY(!page->isVisible());
  typeSeat(2);
  QVERIFY(form.windowTitle().endsWith(QStringLiteral("王小明")));
  endPause(form);
  QVERIFY(fixture::practice(form).round().running());
  QVERIFY(!page->isVisible());
  fixture::practice(form).records()->flush();
}

QTEST_MAIN(RoundResultTest)
#include "tst_roundresult.moc"
