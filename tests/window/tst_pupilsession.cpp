// Who practises at the window and what is kept of it: the name picker over a class list, the
// guest, the answers in a real SQLite file, the tally per pupil, the room's settings, the
// records' trouble in a banner. Through the real window, with real events.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "FormFixture.h"
#include "records/RecordsTarget.h"
#include "records/RoomSettings.h"
#include "records/Store.h"
#include "window/LevelUpStars.h"
#include "window/NamePicker.h"
#include "window/PupilSession.h"

namespace {

const QString plainTitle = QStringLiteral("Teldo教材　時鐘");

// A records file in a folder of its own, with a class list when names are given.
struct RecordsFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("records.sqlite"));

  explicit RecordsFile(const QStringList &names = {}, teacher::RoomSettings room = {}) {
    if (names.isEmpty() && !room.handsLockedWhileReading && !room.levelByItself &&
        !room.fixedPractice)
      return;
    records::Store store;
    store.openSqlite(path);
    if (!names.isEmpty()) store.addPupils(names);
    teacher::writeRoomSettings(store, room);
  }
  records::RecordsTarget target() const {
    records::RecordsTarget t;
    t.sqlitePath = path;
    return t;
  }
  std::vector<records::AnswerRecord> answers() const {
    records::Store store;
    store.openSqlite(path);
    std::vector<records::AnswerRecord> all;
    store.forEachAnswer([&](const records::AnswerRecord &r) {
      all.push_back(r);
      return true;
    });
    return all;
  }
};

NamePicker *picker(const TForm71 &form) {
  return form.findChild<NamePicker *>();
}

QPushButton *nameButton(const TForm71 &form, const QString &caption) {
  for (QPushButton *b : picker(form)->buttons()) {
    if (b->text() == caption) return b;
  }
  qFatal("no button %s", qPrintable(caption));
  return nullptr;
}

QLabel *tally(const TForm71 &form) {
  return form.findChild<QLabel *>(QStringLiteral("txtTally"));
}

// Opens the window on the records and picks a name (the guest: 訪客) with a click.
bool openAs(TForm71 &form, const RecordsFile &file, const QString &name) {
  form.useRecords(file.target());
  if (!fixture::showActive(form)) return false;
  if (!picker(form)->isVisible()) return false;
  QTest::mouseClick(nameButton(form, name), Qt::LeftButton);
  return !picker(form)->isVisible();
}

}  // namespace

class PupilSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void pickerOnlyWithAClassList_data();
  void pickerOnlyWithAClassList();
  void firstQuestionWaitsForTheName();
  void guestKeepsNothing();
  void threeAnswersKept();
  void settingTheClockKept();
  void changePupilStartsANewTally();
  void movedHandsAndHintsNoted();
  void handsHeldByTheRoom();
  void choicesFixedByTheRoom();
  void levelMovesUpByItself_data();
  void levelMovesUpByItself();
  void troubleShownOnce();
};

void PupilSessionTest::pickerOnlyWithAClassList_data() {
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<bool>("roomOnly");  // a records file with settings but no class list
  QTest::addColumn<bool>("picker");
  QTest::newRow("no records file") << QStringList() << false << false;
  QTest::newRow("records without a class list") << QStringList() << true << false;
  QTest::newRow("a class list") << QStringList{"王小明", "=1+2"} << false << true;
}

void PupilSessionTest::pickerOnlyWithAClassList() {
  QFETCH(QStringList, names);
  QFETCH(bool, roomOnly);
  QFETCH(bool, picker);
  teacher::RoomSettings room;
  room.levelByItself = roomOnly;
  const RecordsFile file(names, room);
  const bool existed = QFileInfo::exists(file.path);

  TForm71 form;
  form.useRecords(file.target());
  QVERIFY(fixture::showActive(form));
  QCOMPARE(::picker(form)->isVisible(), picker);
  QCOMPARE(form.windowTitle(), plainTitle);
  // Without a class list nothing is created, and the practice starts as it always has.
  QCOMPARE(QFileInfo::exists(file.path), existed);
  if (!picker) {
    QVERIFY(fixture::openWindow(form));
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnChangePupil"))->isVisible());
  } else {
    QCOMPARE(::picker(form)->names(), names);
    // Each name a button with its accessible name, and the guest last.
    const QList<QPushButton *> buttons = ::picker(form)->buttons();
    QCOMPARE(buttons.size(), names.size() + 1);
    QCOMPARE(buttons.first()->accessibleName(), names.first());
    QCOMPARE(buttons.last()->text(), PupilSession::guestName);
    QVERIFY(buttons.first()->hasFocus());
  }
}

