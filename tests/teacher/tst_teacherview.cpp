// The teacher's view through its real widgets, headless, on a real SQLite file: the PIN prompt,
// the class page as a screen reader reads it, sorting, the keyboard, the class tasks, the PDFs.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Answers.h"
#include "progress/ChartPainter.h"
#include "records/Pin.h"
#include "records/RoomSettings.h"
#include "records/RoundId.h"
#include "teacher/ClassModel.h"
#include "teacher/PinPrompt.h"
#include "teacher/PupilPage.h"
#include "teacher/TeacherView.h"

using namespace teacher;

namespace {

const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 30));

// Acts on the next modal dialog (a message box, an input dialog) once it is up.
void onNextModal(std::function<void(QWidget *)> act) {
  // The timer has no parent and is started before the click that opens the dialog. It keeps
  // polling inside the dialog's own event loop and frees itself with deleteLater once it has
  // acted.
  auto *timer = new QTimer;
  timer->setInterval(10);
  // act is captured by value so it lives as long as the timer. Tests arm this just before the
  // opening click and read what act captured by reference after that click returns.
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    QWidget *modal = QApplication::activeModalWidget();
    // Ticks that come before the dialog exists, or while it is still hidden, do nothing, so arming
    // early is harmless.
    if (!modal || !modal->isVisible()) return;
    // The timer stops before act runs, so a later tick can never act on the same dialog or a
    // following one. Each call handles exactly one modal.
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

// Precondition: box is a QMessageBox that has this standard button. Otherwise qobject_cast or
// button() yields null, and the click gets a null widget.
void press(QWidget *box, QMessageBox::StandardButton which) {
  QTest::mouseClick(qobject_cast<QMessageBox *>(box)->button(which), Qt::LeftButton);
}

// This relies on the dialog having put focus on a line edit. A failing QVERIFY here only returns
// from this helper; the calling test records the failure and goes on.
void typeInto(QWidget *dialog, const QString &text) {
  QWidget *field = dialog->focusWidget();
  QVERIFY(qobject_cast<QLineEdit *>(field));
  QTest::keyClicks(field, text);
}

// Rows are read through table->model(), so after a header click the list follows the order the
// table shows, not the order of insertion.
QStringList namesInOrder(QTableView *table) {
  QStringList names;
  for (int r = 0; r < table->model()->rowCount(); ++r)
    names << table->model()->index(r, ClassModel::Name).data().toString();
  return names;
}

}  // namespace

// Each test gets a fresh SQLite file from init. records_ is then moved into the view by makeView.
// Direct store writes therefore go through records_ before makeView and through view->records()
// after it.
class TestTeacherView : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void pinIsSetThenAsked();
  void fiveWrongPinsLock();
  void rowNamesTheMistakeForAScreenReader();
  void sortsByRealValues();
  void keyboardOpensThePupil();
  void retireAsksFirst();
  void faultyListImportsNothing();
  void pdfsShowNamesAndBars();
  void seatsShownAndSortedAfterImport();
  void todaysRoundSetAndShown();
  void practiceChoiceByKeyboard();
  void pupilPageShowsEveryPracticesNextLevel();
  void roomFixesPracticeAndLevel();

 private:
  std::unique_ptr<TeacherView> makeView();
  void answer(const QVector<records::AnswerRecord> &answers);

  // Holds the temporary folder with the SQLite file. cleanup resets it after records_, so the
  // store is gone before its file is removed.
  std::unique_ptr<QTemporaryDir> dir_;
  QString file_;
  // Null once makeView has handed it to the view.
  std::unique_ptr<ViewRecords> records_;
};

void TestTeacherView::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  // Runs before every test function, so no records carry over between tests.
  file_ = dir_->filePath(QStringLiteral("records.sqlite"));
  records_ = std::make_unique<ViewRecords>();
  // canWrite must hold, so a failed or read-only open stops the test before any write.
  QVERIFY(records_->store().openSqlite(file_).canWrite());
}

// Order matters: the records, with their open database, go first, then the directory holding the
// file.
void TestTeacherView::cleanup() {
  records_.reset();
  dir_.reset();
}

void TestTeacherView::answer(const QVector<records::AnswerRecord> &answers) {
  // On failure the message is the store's lastError, not just the failed expression.
  QVERIFY2(records_->store().writeAnswers(answers), qPrintable(records_->store().lastError()));
}

std::unique_ptr<TeacherView> TestTeacherView::makeView() {
  // The view takes ownership of records_ and gets a clock that always returns kNow. Its week and
  // today columns are then computed against the same instant as the answers written in the tests.
  auto view = std::make_unique<TeacherView>(std::move(records_), nullptr, [] { return kNow; });
  view->show();
  view->activateWindow();
  // This only warns when the window is not activated. Tests that need focus wait for it themselves
  // with QTRY_VERIFY.
  if (!QTest::qWaitForWindowActive(view.get())) qWarning("the view did not become active");
  return view;
}

