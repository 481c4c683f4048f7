#include "window/PupilSession.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

#include "look/FormLook.h"
#include "progress/ClassSummary.h"
#include "records/AnswerWriter.h"
#include "records/ServerSettings.h"
#include "records/Store.h"
#include "window/LevelUpStars.h"
#include "window/NamePicker.h"

namespace {

// A banner the pupil may click away; it never takes the focus.
class Banner : public QLabel {
 public:
  explicit Banner(QWidget *parent) : QLabel(parent) {}

 protected:
  void mousePressEvent(QMouseEvent *) override { hide(); }
};

}  // namespace

PupilSession::PupilSession(QWidget *window, const records::RecordsTarget &target)
    : QObject(window), window_(window), target_(target), plainTitle_(window->windowTitle()) {
  changePupil_ = new QPushButton(QStringLiteral("換人(&N)"), window);
  changePupil_->setObjectName(QStringLiteral("btnChangePupil"));
  changePupil_->setFocusPolicy(Qt::ClickFocus);
  changePupil_->setToolTip(QStringLiteral("換另一位學生練習（Alt+N）"));
  changePupil_->setAccessibleName(QStringLiteral("換人"));
  changePupil_->setAccessibleDescription(changePupil_->toolTip());
  changePupil_->setGeometry(930, 270, 80, 40);
  changePupil_->hide();
  connect(changePupil_, &QPushButton::clicked, this, &PupilSession::choose);

  banner_ = new Banner(window);
  banner_->setObjectName(QStringLiteral("recordsStatus"));
  banner_->setWordWrap(true);
  banner_->setAutoFillBackground(true);
  banner_->setStyleSheet(
      QStringLiteral("background: #fff3b0; color: #000000; border: 1px solid #806000; "
                     "padding: 4px; font-size: 16px;"));
  banner_->setToolTip(QStringLiteral("按一下就收起來"));
  banner_->setGeometry(606, 528, 404, 64);
  banner_->hide();

  stars_ = new LevelUpStars(window);
  picker_ = new NamePicker(window);
  connect(picker_, &NamePicker::picked, this, &PupilSession::pick);

  steady_.start();
  openReader();
  reload();
}

PupilSession::~PupilSession() = default;

// The records are read in the window's thread over a connection of their own; the writer has
// its own in its thread. Records that do not exist are not made here.
void PupilSession::openReader() {
  reader_.reset();
  auto store = std::make_unique<records::Store>();
  const records::StoreStatus status = store->open(target_, records::IfMissing::Refuse);
  if (status.state == records::StoreState::Missing) return;
  showStatus(status);
  if (store->isOpen()) reader_ = std::move(store);
}

bool PupilSession::choosing() const {
  return !picker_->isHidden();
}

void PupilSession::choose() {
  picker_->setNames(names_);
  picker_->open();
}

void PupilSession::pick(const QString &name) {
  picker_->hide();
  pupil_ = name;
  picked_ = true;
  history_.clear();
  if (!pupil_.isEmpty() && reader_) {
    if (const auto answers = reader_->answersOf(pupil_))
      history_.assign(answers->cbegin(), answers->cend());
  }
  showTitle();
  changePupil_->setVisible(hasClassList());
  emit picked();
}

void PupilSession::showTitle() {
  if (!picked_) {
    window_->setWindowTitle(plainTitle_);
    return;
  }
  window_->setWindowTitle(
      QStringLiteral("%1 — %2").arg(plainTitle_, pupil_.isEmpty() ? guestName : pupil_));
}

void PupilSession::reload() {
  if (!reader_) openReader();
  names_.clear();
  if (reader_) {
    if (const auto pupils = reader_->pupils()) {
      for (const records::Pupil &p : *pupils) names_ << p.name;
    }
  }
  readRoom();
  changePupil_->setVisible(picked_ && hasClassList());
  // A class list that came in while the window was open (the teacher imported one): the next
  // pupil picks a name.
  if (choosing() || (!picked_ && hasClassList())) choose();
}

void PupilSession::readRoom() {
  room_ = reader_ ? teacher::readRoomSettings(*reader_) : teacher::RoomSettings();
}

void PupilSession::questionPosed(exercise::Level level) {
  notes_.questionPosed(level);
  readRoom();
}

void PupilSession::frameShown() {
  notes_.frameShown(steady_.elapsed());
}

std::optional<records::AnswerRecord> PupilSession::answerChecked(
    const exercise::QuestionAtCheck &question) {
  if (!notes_.hasMarks()) return std::nullopt;
  const records::AnswerRecord record =
      notes_.record(pupil_, question, steady_.elapsed(), QDateTime::currentDateTime());
  keep(record);
  return record;
}

void PupilSession::keep(const records::AnswerRecord &record) {
  history_.push_back(record);
  if (pupil_.isEmpty()) return;  // a guest's answers are not kept
  if (!writer_) {
    writer_ = std::make_unique<records::AnswerWriter>(target_);
    connect(writer_.get(), &records::AnswerWriter::statusChanged, this,
            [this] { showStatus(writer_->status()); });
  }
  writer_->submit(record);
}

bool PupilSession::masters(exercise::Level level) const {
  return teacher::levelMastered(history_, level);
}

std::optional<exercise::Level> PupilSession::levelUp(const records::AnswerRecord &record,
                                                     exercise::Level current) {
  if (!room_.levelByItself || record.level != exercise::levelName(current)) return std::nullopt;
  const auto at = std::find(exercise::allLevels.cbegin(), exercise::allLevels.cend(), current);
  if (at == exercise::allLevels.cend() || at + 1 == exercise::allLevels.cend()) return std::nullopt;
  if (!masters(current)) return std::nullopt;
  stars_->play();
  return *(at + 1);
}

void PupilSession::flush() {
  if (writer_) writer_->flush();
}

QString PupilSession::shownStatus() const {
  return banner_->isVisible() ? banner_->text() : QString();
}

void PupilSession::showStatus(const records::StoreStatus &status) {
  if (status.message == lastStatus_) return;
  lastStatus_ = status.message;
  banner_->setText(status.message);
  banner_->setAccessibleName(status.message);
  banner_->setVisible(!status.message.isEmpty());
  if (banner_->isVisible()) banner_->raise();
}