void PupilSessionTest::firstQuestionWaitsForTheName() {
  const RecordsFile file({"王小明"});
  TForm71 form;
  form.useRecords(file.target());
  QVERIFY(fixture::showActive(form));
  // The first activation has run, yet no question is on its way behind the picker, and a stray
  // next-question tick (a practice chosen while the picker is up) poses none either.
  QCOMPARE(look::tagOf(&form), 1);
  QVERIFY(!fixture::practice(form).timNext->Enabled());
  const ClockState before = fixture::practice(form).state();
  fixture::choosePractice(form, QStringLiteral("撥鐘"));
  fixture::practice(form).timNextTimer();
  QCOMPARE(fixture::describe(fixture::practice(form).state()), fixture::describe(before));
  QVERIFY(fixture::ansHour(form)->text().isEmpty());

  QTest::keyClick(nameButton(form, "王小明"), Qt::Key_Space);
  QCOMPARE(form.windowTitle(), plainTitle + QStringLiteral(" — 王小明"));
  QTRY_VERIFY(fixture::practice(form).timNext->Enabled() ||
              fixture::practice(form).lesson().current != records::Practice::Reading ||
              fixture::ansHour(form)->hasFocus());
}

void PupilSessionTest::guestKeepsNothing() {
  const RecordsFile file({"王小明"});
  TForm71 form;
  QVERIFY(openAs(form, file, PupilSession::guestName));
  QCOMPARE(form.windowTitle(), plainTitle + QStringLiteral(" — 訪客"));
  fixture::poseQuestion(form, 3, 40);
  fixture::answer(fixture::ansMinute(form), "40");
  fixture::answer(fixture::ansHour(form), "3");
  QCOMPARE(fixture::practice(form).lesson().tally.answered(), 1);
  fixture::practice(form).records()->flush();
  QVERIFY(file.answers().empty());
}

void PupilSessionTest::threeAnswersKept() {
  const QString name = QStringLiteral("'); DROP TABLE x;--");
  const RecordsFile file({"王小明", name});
  TForm71 form;
  QVERIFY(openAs(form, file, name));
  QCOMPARE(form.windowTitle(), plainTitle + QStringLiteral(" — ") + name);

  struct Asked {
    int hr, mn;
    QString hour, minute;
  };
  const Asked asked[] = {{3, 40, "3", "40"}, {3, 40, "8", "15"}, {12, 5, "12", "5"}};
  const QDateTime start = QDateTime::currentDateTime();
  for (const Asked &a : asked) {
    fixture::poseQuestion(form, a.hr, a.mn);
    fixture::ansHour(form)->setFocus();
    QTest::keyClicks(fixture::ansHour(form), a.hour);
    fixture::answer(fixture::ansMinute(form), a.minute);
  }
  fixture::practice(form).records()->flush();
  const std::vector<records::AnswerRecord> kept = file.answers();
  QCOMPARE(kept.size(), size_t(3));
  QCOMPARE(kept[0].pupil, name);
  QVERIFY(kept[0].hourRight && kept[0].minuteRight);
  QVERIFY(!kept[1].hourRight && !kept[1].minuteRight);
  QCOMPARE(kept[1].answerHour, QStringLiteral("8"));
  QCOMPARE(kept[1].answerMinute, QStringLiteral("15"));
  QCOMPARE(kept[1].mistake, QStringLiteral("長短針弄反"));
  QCOMPARE(kept[2].askedHour, 12);
  QCOMPARE(kept[2].askedMinute, 5);
  QVERIFY(kept[2].hourRight && kept[2].minuteRight);
  for (const records::AnswerRecord &r : kept) {
    QCOMPARE(r.practice, records::Practice::Reading);
    QCOMPARE(r.level, QStringLiteral("任意"));
    QVERIFY(r.answeredAt >= start.addSecs(-1));
    QVERIFY(r.seconds >= 0 && r.seconds < 60);
    QVERIFY(!r.movedHands);
  }
  QVERIFY(kept[0].id != kept[1].id);
}