// With no PIN hash stored, the prompt asks for a new PIN typed twice. Once a hash is stored, a new
// prompt only asks for the PIN.
void TestTeacherView::pinIsSetThenAsked() {
  records::Store &store = records_->store();
  {
    PinPrompt first(store);
    first.show();
    QVERIFY(first.settingNewPin());
    // Typed twice, differently: nothing is kept.
    typeInto(&first, QStringLiteral("1357"));
    // Tab moves focus to the second field, so typeInto finds that field through focusWidget.
    QTest::keyClick(first.focusWidget(), Qt::Key_Tab);
    typeInto(&first, QStringLiteral("1358"));
    QTest::keyClick(first.focusWidget(), Qt::Key_Return);
    QVERIFY(first.isVisible());
    QVERIFY(first.message().contains(QStringLiteral("不一樣")));
    // An absent setting reads as an empty QString, so this checks that the mismatch stored
    // nothing.
    QCOMPARE(store.setting(pinHashKey).value_or(QString()), QString());
    typeInto(&first, QStringLiteral("1357"));
    QTest::keyClick(first.focusWidget(), Qt::Key_Return);
    QCOMPARE(first.result(), int(QDialog::Accepted));
  }
  // The first prompt was destroyed at the end of its scope. The stored value is checked with
  // pinMatches, not compared to the typed text.
  QVERIFY(pinMatches(QStringLiteral("1357"), store.setting(pinHashKey).value_or(QString())));

  PinPrompt asked(store);
  asked.show();
  QVERIFY(!asked.settingNewPin());
  typeInto(&asked, QStringLiteral("1357"));
  // Key_Enter, the keypad key, also submits, like Key_Return in the earlier steps.
  QTest::keyClick(asked.focusWidget(), Qt::Key_Enter);
  QCOMPARE(asked.result(), int(QDialog::Accepted));
}

void TestTeacherView::fiveWrongPinsLock() {
  records::Store &store = records_->store();
  QVERIFY(store.setSetting(pinHashKey, hashPin(QStringLiteral("2468"))));
  qint64 now = kNow.toMSecsSinceEpoch();
  // The clock reads now by reference, so moving now moves the lock's time without real waiting.
  const PinLock::Clock clock = [&now] { return now; };
  {
    // The prompt gets the test clock, so its lock is timed by now rather than by wall time.
    PinPrompt prompt(store, nullptr, clock);
    prompt.show();
    for (int i = 0; i < 5; ++i) {
      typeInto(&prompt, QStringLiteral("1111"));
      QTest::keyClick(prompt.focusWidget(), Qt::Key_Return);
      // A wrong PIN never closes the prompt, not even on the fifth try.
      QVERIFY(prompt.isVisible());
    }
    // After five wrong tries the message names a 60 second wait. The PIN text is printed if it
    // does not.
    QVERIFY2(prompt.message().contains(QStringLiteral("60 秒")), qPrintable(prompt.message()));
  }
  // Closing the prompt (or the program) does not lift the lock: the right PIN does not open.
  PinPrompt again(store, nullptr, clock);
  again.show();
  QVERIFY(again.message().contains(QStringLiteral("秒")));
  // The only line edit is looked up by type. While locked it must be disabled, so typed keys and
  // Return cannot accept even the right PIN.
  QLineEdit *field = again.findChild<QLineEdit *>();
  QVERIFY(!field->isEnabled());
  QTest::keyClicks(field, QStringLiteral("2468"));
  QTest::keyClick(&again, Qt::Key_Return);
  QVERIFY(again.result() != QDialog::Accepted);
  // A minute later the right PIN opens.
  now += 61 * 1000;
  QTRY_VERIFY(field->isEnabled());
  QTest::keyClicks(field, QStringLiteral("2468"));
  QTest::keyClick(field, Qt::Key_Return);
  QCOMPARE(again.result(), int(QDialog::Accepted));
}

