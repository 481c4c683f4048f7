/*
 * Builds the teacher's window and guards its opening. A stacked widget holds the class page (task
 * buttons, a practice choice, a sortable class table, the room's settings, today's round and a
 * status line) and one pupil's page. refresh asks the ViewRecords for the class summary at the
 * clock's time in the shown practice and hands it to a ClassModel; a sort proxy sits between model
 * and table, so every table row must be mapped back to the model before use. Room and round
 * choices are filled from the stored settings with signals blocked; any change by the teacher
 * rebuilds the whole RoomSettings from the widgets and writes it back.
 */
#include "teacher/TeacherView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "demo/DemoClock.h"
#include "practice/Practices.h"
#include "progress/PracticeLevels.h"
#include "records/ClassList.h"
#include "records/ClassListFile.h"
#include "records/Export.h"
#include "teacher/ClassModel.h"
#include "teacher/PinPrompt.h"
#include "teacher/PupilPage.h"
#include "teacher/RecordsPlace.h"
#include "teacher/ReportPdf.h"
#include "teacher/ServerLogin.h"

namespace teacher {
namespace {

// The practices in the order of the practice window's choice, with their levels.
const std::vector<std::unique_ptr<practice::Practice>> &practiceUnits() {
  // Made once, on first call, and shared for the rest of the process; the round's practice choice
  // holds these in this order, so its entry i+1 stands for units[i].
  static const std::vector<std::unique_ptr<practice::Practice>> units = practice::makePractices();
  return units;
}

// The accessible name says the whole task where the caption is short; auto default is off so the
// button is never made a default button.
QPushButton *taskButton(const QString &text, const QString &name, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setAccessibleName(name);
  button->setAutoDefault(false);
  return button;
}

// A choice of the practices, each with its number as its data; `none` first where given.
QComboBox *practiceCombo(const QString &none, QWidget *parent) {
  // The `none` entry, when given, sits at index 0 with no data; callers read currentIndex() > 0 as
  // "a practice is chosen".
  auto *box = new QComboBox(parent);
  if (!none.isEmpty()) box->addItem(none);
  for (records::Practice practice : records::allPractices)
    box->addItem(records::practiceName(practice), static_cast<int>(practice));
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return box;
}

// The first entry of both room choices, meaning the pupils choose for themselves.
const QString notFixed = QStringLiteral("不固定");

}  // namespace

// An empty Clock falls back to the current time; tests can pass a fixed clock so summaries and
// PDFs see one moment.
TeacherView::TeacherView(std::unique_ptr<ViewRecords> records, QWidget *parent, Clock now)
    : QWidget(parent, Qt::Window),
      records_(std::move(records)),
      now_(now ? now : [] { return QDateTime::currentDateTime(); }) {
  setWindowTitle(QStringLiteral("老師的畫面"));
  setAccessibleName(QStringLiteral("老師的畫面"));
  // The open chooser ignores the suggested name and offers only class list files; the save chooser
  // passes the suggestion on as the default file name.
  chooseOpen_ = [this](const QString &title, const QString &) {
    return QFileDialog::getOpenFileName(this, title, QString(), records::classListFileFilter());
  };
  chooseSave_ = [this](const QString &title, const QString &suggested) {
    return QFileDialog::getSaveFileName(this, title, suggested);
  };

  // The pages take all stretch; openTeacherView later appends the records' place label to this
  // same layout, below the pages.
  auto *layout = new QVBoxLayout(this);
  pages_ = new QStackedWidget(this);
  layout->addWidget(pages_, 1);

  // The class page.
  auto *classPage = new QWidget(pages_);
  auto *classLayout = new QVBoxLayout(classPage);
  auto *tasks = new QHBoxLayout;
  QPushButton *import =
      taskButton(QStringLiteral("匯入名單…"), QStringLiteral("匯入班級名單"), classPage);
  QPushButton *rename =
      taskButton(QStringLiteral("改名…"), QStringLiteral("幫學生改名"), classPage);
  QPushButton *retire = taskButton(QStringLiteral("停用…"), QStringLiteral("停用學生"), classPage);
  QPushButton *exportCsv =
      taskButton(QStringLiteral("匯出 CSV…"), QStringLiteral("匯出所有答案成 CSV"), classPage);
  QPushButton *pdf =
      taskButton(QStringLiteral("存成 PDF…"), QStringLiteral("把全班的頁面存成 PDF"), classPage);
  import->setObjectName(QStringLiteral("importButton"));
  rename->setObjectName(QStringLiteral("renameButton"));
  retire->setObjectName(QStringLiteral("retireButton"));
  exportCsv->setObjectName(QStringLiteral("exportButton"));
  pdf->setObjectName(QStringLiteral("classPdfButton"));
  QPushButton *demoClock = taskButton(
      QStringLiteral("示範時鐘"), QStringLiteral("示範時鐘：全螢幕的時鐘，用來教學"), classPage);
  demoClock->setObjectName(QStringLiteral("demoClockButton"));
  for (QPushButton *b : {import, rename, retire, exportCsv, pdf, demoClock}) tasks->addWidget(b);
  tasks->addStretch(1);
  classLayout->addLayout(tasks);

  // The practice the table shows: its levels are the table's level columns.
  auto *shown = new QHBoxLayout;
  // No `none` entry here, so the table always shows one practice.
  practice_ = practiceCombo(QString(), classPage);
  practice_->setObjectName(QStringLiteral("practiceChoice"));
  practice_->setAccessibleName(QStringLiteral("練習"));
  practice_->setAccessibleDescription(
      QStringLiteral("全班表格顯示這個練習的程度、下一步練習和最常見的錯誤。"));
  auto *shownLabel = new QLabel(QStringLiteral("練習："), classPage);
  shownLabel->setBuddy(practice_);
  shown->addWidget(shownLabel);
  shown->addWidget(practice_);
  shown->addStretch(1);
  classLayout->addLayout(shown);

  // ClassModel holds rows in the class list's order; the proxy sorts by SortRole, so cells can
  // sort by a value other than the text they show.
  model_ = new ClassModel(this);
  sorted_ = new QSortFilterProxyModel(this);
  sorted_->setSourceModel(model_);
  sorted_->setSortRole(ClassModel::SortRole);
  table_ = new QTableView(classPage);
  table_->setModel(sorted_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(-1, Qt::AscendingOrder);  // the class list's order until a header is chosen
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setTabKeyNavigation(false);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setAccessibleName(QStringLiteral("全班"));
  table_->setAccessibleDescription(
      QStringLiteral("一行一位學生。按 Enter 打開學生的頁面；按欄名排序。"));
  // The level columns change with the practice: one delegate paints the bars of whichever
  // columns hold a share, and every other cell as usual.
  table_->setItemDelegate(new LevelBarDelegate(table_));
  classLayout->addWidget(table_, 1);

  auto *room = new QHBoxLayout;
  handsLocked_ = new QCheckBox(QStringLiteral("不能撥動指針"), classPage);
  handsLocked_->setToolTip(QStringLiteral("自動出題時，讀鐘的題目不能撥動指針。"));
  handsLocked_->setAccessibleDescription(handsLocked_->toolTip());
  levelByItself_ = new QCheckBox(QStringLiteral("自動升級"), classPage);
  levelByItself_->setToolTip(QStringLiteral("最近 10 題答對 8 題，就自動換到下一個程度。"));
  levelByItself_->setAccessibleDescription(levelByItself_->toolTip());
  room->addWidget(new QLabel(QStringLiteral("這間教室："), classPage));
  room->addWidget(handsLocked_);
  room->addWidget(levelByItself_);
  // The practice and level every pupil in the room does.
  roomPractice_ = practiceCombo(notFixed, classPage);
  roomPractice_->setObjectName(QStringLiteral("roomPracticeChoice"));
  roomPractice_->setAccessibleName(QStringLiteral("教室固定的練習"));
  roomPractice_->setToolTip(QStringLiteral("這間教室的學生都做這個練習；不固定：學生自己選。"));
  roomPractice_->setAccessibleDescription(roomPractice_->toolTip());
  roomLevel_ = new QComboBox(classPage);
  roomLevel_->setObjectName(QStringLiteral("roomLevelChoice"));
  roomLevel_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  roomLevel_->setAccessibleName(QStringLiteral("教室固定的程度"));
  roomLevel_->setToolTip(QStringLiteral("固定的練習用這個程度；不固定：學生自己選。"));
  roomLevel_->setAccessibleDescription(roomLevel_->toolTip());
  auto *roomPracticeLabel = new QLabel(QStringLiteral("練習："), classPage);
  roomPracticeLabel->setBuddy(roomPractice_);
  auto *roomLevelLabel = new QLabel(QStringLiteral("程度："), classPage);
  roomLevelLabel->setBuddy(roomLevel_);
  room->addWidget(roomPracticeLabel);
  room->addWidget(roomPractice_);
  room->addWidget(roomLevelLabel);
  room->addWidget(roomLevel_);
  room->addStretch(1);
  classLayout->addLayout(room);

  // Today's round: N questions of one practice at one level, for every pupil of the room.
  auto *round = new QHBoxLayout;
  // Index 0 is no round; entry i+1 is practiceUnits()[i], the order that roomSettingChanged and
  // showRoundChoice rely on.
  roundPractice_ = new QComboBox(classPage);
  roundPractice_->setObjectName(QStringLiteral("roundPractice"));
  roundPractice_->setAccessibleName(QStringLiteral("今天的練習"));
  roundPractice_->addItem(QStringLiteral("不設定（一直練習）"));
  for (const auto &unit : practiceUnits()) roundPractice_->addItem(unit->name());
  roundLevel_ = new QComboBox(classPage);
  roundLevel_->setObjectName(QStringLiteral("roundLevel"));
  roundLevel_->setAccessibleName(QStringLiteral("今天的練習的程度"));
  roundQuestions_ = new QSpinBox(classPage);
  roundQuestions_->setObjectName(QStringLiteral("roundQuestions"));
  roundQuestions_->setAccessibleName(QStringLiteral("今天的練習的題數"));
  // The count stays between 1 and kMaxRoundQuestions, so a stored round never asks for zero
  // questions.
  roundQuestions_->setRange(1, kMaxRoundQuestions);
  roundQuestions_->setValue(kRoundQuestionsByDefault);
  roundQuestions_->setSuffix(QStringLiteral(" 題"));
  // With keyboard tracking off, valueChanged fires only when typing is confirmed: typing "25"
  // writes one setting for 25, not one for 2 first.
  roundQuestions_->setKeyboardTracking(false);
  roundPractice_->setToolTip(
      QStringLiteral("每位學生練完這些題目就看到結果；練習中改了，從下一輪開始。"));
  round->addWidget(new QLabel(QStringLiteral("今天的練習："), classPage));
  round->addWidget(roundPractice_);
  round->addWidget(roundLevel_);
  round->addWidget(roundQuestions_);
  round->addStretch(1);
  classLayout->addLayout(round);
  status_ = new QLabel(classPage);
  status_->setAccessibleName(QStringLiteral("狀態"));
  classLayout->addWidget(status_);
  pages_->addWidget(classPage);

  pupil_ = new PupilPageView(pages_);
  pages_->addWidget(pupil_);

  // Filled before any signal is connected, so showing the stored settings writes nothing back.
  // round_ must be set before showRoundChoice, which reads it.
  const RoomSettings settings = readRoomSettings(records_->store());
  showRoomSettings(settings);
  round_ = settings.round;
  showRoundChoice();

  connect(import, &QPushButton::clicked, this, &TeacherView::importClicked);
  connect(rename, &QPushButton::clicked, this, &TeacherView::renameClicked);
  connect(retire, &QPushButton::clicked, this, &TeacherView::retireClicked);
  connect(exportCsv, &QPushButton::clicked, this, &TeacherView::exportClicked);
  connect(pdf, &QPushButton::clicked, this, &TeacherView::classPdfClicked);
  connect(demoClock, &QPushButton::clicked, this, [this] { demo::DemoClock::open(this); });
  connect(handsLocked_, &QCheckBox::toggled, this, &TeacherView::roomSettingChanged);
  connect(levelByItself_, &QCheckBox::toggled, this, &TeacherView::roomSettingChanged);
  connect(roundPractice_, &QComboBox::currentIndexChanged, this,
          &TeacherView::roundPracticeChanged);
  connect(roundLevel_, &QComboBox::currentIndexChanged, this, &TeacherView::roomSettingChanged);
  connect(roundQuestions_, &QSpinBox::valueChanged, this, &TeacherView::roomSettingChanged);
  connect(roomPractice_, &QComboBox::currentIndexChanged, this, &TeacherView::roomPracticeChanged);
  connect(roomLevel_, &QComboBox::currentIndexChanged, this, &TeacherView::roomSettingChanged);
  // Sort columns of the old practice mean nothing for the new one, so sorting is switched off
  // before the rows are reloaded.
  connect(practice_, &QComboBox::currentIndexChanged, this, [this] {
    // Another practice's columns: back to the class list's order.
    table_->sortByColumn(-1, Qt::AscendingOrder);
    refresh();
  });
  // The activated index is in the proxy's sorted order; mapToSource gives the model row the pupil
  // is read from.
  connect(table_, &QTableView::activated, this, [this](const QModelIndex &index) {
    openPupil(model_->row(sorted_->mapToSource(index).row()).pupil);
  });
  connect(pupil_, &PupilPageView::backRequested, this, &TeacherView::showClass);
  connect(pupil_, &PupilPageView::pdfRequested, this, &TeacherView::pupilPdfClicked);

  // A failed read leaves the error in the status line rather than stopping the window from
  // opening.
  refresh();
  resize(1100, 640);
  table_->setFocus();
}

TeacherView::~TeacherView() = default;

void TeacherView::setFileChoosers(FileChooser open, FileChooser save) {
  chooseOpen_ = std::move(open);
  chooseSave_ = std::move(save);
}

// The class page is index 0 and the pupil page index 1 of pages_.
bool TeacherView::showingPupil() const {
  return pages_->currentWidget() == pupil_;
}

// An entry whose number names no practice falls back to Reading rather than leaving the table
// without a practice.
records::Practice TeacherView::shownPractice() const {
  return records::practiceNumbered(practice_->currentData().toInt())
      .value_or(records::Practice::Reading);
}

// Returns false and leaves the model's old rows when the summary cannot be read. The current row
// survives the reload by the pupil's name, not by position.
bool TeacherView::refresh() {
  const QString keep = selectedPupil();
  const records::Practice practice = shownPractice();
  auto rows = records_->classSummary(now_(), practice);
  if (!rows) {
    status_->setText(QStringLiteral("讀不到紀錄：%1").arg(records_->lastError()));
    return false;
  }
  model_->setRows(practice, std::move(*rows));
  // The today's-round column shows only while a round is set.
  table_->setColumnHidden(ClassModel::TodaysRound, !round_);
  table_->resizeColumnsToContents();
  status_->setText(QStringLiteral("全班 %1 位學生。").arg(model_->rowCount()));
  // Row 0 is chosen first, then any row whose name matches the kept one. Example: if the kept
  // pupil is now at sorted row 3, row 0 is set and then row 3; if that pupil is gone, row 0 stays
  // current.
  for (int r = 0; r < sorted_->rowCount(); ++r) {
    const QModelIndex index = sorted_->index(r, ClassModel::Name);
    if (r == 0 || index.data().toString() == keep) table_->setCurrentIndex(index);
  }
  return true;
}

// On a read failure the class page stays in front and only a warning is shown.
void TeacherView::openPupil(const QString &pupil) {
  const std::optional<PupilPage> page = records_->pupilPage(pupil, now_());
  if (!page) return warn(QStringLiteral("讀不到 %1 的紀錄：%2").arg(pupil, records_->lastError()));
  pupil_->show(*page);
  pages_->setCurrentWidget(pupil_);
  pupil_->answersTable()->setFocus();
}

void TeacherView::showClass() {
  // widget(0) is the class page, added to pages_ first.
  pages_->setCurrentWidget(pages_->widget(0));
  table_->setFocus();
}

// An empty string means no row is current; the task buttons treat it as "choose a pupil first".
QString TeacherView::selectedPupil() const {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return QString();
  return model_->row(sorted_->mapToSource(current).row()).pupil;
}

void TeacherView::warn(const QString &text) {
  QMessageBox::warning(this, QStringLiteral("老師的畫面"), text);
}

// The text stays in the status line after the box is closed.
void TeacherView::inform(const QString &text) {
  status_->setText(text);
  QMessageBox::information(this, QStringLiteral("老師的畫面"), text);
}

// A list with any error, or with no names, adds nobody: the warning lists the parser's errors, or
// says the list is empty when there are none.
bool TeacherView::importClassList(const QString &path) {
  const records::ClassListResult list = records::readClassListFile(path);
  if (!list.ok() || list.names.isEmpty()) {
    QStringList lines{
        QStringLiteral("名單 %1 沒有匯入，一個名字也沒有加：").arg(QDir::toNativeSeparators(path))};
    lines << (list.errors.isEmpty() ? QStringList{QStringLiteral("名單是空的。")} : list.errors);
    warn(lines.join(QLatin1Char('\n')));
    return false;
  }
  // Pupils are added only after the whole list has parsed. The closing message gives the list's
  // name count and the count addPupils reports.
  const std::optional<int> added = records_->store().addPupils(list.pupils);
  if (!added) {
    warn(QStringLiteral("名單沒有匯入：%1").arg(records_->store().lastError()));
    return false;
  }
  refresh();
  inform(QStringLiteral("名單有 %1 個名字，新加了 %2 位學生。").arg(list.names.size()).arg(*added));
  return true;
}

void TeacherView::importClicked() {
  const QString path = chooseOpen_(QStringLiteral("匯入班級名單"), QString());
  if (!path.isEmpty()) importClassList(path);
}

// Cancelling, or keeping the same name after trimming, returns without a word.
void TeacherView::renameClicked() {
  const QString from = selectedPupil();
  if (from.isEmpty()) return warn(QStringLiteral("請先在表格裡選一位學生。"));
  bool ok = false;
  const QString typed =
      QInputDialog::getText(this, QStringLiteral("改名"), QStringLiteral("%1 的新名字：").arg(from),
                            QLineEdit::Normal, from, &ok);
  if (!ok || typed.trimmed() == from) return;
  // A new name follows the class list's rules.
  const records::ClassListResult checked = records::parseClassList(typed.trimmed().toUtf8());
  if (!checked.ok() || checked.names.size() != 1)
    return warn(QStringLiteral("這個名字不能用：%1")
                    .arg(checked.errors.isEmpty() ? QStringLiteral("名字是空的。")
                                                  : checked.errors.join(QLatin1Char(' '))));
  // The parser's form of the name is stored, not the raw typed text. A refused rename leaves the
  // old name and shows the store's error.
  if (!records_->store().renamePupil(from, checked.names.front()))
    return warn(
        QStringLiteral("沒有改名（名字可能已經有人用了）：%1").arg(records_->store().lastError()));
  refresh();
}

// Retiring needs a selected pupil and an explicit Yes; the box's default button is No.
void TeacherView::retireClicked() {
  const QString pupil = selectedPupil();
  if (pupil.isEmpty()) return warn(QStringLiteral("請先在表格裡選一位學生。"));
  const auto answer = QMessageBox::question(
      this, QStringLiteral("停用學生"),
      QStringLiteral("要停用 %1 嗎？\n停用後選名字的畫面不再出現這個名字；答案仍然保留。")
          .arg(pupil),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  // Retiring only sets a flag through the store; the question tells the teacher the answers stay
  // kept.
  if (!records_->store().setPupilRetired(pupil, true))
    return warn(QStringLiteral("沒有停用：%1").arg(records_->store().lastError()));
  refresh();
}

// Nothing is written when the save chooser returns an empty path; on success the count of exported
// answers is reported.
void TeacherView::exportClicked() {
  const QString path = chooseSave_(QStringLiteral("匯出 CSV"), QStringLiteral("答案.csv"));
  if (path.isEmpty()) return;
  QString error;
  const std::optional<qint64> rows = records::exportCsv(records_->store(), path, &error);
  if (!rows) return warn(QStringLiteral("沒有匯出：%1").arg(error));
  inform(QStringLiteral("匯出了 %1 個答案到 %2。").arg(*rows).arg(path));
}

// The PDF takes the practice and rows the model holds now, in the model's order rather than the
// table's sorted order, without reading the records again.
void TeacherView::classPdfClicked() {
  const QString path = chooseSave_(QStringLiteral("存成 PDF"), QStringLiteral("全班.pdf"));
  if (path.isEmpty()) return;
  QString error;
  if (!writeClassPdf(path, model_->practice(), model_->rows(), now_(), &error)) return warn(error);
  inform(QStringLiteral("已存成 %1。").arg(path));
}

// The page is the one the pupil view shows now; the suggested file name is that pupil's name.
void TeacherView::pupilPdfClicked() {
  const PupilPage &page = pupil_->page();
  const QString path = chooseSave_(QStringLiteral("存成 PDF"), page.pupil + QStringLiteral(".pdf"));
  if (path.isEmpty()) return;
  QString error;
  if (!writePupilPdf(path, page, now_(), &error)) return warn(error);
  inform(QStringLiteral("已存成 %1。").arg(path));
}

// Signals are blocked while the widgets are filled, so showing settings never calls
// roomSettingChanged and never writes. A fixed practice missing from the choice gives findData -1,
// which qMax turns into index 0, not fixed.
void TeacherView::showRoomSettings(const RoomSettings &settings) {
  const QSignalBlocker lockBlocked(handsLocked_), levelUpBlocked(levelByItself_),
      practiceBlocked(roomPractice_), levelBlocked(roomLevel_);
  handsLocked_->setChecked(settings.handsLockedWhileReading);
  levelByItself_->setChecked(settings.levelByItself);
  const int practice = settings.fixedPractice
                           ? roomPractice_->findData(static_cast<int>(*settings.fixedPractice))
                           : 0;
  roomPractice_->setCurrentIndex(qMax(0, practice));
  // The level list is rebuilt for the fixed practice, each entry with its own text as data, so
  // findData matches the stored level text.
  roomLevel_->clear();
  roomLevel_->addItem(notFixed);
  if (settings.fixedPractice)
    for (const QString &level : practiceLevels(*settings.fixedPractice))
      roomLevel_->addItem(level, level);
  // A level the practice does not have (kept by another program) shows as not fixed.
  roomLevel_->setCurrentIndex(qMax(0, roomLevel_->findData(settings.fixedLevel)));
  // Without a fixed practice the level choice only shows not fixed and cannot be changed.
  roomLevel_->setEnabled(settings.fixedPractice.has_value());
}

// Rebuilds the settings from the widgets but leaves fixedLevel unset, so the level list is
// refilled for the new practice and starts at not fixed; then the result is written.
void TeacherView::roomPracticeChanged() {
  // Another practice has other levels: its level starts as not fixed.
  RoomSettings shown;
  shown.handsLockedWhileReading = handsLocked_->isChecked();
  shown.levelByItself = levelByItself_->isChecked();
  if (roomPractice_->currentIndex() > 0)
    shown.fixedPractice = records::practiceNumbered(roomPractice_->currentData().toInt());
  showRoomSettings(shown);
  roomSettingChanged();
}

// Every change writes the whole setting from the widgets, not just the changed field. A fixed
// level is stored only together with a fixed practice.
void TeacherView::roomSettingChanged() {
  RoomSettings settings;
  settings.handsLockedWhileReading = handsLocked_->isChecked();
  settings.levelByItself = levelByItself_->isChecked();
  if (roomPractice_->currentIndex() > 0) {
    settings.fixedPractice = records::practiceNumbered(roomPractice_->currentData().toInt());
    if (roomLevel_->currentIndex() > 0) settings.fixedLevel = roomLevel_->currentData().toString();
  }
  // Index 0 of the round choice is no round, giving -1 here; otherwise it indexes practiceUnits().
  const int practiceAt = roundPractice_->currentIndex() - 1;
  if (practiceAt >= 0) {
    RoundSetting chosen;
    chosen.practice = practiceUnits().at(size_t(practiceAt))->kind();
    chosen.level = roundLevel_->currentText();
    chosen.questions = roundQuestions_->value();
    // The same round keeps its id (its goes so far still count); another gets a new one.
    if (round_ && round_->sameAs(chosen)) chosen.id = round_->id;
    settings.round = chosen;
  }
  // On a failed write the widgets keep the teacher's choice and round_ keeps the last stored
  // round.
  if (!writeRoomSettings(records_->store(), settings)) {
    warn(QStringLiteral("設定沒有保存：%1").arg(records_->store().lastError()));
    return;
  }
  const bool hadRound = round_.has_value();
  // round_ is read back from the store, so it holds the round as stored, id included. Only a round
  // that was or is set changes the table, so other room settings skip the refresh.
  round_ = readRoomSettings(records_->store()).round;
  if (hadRound || round_) refresh();
}

// Another practice for the round: its levels, at its start level.
void TeacherView::roundPracticeChanged() {
  const int practiceAt = roundPractice_->currentIndex() - 1;
  {
    const QSignalBlocker quiet(roundLevel_);
    roundLevel_->clear();
    if (practiceAt >= 0) {
      const practice::Practice &unit = *practiceUnits().at(size_t(practiceAt));
      roundLevel_->addItems(unit.levels());
      roundLevel_->setCurrentIndex(unit.startLevel());
    }
  }
  // Level and count mean nothing without a round, so both are disabled at index 0.
  roundLevel_->setEnabled(practiceAt >= 0);
  roundQuestions_->setEnabled(practiceAt >= 0);
  roomSettingChanged();
}

// The round as the records hold it, in the choices (without writing it again).
void TeacherView::showRoundChoice() {
  const QSignalBlocker quietPractice(roundPractice_);
  const QSignalBlocker quietLevel(roundLevel_);
  const QSignalBlocker quietQuestions(roundQuestions_);
  roundLevel_->clear();
  int at = 0;
  if (round_) {
    const auto &units = practiceUnits();
    for (size_t i = 0; i < units.size(); ++i) {
      if (units[i]->kind() != round_->practice) continue;
      at = int(i) + 1;
      roundLevel_->addItems(units[i]->levels());
      // A stored level the practice lacks gives indexOf -1, and qMax makes it the practice's first
      // level.
      roundLevel_->setCurrentIndex(qMax(0, int(units[i]->levels().indexOf(round_->level))));
    }
    roundQuestions_->setValue(round_->questions);
  }
  roundPractice_->setCurrentIndex(at);
  roundLevel_->setEnabled(at > 0);
  roundQuestions_->setEnabled(at > 0);
}

// The view gets the records only after a login: a server settings' teacher role uses its password;
// otherwise the records must open writable and the PIN must be right. Any failure or cancel
// returns nullptr with no view made.
TeacherView *openTeacherView(QWidget *practiceWindow, const records::RecordsTarget &target) {
  auto records = std::make_unique<ViewRecords>();
  QString problem;
  if (const auto login = teacherLoginSettings(target, &problem)) {
    // A room's server with a teacher's role: its password stands in for the PIN.
    ServerLogin prompt(records->store(), *login, practiceWindow);
    if (prompt.exec() != QDialog::Accepted) return nullptr;
  } else {
    const records::StoreStatus status = records->open(target);
    if (!status.canWrite()) {
      QMessageBox::warning(
          practiceWindow, QStringLiteral("老師的畫面"),
          status.message.isEmpty() ? QStringLiteral("打不開紀錄。") : status.message);
      return nullptr;
    }
    PinPrompt prompt(records->store(), practiceWindow);
    if (prompt.exec() != QDialog::Accepted) return nullptr;
  }
  // The view takes ownership of the records; practiceWindow is its Qt parent.
  auto *view = new TeacherView(std::move(records), practiceWindow);
  auto *place = new QLabel(recordsPlace(target), view);
  place->setObjectName(QStringLiteral("recordsPlace"));
  place->setWordWrap(true);
  place->setAccessibleName(QStringLiteral("答案存在哪裡"));
  view->layout()->addWidget(place);
  // Window modality blocks the practice window while the view is open; closing the view deletes it
  // and the records it owns.
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowModality(Qt::WindowModal);
  view->show();
  return view;
}

}  // namespace teacher