void PupilSessionTest::settingTheClockKept() {
  const RecordsFile file({"王小明"});
  TForm71 form;
  QVERIFY(openAs(form, file, "王小明"));
  QVERIFY(QTest::qWaitFor([&] { return !fixture::practice(form).timNext->Enabled(); }));
  fixture::cbRandomMode(form)->setChecked(false);
  fixture::choosePractice(form, QStringLiteral("撥鐘"));
  fixture::practice(form).timNextTimer();
  QVERIFY(fixture::settingOpen(form));
  const ClockTime target = *fixture::setting(form).target();
  // The pupil turns the minute hand only: the hour may or may not come right.
  fixture::img(form)->setFocus();
  QTest::keyClick(fixture::img(form), Qt::Key_Right);
  const ClockTime set = shownTime(fixture::practice(form).state());
  QTest::mouseClick(fixture::btnCheck(form), Qt::LeftButton);
  fixture::practice(form).records()->flush();
  const std::vector<records::AnswerRecord> kept = file.answers();
  QCOMPARE(kept.size(), size_t(1));
  QCOMPARE(kept[0].practice, records::Practice::Setting);
  QCOMPARE(kept[0].askedHour, target.hour);
  QCOMPARE(kept[0].askedMinute, target.minute);
  QCOMPARE(kept[0].answerHour, QString::number(set.hour));
  QCOMPARE(kept[0].answerMinute, QString::number(set.minute));
  QCOMPARE(kept[0].minuteRight, set.minute == target.minute);
  QVERIFY(!kept[0].movedHands);
}

void PupilSessionTest::changePupilStartsANewTally() {
  const RecordsFile file({"王小明", "林美"});
  TForm71 form;
  QVERIFY(openAs(form, file, "王小明"));
  fixture::poseQuestion(form, 4, 10);
  fixture::answer(fixture::ansMinute(form), "10");
  fixture::answer(fixture::ansHour(form), "4");
  QCOMPARE(fixture::practice(form).lesson().tally.answered(), 1);

  // Alt+N presses "換人" (a button's press shows for a moment before it acts).
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
  QTRY_VERIFY(picker(form)->isVisible());
  // The question armed after the check is not posed behind the picker.
  fixture::practice(form).timNextTimer();
  QVERIFY(fixture::ansHour(form)->isReadOnly());

  QTest::mouseClick(nameButton(form, "林美"), Qt::LeftButton);
  QCOMPARE(form.windowTitle(), plainTitle + QStringLiteral(" — 林美"));
  QCOMPARE(fixture::practice(form).lesson().tally.answered(), 0);
  QCOMPARE(tally(form)->text(), practice::Tally().text());
  // A fresh question for the new pupil.
  QTRY_VERIFY(!fixture::ansHour(form)->isReadOnly());

  fixture::poseQuestion(form, 4, 10);
  fixture::answer(fixture::ansMinute(form), "10");
  fixture::answer(fixture::ansHour(form), "5");
  fixture::practice(form).records()->flush();
  const std::vector<records::AnswerRecord> kept = file.answers();
  QCOMPARE(kept.size(), size_t(2));
  QCOMPARE(kept[0].pupil, QStringLiteral("王小明"));
  QCOMPARE(kept[1].pupil, QStringLiteral("林美"));
  QVERIFY(!kept[1].hourRight && kept[1].minuteRight);
}

void PupilSessionTest::movedHandsAndHintsNoted() {
  const RecordsFile file({"王小明"});
  TForm71 form;
  QVERIFY(openAs(form, file, "王小明"));

  // 1: the hour hint, nothing moved. 2: the hands turned by a key, then read off.
  fixture::poseQuestion(form, 7, 20);
  QTest::mouseClick(fixture::btnHourHint(form), Qt::LeftButton);
  fixture::answer(fixture::ansMinute(form), "20");
  fixture::answer(fixture::ansHour(form), "7");

  fixture::poseQuestion(form, 7, 20);
  fixture::img(form)->setFocus();
  QTest::keyClick(fixture::img(form), Qt::Key_Right);
  const ClockTime shown = shownTime(fixture::practice(form).state());
  QCOMPARE(shown.minute, 21);
  fixture::ansHour(form)->setFocus();
  QTest::keyClicks(fixture::ansHour(form), QString::number(shown.hour));
  fixture::answer(fixture::ansMinute(form), QString::number(shown.minute));

  fixture::practice(form).records()->flush();
  const std::vector<records::AnswerRecord> kept = file.answers();
  QCOMPARE(kept.size(), size_t(2));
  QVERIFY(kept[0].hourHintShown);
  QVERIFY(!kept[0].minuteHintShown);
  QVERIFY(!kept[0].movedHands);
  QVERIFY(kept[1].movedHands);
  QVERIFY(!kept[1].hourHintShown);
  QCOMPARE(kept[1].askedMinute, 21);  // the time the pupil made and then read
}