void TestTeacherView::rowNamesTheMistakeForAScreenReader() {
  // A pupil read 3:40 and typed 8 and 15.
  const QString name = QStringLiteral("王小明");
  QVERIFY(records_->store().addPupils({name}));
  // The two flags are false, so the answer is wrong, and it carries a mistake kind. Hour 3, minute
  // 40, typed 8 and 15 must be spoken as "3:40 答 8:15".
  answer({answerOf(name, kNow.addSecs(-60), QStringLiteral("任意"), 3, 40, QStringLiteral("8"),
                   QStringLiteral("15"), false, false, QStringLiteral("長短針弄反"))});
  auto view = makeView();
  QTableView *table = view->classTable();
  QAccessibleInterface *access = QAccessible::queryAccessibleInterface(table);
  QVERIFY(access && access->tableInterface());
  // Screen-reader text comes from the table's accessible interface, not from the model. Each
  // cell's Name must carry the text a listener needs.
  QAccessibleInterface *mistake =
      access->tableInterface()->cellAt(0, view->classModel()->mistakeColumn());
  QVERIFY(mistake);
  const QString said = mistake->text(QAccessible::Name);
  QVERIFY2(
      said.contains(QStringLiteral("長短針弄反")) && said.contains(QStringLiteral("3:40 答 8:15")),
      qPrintable(said));
  QCOMPARE(access->tableInterface()->cellAt(0, ClassModel::Name)->text(QAccessible::Name), name);
  // FirstLevel + 4 is the fifth level column, the answer's level. One wrong answer of one gives
  // 0%.
  QCOMPARE(access->tableInterface()->cellAt(0, ClassModel::FirstLevel + 4)->text(QAccessible::Name),
           QStringLiteral("任意 0%"));
  // The first level has no answers, so it reads as a dash rather than a percentage.
  QCOMPARE(access->tableInterface()->cellAt(0, ClassModel::FirstLevel)->text(QAccessible::Name),
           QStringLiteral("整點 —"));
}

void TestTeacherView::sortsByRealValues() {
  // This week's answers: 2, 10 and 1. As texts "10" would come before "2".
  const QStringList names{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
  QVERIFY(records_->store().addPupils(names));
  QVector<records::AnswerRecord> answers;
  // Answer counts per pupil in names order: 甲 2, 乙 10, 丙 1.
  const int counts[] = {2, 10, 1};
  for (int p = 0; p < 3; ++p)
    for (int i = 0; i < counts[p]; ++i)
      answers << rightAnswer(names[p], kNow.addSecs(-60 * (i + 1) - p), QStringLiteral("整點"), 3,
                             0);
  answer(answers);
  auto view = makeView();
  QTableView *table = view->classTable();
  // Before any click, rows keep the order in which the pupils were added.
  QCOMPARE(namesInOrder(table), names);
  QHeaderView *header = table->horizontalHeader();
  // A point 5 px into the section falls inside ThisWeek and not on its neighbour's edge.
  const QPoint thisWeek(header->sectionViewportPosition(ClassModel::ThisWeek) + 5, 5);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, thisWeek);
  const QStringList ascending{QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙")};
  const QStringList descending{QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("丙")};
  // The first click's direction is not assumed. Either way the order must be numeric: 1, 2, 10
  // gives 丙, 甲, 乙.
  QVERIFY(namesInOrder(table) == ascending || namesInOrder(table) == descending);
  const QStringList first = namesInOrder(table);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, thisWeek);
  // A second click on the same section must give the exact reverse.
  QCOMPARE(namesInOrder(table), first == ascending ? descending : ascending);
  // Last practised sorts by time: 甲 answered last (60 s ago), then 乙, then 丙.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(ClassModel::LastPractised) + 5, 5));
  const QStringList byTime = namesInOrder(table);
  // Either direction is accepted: newest first 甲 (60 s), 乙, 丙, or the reverse.
  QVERIFY((byTime == names || byTime == QStringList{names[2], names[1], names[0]}));
}

void TestTeacherView::keyboardOpensThePupil() {
  // 𠮷 lies outside the Basic Multilingual Plane and takes two UTF-16 units in QString. This name
  // exercises such characters through the table and the page.
  const QStringList names{QStringLiteral("甲"), QStringLiteral("𠮷田")};
  QVERIFY(records_->store().addPupils(names));
  answer({rightAnswer(names[1], kNow.addSecs(-3600), QStringLiteral("半點"), 4, 30),
          answerOf(names[1], kNow.addSecs(-60), QStringLiteral("半點"), 2, 30, QStringLiteral("3"),
                   QStringLiteral("30"), false, true, QStringLiteral("時針看成下一個鐘點"))});
  auto view = makeView();
  QTableView *table = view->classTable();
  // Focus arrives after the window is shown, so this waits. The view must give the class table the
  // first focus.
  QTRY_VERIFY(table->hasFocus());
  // Down from the first row selects 𠮷田, and Return opens that pupil.
  QTest::keyClick(table, Qt::Key_Down);
  QTest::keyClick(table, Qt::Key_Return);
  QVERIFY(view->showingPupil());
  QCOMPARE(view->pupilPage()->page().pupil, names[1]);
  QTableWidget *answers = view->pupilPage()->answersTable();
  QCOMPARE(answers->rowCount(), 2);
  // Row 0 shows the kind of the answer given a minute ago, so the newest answer comes first.
  QCOMPARE(answers->item(0, 5)->text(), QStringLiteral("時針看成下一個鐘點"));
  // Opening the page moves focus into its answers table. Escape then returns to the class page
  // with focus back on the class table.
  QVERIFY(answers->hasFocus());
  QTest::keyClick(answers, Qt::Key_Escape);
  QVERIFY(!view->showingPupil());
  QVERIFY(table->hasFocus());
}

void TestTeacherView::retireAsksFirst() {
  const QStringList names{QStringLiteral("甲"), QStringLiteral("乙")};
  QVERIFY(records_->store().addPupils(names));
  auto view = makeView();
  QTableView *table = view->classTable();
  QTest::keyClick(table, Qt::Key_Down);  // 乙
  // Found by object name, so the button's objectName must stay "retireButton".
  auto *retire = view->findChild<QPushButton *>(QStringLiteral("retireButton"));
  QString asked;
  // Armed before the click. It keeps the question's text and answers No.
  onNextModal([&asked](QWidget *box) {
    asked = qobject_cast<QMessageBox *>(box)->text();
    press(box, QMessageBox::No);
  });
  QTest::mouseClick(retire, Qt::LeftButton);
  QVERIFY2(asked.contains(QStringLiteral("乙")), qPrintable(asked));
  // No leaves both pupils in the class.
  QCOMPARE(view->classModel()->rowCount(), 2);

  onNextModal([](QWidget *box) { press(box, QMessageBox::Yes); });
  QTest::mouseClick(retire, Qt::LeftButton);
  // Yes removes 乙 from the class table. The store still holds it, listed under Retired.
  QCOMPARE(namesInOrder(table), QStringList{names[0]});
  const auto retired = view->records().store().pupils(records::PupilFilter::Retired);
  QVERIFY(retired && retired->size() == 1 && retired->front().name == names[1]);
}

void TestTeacherView::faultyListImportsNothing() {
  QVERIFY(records_->store().addPupils({QStringLiteral("舊生")}));
  QFile list(dir_->filePath(QStringLiteral("list.txt")));
  QVERIFY(list.open(QIODevice::WriteOnly));
  list.write("\xE7\x94\xB2\n\xE4\xB9\x99\n\xE7\x94\xB2\n");  // 甲, 乙, 甲 again
  list.close();
  auto view = makeView();
  // The first chooser, used by import, returns the list file. The second, used when saving PDFs,
  // returns an empty name.
  view->setFileChoosers([&](const QString &, const QString &) { return list.fileName(); },
                        [](const QString &, const QString &) { return QString(); });
  QString said;
  onNextModal([&said](QWidget *box) {
    said = qobject_cast<QMessageBox *>(box)->text();
    press(box, QMessageBox::Ok);
  });
  QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("importButton")), Qt::LeftButton);
  // The report must say nothing was imported and contain the digit 3. The single stored pupil
  // below shows that no name from the list was added.
  QVERIFY2(said.contains(QStringLiteral("沒有匯入")) && said.contains(QLatin1Char('3')),
           qPrintable(said));
  const auto pupils = view->records().store().pupils(records::PupilFilter::All);
  QVERIFY(pupils && pupils->size() == 1);
  QCOMPARE(namesInOrder(view->classTable()), QStringList{QStringLiteral("舊生")});
}