void PupilSessionTest::handsHeldByTheRoom() {
  teacher::RoomSettings room;
  room.handsLockedWhileReading = true;
  const RecordsFile file({"王小明"}, room);
  TForm71 form;
  QVERIFY(openAs(form, file, "王小明"));
  QVERIFY(QTest::qWaitFor([&] { return !fixture::practice(form).timNext->Enabled(); }));
  QVERIFY(fixture::practice(form).state().RandomMode);
  fixture::practice(form).timNextTimer();
  fixture::practice(form).timDrawTimer();
  const ClockTime posed = shownTime(fixture::practice(form).state());
  fixture::img(form)->setFocus();
  QTest::keyClick(fixture::img(form), Qt::Key_Right);
  QVERIFY(shownTime(fixture::practice(form).state()).sameClock(posed));
  // A press on the minute hand does not take it either.
  const QPoint tip = fixture::pointerAtMinute(posed.minute);
  QTest::mousePress(fixture::img(form), Qt::LeftButton, {}, tip);
  QVERIFY(!fixture::practice(form).state().MinuteArm && !fixture::practice(form).state().HourArm);
  QTest::mouseRelease(fixture::img(form), Qt::LeftButton, {}, tip);

  // With automatic questions off (a teacher sets the clock by hand) the hands turn.
  fixture::cbRandomMode(form)->setChecked(false);
  QTest::keyClick(fixture::img(form), Qt::Key_Right);
  QVERIFY(!shownTime(fixture::practice(form).state()).sameClock(posed));
}

// The room fixes 一天的時間 at 半點: the window opens on them with both choices locked and saying
// why; neither Alt+P, a click, nor --practice changes them. Freed by the teacher, the choices
// are the pupil's again.
void PupilSessionTest::choicesFixedByTheRoom() {
  teacher::RoomSettings room;
  room.fixedPractice = records::Practice::TimeOfDay;
  room.fixedLevel = QStringLiteral("半點");
  const RecordsFile file({"王小明"}, room);
  TForm71 form;
  const QString freeTip = fixture::cbPractice(form)->toolTip();
  QVERIFY(openAs(form, file, "王小明"));
  form.startWith(records::Practice::Setting, 0);  // as --practice 撥鐘 --level 整點 would
  QComboBox *practiceChoice = fixture::cbPractice(form);
  QComboBox *levelChoice = fixture::cbLevel(form);
  QCOMPARE(fixture::practiceChosen(form), QStringLiteral("一天的時間"));
  QCOMPARE(levelChoice->currentText(), QStringLiteral("半點"));
  for (QComboBox *choice : {practiceChoice, levelChoice}) {
    QVERIFY(!choice->isEnabled());
    QVERIFY2(choice->toolTip().contains(QStringLiteral("老師固定了這間教室")),
             qPrintable(choice->toolTip()));
    QCOMPARE(choice->accessibleDescription(), choice->toolTip());
  }
  // The question is the room's: the day panel shows, at 半點.
  fixture::practice(form).timNextTimer();
  QTRY_VERIFY(form.findChild<QWidget *>(QStringLiteral("dayPanel"))->isVisible());
  QCOMPARE(fixture::practice(form).lesson().current, records::Practice::TimeOfDay);
  QCOMPARE(fixture::practice(form).lesson().posedLevel, 1);
  QCOMPARE(fixture::practice(form).state().Mn % 30, 0);

  QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);
  QVERIFY(!practiceChoice->view()->isVisible());
  QTest::mouseClick(practiceChoice, Qt::LeftButton);
  QVERIFY(!practiceChoice->view()->isVisible());
  QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
  QVERIFY(!levelChoice->hasFocus());
  QCOMPARE(fixture::practiceChosen(form), QStringLiteral("一天的時間"));

  // The teacher frees the room (in the teacher's view, which tells the window on closing).
  {
    records::Store store;
    store.openSqlite(file.path);
    QVERIFY(teacher::writeRoomSettings(store, teacher::RoomSettings{}));
  }
  form.recordsChanged();
  QVERIFY(practiceChoice->isEnabled() && levelChoice->isEnabled());
  QCOMPARE(practiceChoice->toolTip(), freeTip);
  QCOMPARE(fixture::practiceChosen(form), QStringLiteral("一天的時間"));
  QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);
  QTRY_VERIFY(practiceChoice->view()->isVisible());
  QTest::keyClick(practiceChoice->view(), Qt::Key_Up);
  QTest::keyClick(practiceChoice->view(), Qt::Key_Return);
  QTRY_COMPARE(fixture::practiceChosen(form), QStringLiteral("撥鐘"));
  QCOMPARE(fixture::practice(form).lesson().chosen, records::Practice::Setting);
}