void TestTeacherView::pdfsShowNamesAndBars() {
  // The checks read the PDFs through poppler's tools, so without them the test is skipped rather
  // than failed.
  for (const char *tool : {"pdftoppm", "pdffonts", "pdftotext"})
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
      QSKIP("poppler-utils is not installed");
  const QString name = QStringLiteral("陳美玲");
  QVERIFY(records_->store().addPupils({name}));
  QVector<records::AnswerRecord> answers;
  // Ten days of four answers each, a minute apart. i != 0 makes the first answer of each day
  // wrong, so every day is 3 of 4 right.
  for (int day = 0; day < 10; ++day)
    for (int i = 0; i < 4; ++i)
      answers << answerOf(name, kNow.addDays(-day).addSecs(-60 * i), QStringLiteral("整點"), 3, 0,
                          QStringLiteral("3"), QStringLiteral("0"), i != 0, true);
  answer(answers);
  auto view = makeView();
  const QString classPdf = dir_->filePath(QStringLiteral("class.pdf"));
  const QString pupilPdf = dir_->filePath(QStringLiteral("pupil.pdf"));
  // target is captured by reference, so the save chooser returns whatever it holds at click time:
  // class.pdf first, pupil.pdf second.
  QString target = classPdf;
  view->setFileChoosers([](const QString &, const QString &) { return QString(); },
                        [&target](const QString &, const QString &) { return target; });
  // Dismisses with Ok the box shown after the class PDF is saved.
  onNextModal([](QWidget *box) { press(box, QMessageBox::Ok); });
  QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("classPdfButton")),
                    Qt::LeftButton);
  // Return opens the current row, the only pupil, so the pupil page's PDF button is reachable.
  QTest::keyClick(view->classTable(), Qt::Key_Return);
  QVERIFY(view->showingPupil());
  target = pupilPdf;
  onNextModal([](QWidget *box) { press(box, QMessageBox::Ok); });
  QTest::mouseClick(view->pupilPage()->pdfButton(), Qt::LeftButton);

  for (const QString &pdf : {classPdf, pupilPdf}) {
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    QVERIFY(fonts.waitForFinished());
    const QString fontList = QString::fromUtf8(fonts.readAllStandardOutput());
    // A font embedded as CID (the Chinese face's subset).
    QVERIFY2(fontList.contains(QStringLiteral("CID")) && fontList.contains(QStringLiteral(" yes ")),
             qPrintable(fontList));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    QVERIFY2(QString::fromUtf8(text.readAllStandardOutput()).contains(name), qPrintable(pdf));
    QProcess render;
    const QString png = pdf + QStringLiteral("-page");
    // At 40 dpi every pixel of the page can be scanned quickly, while the bars still cover more
    // than 20 pixels.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, png});
    QVERIFY(render.waitForFinished());
    // With -singlefile, pdftoppm writes the given prefix plus ".png", which is the file loaded
    // here.
    const QImage page(png + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    int barPixels = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        const QColor want = chartColours::reading;
        // A tolerance of 30 per channel counts pixels near the bar colour, allowing for
        // antialiasing, so the count measures the bars drawn.
        if (qAbs(c.red() - want.red()) < 30 && qAbs(c.green() - want.green()) < 30 &&
            qAbs(c.blue() - want.blue()) < 30)
          ++barPixels;
      }
    QVERIFY2(barPixels > 20, qPrintable(QStringLiteral("%1: %2 pixels").arg(pdf).arg(barPixels)));
  }
}

// A list with seat numbers: the class page in seat order (those without after), the seat in
// its column, sorted by it; a new name keeps the seat.
void TestTeacherView::seatsShownAndSortedAfterImport() {
  QVERIFY(records_->store().addPupils({QStringLiteral("舊生")}));
  QFile list(dir_->filePath(QStringLiteral("list.csv")));
  QVERIFY(list.open(QIODevice::WriteOnly));
  // A UTF-8 CSV with a header row. The seats are 17, 3 and 9, written out of order.
  list.write(QStringLiteral("座號,姓名\n17,甲\n3,乙\n9,丙\n").toUtf8());
  list.close();
  auto view = makeView();
  onNextModal([](QWidget *box) { press(box, QMessageBox::Ok); });
  // The import is called directly rather than through the file chooser. The armed handler
  // dismisses the report box.
  QVERIFY(view->importClassList(list.fileName()));
  QTableView *table = view->classTable();
  const QStringList bySeat{QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("甲"),
                           QStringLiteral("舊生")};
  // Seats 3, 9, 17 in order, then 舊生, who has no seat, last.
  QCOMPARE(namesInOrder(table), bySeat);
  QCOMPARE(table->model()->index(0, ClassModel::Seat).data().toString(), QStringLiteral("3"));
  // A pupil without a seat shows an empty cell.
  QCOMPARE(table->model()->index(3, ClassModel::Seat).data().toString(), QString());
  QVERIFY(!table->isColumnHidden(ClassModel::Seat));

  QHeaderView *header = table->horizontalHeader();
  const QPoint seat(header->sectionViewportPosition(ClassModel::Seat) + 5, 5);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, seat);
  QStringList first = namesInOrder(table);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, seat);
  QStringList second = namesInOrder(table);
  // Whichever click gave the seat order is put in first. The other must be its full reverse, with
  // the seatless pupil moved to the top.
  if (first != bySeat) std::swap(first, second);
  QCOMPARE(first, bySeat);
  QCOMPARE(second, (QStringList{QStringLiteral("舊生"), QStringLiteral("甲"), QStringLiteral("丙"),
                                QStringLiteral("乙")}));

  // Renaming goes through the store, then refresh reloads the table. The seat 17 must follow the
  // new name.
  QVERIFY(view->records().store().renamePupil(QStringLiteral("甲"), QStringLiteral("甲甲")));
  QVERIFY(view->refresh());
  const int row = int(namesInOrder(table).indexOf(QStringLiteral("甲甲")));
  QCOMPARE(table->model()->index(row, ClassModel::Seat).data().toString(), QStringLiteral("17"));
}

// Today's round chosen with the keyboard: kept in the room's settings (a new id for another
// round, none for 不設定), and on the class page who finished a go today with how many right.
void TestTeacherView::todaysRoundSetAndShown() {
  const QStringList names{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
  QVERIFY(records_->store().addPupils(names));
  auto view = makeView();
  records::Store &store = view->records().store();
  QTableView *table = view->classTable();
  // While no round is set, the round column is hidden and the stored settings hold no round.
  QVERIFY(table->isColumnHidden(ClassModel::TodaysRound));
  QVERIFY(!readRoomSettings(store).round);

  QComboBox *practice = view->roundPracticeChoice();
  QVERIFY(!view->roundLevelChoice()->isEnabled());
  practice->setFocus();
  // The key alone stores the round at once. It gets the practice's start level and
  // kRoundQuestionsByDefault questions, and the column appears.
  QTest::keyClick(practice, Qt::Key_Down);  // 讀鐘
  std::optional<RoundSetting> round = readRoomSettings(store).round;
  QVERIFY(round);
  QCOMPARE(round->practice, records::Practice::Reading);
  QCOMPARE(round->level, QStringLiteral("任意"));  // reading's start level
  QCOMPARE(round->questions, kRoundQuestionsByDefault);
  QVERIFY(!table->isColumnHidden(ClassModel::TodaysRound));

  QComboBox *level = view->roundLevelChoice();
  level->setFocus();
  // Home picks the first level. The spin box text is replaced with 3 and committed with Return.
  QTest::keyClick(level, Qt::Key_Home);  // 整點
  QSpinBox *questions = view->roundQuestionsChoice();
  questions->setFocus();
  questions->selectAll();
  QTest::keyClicks(questions, QStringLiteral("3"));
  QTest::keyClick(questions, Qt::Key_Return);
  const std::optional<RoundSetting> changed = readRoomSettings(store).round;
  QVERIFY(changed);
  QCOMPARE(changed->level, QStringLiteral("整點"));
  QCOMPARE(changed->questions, 3);
  // Changing the level or the question count makes a new round id, so goes at the earlier settings
  // do not count for this round.
  QVERIFY(changed->id != round->id);  // another round
  round = changed;

  // 甲 finished two goes today (2 and 3 right), 乙 one go not finished and one of an earlier
  // round, 丙 a finished go yesterday.
  auto go = [&](const QString &pupil, const QString &roundId, const QDateTime &at, int right,
                int count) {
    // Every answer of one call shares an id built from the round id and a fresh UUID, so each call
    // is one go. The first `right` answers are right, the rest wrong, one second apart.
    const QString id = records::roundAnswerId(roundId, QUuid::createUuid());
    QVector<records::AnswerRecord> answers;
    for (int i = 0; i < count; ++i) {
      records::AnswerRecord a =
          i < right ? rightAnswer(pupil, at.addSecs(i), QStringLiteral("整點"), 3, 0)
                    : answerOf(pupil, at.addSecs(i), QStringLiteral("整點"), 3, 0,
                               QStringLiteral("4"), QStringLiteral("0"), false, true);
      a.round = id;
      answers << a;
    }
    // A failing QVERIFY inside the lambda only leaves the lambda.
    QVERIFY(store.writeAnswers(answers));
  };
  go(names[0], round->id, kNow.addSecs(-3600), 2, 3);
  go(names[0], round->id, kNow.addSecs(-600), 3, 3);
  // 乙 answered only 2 of the 3 questions set, so this go is unfinished. Its 3-answer go at -900 s
  // belongs to another round id.
  go(names[1], round->id, kNow.addSecs(-600), 2, 2);
  go(names[1], QStringLiteral("earlier"), kNow.addSecs(-900), 3, 3);
  go(names[2], round->id, kNow.addDays(-1), 3, 3);
  QVERIFY(view->refresh());
  auto shown = [&](int row) {
    return table->model()->index(row, ClassModel::TodaysRound).data().toString();
  };
  // 甲 finished two goes today. The cell shows 3 right of 3 and the count of finished goes.
  QCOMPARE(shown(0), QStringLiteral("做完，答對 3/3（2 次）"));
  QCOMPARE(shown(1), QStringLiteral("還沒做完"));
  // 丙's finished go was yesterday, so it does not count for today.
  QCOMPARE(shown(2), QStringLiteral("還沒做完"));
  QAccessibleInterface *access = QAccessible::queryAccessibleInterface(table);
  // The spoken text starts with the column's title before the cell's text.
  QCOMPARE(access->tableInterface()->cellAt(0, ClassModel::TodaysRound)->text(QAccessible::Name),
           QStringLiteral("今天的練習 做完，答對 3/3（2 次）"));

  practice->setFocus();
  // Home returns to the first entry, which clears the stored round, hides the column and disables
  // the level choice.
  QTest::keyClick(practice, Qt::Key_Home);  // 不設定
  QVERIFY(!readRoomSettings(store).round);
  QVERIFY(table->isColumnHidden(ClassModel::TodaysRound));
  QVERIFY(!view->roundLevelChoice()->isEnabled());
}

// The practice above the table, chosen by keyboard, gives the table that practice's levels, its
// next level and its mistakes; a screen reader hears the choice's name and each cell's column.
void TestTeacherView::practiceChoiceByKeyboard() {
  const QString name = QStringLiteral("王小明");
  QVERIFY(records_->store().addPupils({name}));
  QVector<records::AnswerRecord> answers;
  for (int i = 0; i < 10; ++i)
    answers << rightAnswer(name, kNow.addSecs(-600 + i), QStringLiteral("整點"), 3, 0);
  // Ten Elapsed answers, the first three with a wrong hour and a kind. 7 of 10 right gives "整時
  // 70%" below.
  for (int i = 0; i < 10; ++i) {
    records::AnswerRecord a =
        rightAnswer(name, kNow.addSecs(-300 + i), QStringLiteral("整時"), 3, 0);
    a.practice = records::Practice::Elapsed;
    a.questionText = QStringLiteral("3:00→7:00");
    a.answerText = QStringLiteral("4:00");
    if (i < 3) {
      a.hourRight = false;
      a.answerText = QStringLiteral("3:00");
      a.mistake = QStringLiteral("數了數字不是間隔");
    }
    answers << a;
  }
  answer(answers);
  auto view = makeView();
  QTableView *table = view->classTable();
  QComboBox *choice = view->practiceChoice();
  QCOMPARE(choice->accessibleName(), QStringLiteral("練習"));
  QCOMPARE(choice->count(), 6);
  QCOMPARE(choice->currentText(), QStringLiteral("讀鐘"));
  ClassModel *model = view->classModel();
  QCOMPARE(model->headerData(ClassModel::FirstLevel, Qt::Horizontal, Qt::DisplayRole).toString(),
           QStringLiteral("整點"));
  // Ten right answers of ten at 整點 make the next step 半點 in the default practice.
  QCOMPARE(model->index(0, model->nextColumn()).data().toString(), QStringLiteral("半點"));

  // From the table back to the choice, then down to 經過多久.
  QTRY_VERIFY(table->hasFocus());
  // Backtab from the table lands on the practice choice, so the choice sits just before the table
  // in tab order.
  QTest::keyClick(table, Qt::Key_Backtab);
  QVERIFY(choice->hasFocus());
  for (int i = 0; i < 4; ++i) QTest::keyClick(choice, Qt::Key_Down);
  QCOMPARE(choice->currentText(), QStringLiteral("經過多久"));
  QCOMPARE(view->shownPractice(), records::Practice::Elapsed);
  QCOMPARE(model->practice(), records::Practice::Elapsed);
  // Five level columns plus two more, for the next step and the mistake. nextColumn comes right
  // after the levels, as the loop below reads.
  QCOMPARE(model->columnCount(), ClassModel::FirstLevel + 5 + 2);
  QStringList titles;
  for (int c = ClassModel::FirstLevel; c < model->nextColumn(); ++c)
    titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  QCOMPARE(titles, (QStringList{"整時", "不借位", "借位", "跨中午", "跨半夜"}));
  QAccessibleInterface *access = QAccessible::queryAccessibleInterface(table);
  QVERIFY(access && access->tableInterface());
  QCOMPARE(access->tableInterface()->cellAt(0, ClassModel::FirstLevel)->text(QAccessible::Name),
           QStringLiteral("整時 70%"));
  QCOMPARE(access->tableInterface()->cellAt(0, model->nextColumn())->text(QAccessible::Name),
           QStringLiteral("下一步練習 整時"));
  const QString mistake =
      access->tableInterface()->cellAt(0, model->mistakeColumn())->text(QAccessible::Name);
  // The mistake cell gives the kind with its count of 3 and an example question with the wrong
  // answer.
  QVERIFY2(mistake.contains(QStringLiteral("數了數字不是間隔（3 次）")) &&
               mistake.contains(QStringLiteral("3:00→7:00 答 3:00")),
           qPrintable(mistake));
  // 24小時制 has six levels; nothing answered there yet.
  QTest::keyClick(choice, Qt::Key_Up);
  // One step up from 經過多久 is 24小時制. With nothing answered there, the next step is its first level
  // and no mistake is shown.
  QCOMPARE(model->columnCount(), ClassModel::FirstLevel + 6 + 2);
  QCOMPARE(model->index(0, model->nextColumn()).data().toString(), QStringLiteral("讀下午整點"));
  QCOMPARE(model->index(0, model->mistakeColumn()).data().toString(), QStringLiteral("沒有錯誤"));
  // Back in the table, Enter still opens the pupil.
  QTest::keyClick(choice, Qt::Key_Tab);
  QVERIFY(table->hasFocus());
  QTest::keyClick(table, Qt::Key_Return);
  QVERIFY(view->showingPupil());
}

void TestTeacherView::pupilPageShowsEveryPracticesNextLevel() {
  const QString name = QStringLiteral("林");
  QVERIFY(records_->store().addPupils({name}));
  QVector<records::AnswerRecord> answers;
  // Eight right TimeOfDay answers with partRight set. The label must show a later level for 一天的時間
  // only, and the first level for every other practice.
  for (int i = 0; i < 8; ++i) {
    records::AnswerRecord a =
        rightAnswer(name, kNow.addSecs(-60 + i), QStringLiteral("整點"), 3, 0);
    a.practice = records::Practice::TimeOfDay;
    a.questionText = QStringLiteral("下午 3:00");
    a.answerText = QStringLiteral("下午 3:00");
    a.partRight = true;
    answers << a;
  }
  answer(answers);
  auto view = makeView();
  // openPupil goes straight to the page by name, without selecting a table row.
  view->openPupil(name);
  QVERIFY(view->showingPupil());
  QLabel *next = view->pupilPage()->nextLevelsLabel();
  QCOMPARE(next->accessibleName(), QStringLiteral("下一步練習"));
  QCOMPARE(next->text(), QStringLiteral("下一步練習：讀鐘 整點、撥鐘 整點、一天的時間 半點、"
                                        "24小時制 讀下午整點、經過多久 整時、再過多久 整時"));
  QTableWidget *table = view->pupilPage()->answersTable();
  // Column 1 shows the practice's name and column 3 the answer's question text.
  QCOMPARE(table->item(0, 1)->text(), QStringLiteral("一天的時間"));
  QCOMPARE(table->item(0, 3)->text(), QStringLiteral("下午 3:00"));
}

// The room's practice and level, chosen by keyboard, are kept with the records at once and
// shown again by the next view; a practice not fixed has no level to fix.
void TestTeacherView::roomFixesPracticeAndLevel() {
  auto view = makeView();
  QComboBox *practice = view->roomPracticeChoice();
  QComboBox *level = view->roomLevelChoice();
  QCOMPARE(practice->accessibleName(), QStringLiteral("教室固定的練習"));
  QCOMPARE(level->accessibleName(), QStringLiteral("教室固定的程度"));
  QCOMPARE(practice->currentText(), QStringLiteral("不固定"));
  QVERIFY(!level->isEnabled());

  practice->setFocus();
  // Three Down presses from 不固定 reach 一天的時間, which enables the level choice.
  QTest::keyClick(practice, Qt::Key_Down);
  QTest::keyClick(practice, Qt::Key_Down);
  QTest::keyClick(practice, Qt::Key_Down);
  QCOMPARE(practice->currentText(), QStringLiteral("一天的時間"));
  QVERIFY(level->isEnabled());
  QCOMPARE(level->count(), 4);  // 不固定, 整點, 半點, 五分
  QTest::keyClick(practice, Qt::Key_Tab);
  // Keys go straight to the level choice. Two Down presses from 不固定 reach 半點.
  QTest::keyClick(level, Qt::Key_Down);
  QTest::keyClick(level, Qt::Key_Down);
  QCOMPARE(level->currentText(), QStringLiteral("半點"));
  // Read from the store with no save step, so each change is written as soon as it is chosen.
  RoomSettings kept = readRoomSettings(view->records().store());
  QCOMPARE(kept.fixedPractice, std::optional<records::Practice>(records::Practice::TimeOfDay));
  QCOMPARE(kept.fixedLevel, QStringLiteral("半點"));

  // Another view on the same records shows the room's choice.
  {
    // A second ViewRecords opens the same SQLite file. The view built on it must start with the
    // stored choice, and it is destroyed before the first view goes on.
    auto other = std::make_unique<ViewRecords>();
    QVERIFY(other->store().openSqlite(file_).canWrite());
    TeacherView second(std::move(other), nullptr, [] { return kNow; });
    QCOMPARE(second.roomPracticeChoice()->currentText(), QStringLiteral("一天的時間"));
    QCOMPARE(second.roomLevelChoice()->currentText(), QStringLiteral("半點"));
  }

  // Another practice starts with its level not fixed; 不固定 fixes neither.
  QTest::keyClick(practice, Qt::Key_Down);
  QCOMPARE(level->currentText(), QStringLiteral("不固定"));
  kept = readRoomSettings(view->records().store());
  QCOMPARE(kept.fixedPractice, std::optional<records::Practice>(records::Practice::TwentyFour));
  QCOMPARE(kept.fixedLevel, QString());
  // A change made in code, not only by key, is stored too. Index 0, 不固定, clears both the practice
  // and the level.
  practice->setCurrentIndex(0);
  QVERIFY(!level->isEnabled());
  kept = readRoomSettings(view->records().store());
  QCOMPARE(kept.fixedPractice, std::nullopt);
  QCOMPARE(kept.fixedLevel, QString());
}

QTEST_MAIN(TestTeacherView)
#include "tst_teacherview.moc"