void PupilSessionTest::levelMovesUpByItself_data() {
  QTest::addColumn<bool>("setting");   // 自動升級
  QTest::addColumn<int>("right");      // right answers at 整點
  QTest::addColumn<bool>("oneMoved");  // one of them read off hands the pupil moved
  QTest::addColumn<bool>("movesUp");
  QTest::newRow("eight right") << true << 8 << false << true;
  QTest::newRow("seven right") << true << 7 << false << false;
  QTest::newRow("eight, one on moved hands") << true << 8 << true << false;
  QTest::newRow("setting off") << false << 8 << false << false;
}

void PupilSessionTest::levelMovesUpByItself() {
  QFETCH(bool, setting);
  QFETCH(int, right);
  QFETCH(bool, oneMoved);
  QFETCH(bool, movesUp);
  teacher::RoomSettings room;
  room.levelByItself = setting;
  const RecordsFile file({"王小明"}, room);
  TForm71 form;
  QVERIFY(openAs(form, file, "王小明"));
  fixture::cbLevel(form)->setCurrentIndex(0);  // 整點
  QCOMPARE(fixture::practice(form).levelOf(records::Practice::Reading), 0);
  auto *stars = form.findChild<LevelUpStars *>();

  for (int i = 0; i < right; ++i) {
    fixture::poseQuestion(form, i % 12 + 1, 0);
    if (oneMoved && i == 0) {
      fixture::img(form)->setFocus();
      QTest::keyClick(fixture::img(form), Qt::Key_Right);  // now 1:01, answered as such
    }
    const ClockTime shown = shownTime(fixture::practice(form).state());
    fixture::ansHour(form)->setFocus();
    QTest::keyClicks(fixture::ansHour(form), QString::number(shown.hour));
    fixture::answer(fixture::ansMinute(form), QString::number(shown.minute));
    QCOMPARE(fixture::markShown(fixture::txtResult2(form)), fixture::Shown::Check);
    if (i < right - 1) QVERIFY(!stars->isVisible());
  }
  QCOMPARE(fixture::practice(form).levelOf(records::Practice::Reading), movesUp ? 1 : 0);
  QCOMPARE(fixture::cbLevel(form)->currentIndex(), movesUp ? 1 : 0);
  QCOMPARE(stars->isVisible(), movesUp);
  if (movesUp) {
    // A few frames on the window's timer, then gone; the next question is of the new level.
    QTRY_VERIFY_WITH_TIMEOUT(!stars->isVisible(), 5000);
    QCOMPARE(stars->frame(), LevelUpStars::frameCount);
    QTRY_VERIFY(!fixture::practice(form).timNext->Enabled() &&
                !fixture::ansHour(form)->isReadOnly());
  }
}

void PupilSessionTest::troubleShownOnce() {
  RecordsFile file({"王小明"});
  {
    // A file from a newer program: read, never written.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
    db.setDatabaseName(file.path);
    QVERIFY(db.open());
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 999")));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("newer"));

  TForm71 form;
  QVERIFY(openAs(form, file, "王小明"));
  auto *banner = form.findChild<QLabel *>(QStringLiteral("recordsStatus"));
  QVERIFY(banner->isVisible());
  const QString message = banner->text();
  QVERIFY(!message.isEmpty());
  QVERIFY(!banner->focusPolicy());

  // Clicked away, it stays away while the trouble is the same; the practice goes on.
  QTest::mouseClick(banner, Qt::LeftButton);
  QVERIFY(!banner->isVisible());
  fixture::poseQuestion(form, 2, 30);
  fixture::answer(fixture::ansMinute(form), "30");
  fixture::answer(fixture::ansHour(form), "2");
  fixture::practice(form).records()->flush();
  QCoreApplication::processEvents();
  QVERIFY(!banner->isVisible());
  QCOMPARE(fixture::practice(form).lesson().tally.answered(), 1);
  QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Check);
  QVERIFY(file.answers().empty());
}

QTEST_MAIN(PupilSessionTest)
#include "tst_pupilsession.moc"
