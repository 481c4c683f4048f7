/*
 * Holds a window's close while server-backed records still have answers waiting. holdClose, called
 * from the window's closeEvent, flushes the records and, if any answers remain, ignores the event,
 * shows a window-modal box with no buttons and asks the records to try once more. The records'
 * triedOnceMore signal brings tried(), which closes at once when nothing waits, or else turns the
 * box into a warning that names the outbox folder and adds a close button. stage_ only moves
 * forward, Open to Trying to Closing, and closeNow sets Closing before closing the window, so the
 * close it starts passes straight through.
 */
#include "window/AnswersAtClose.h"

#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "practice/Controller.h"
#include "practice/PupilRecords.h"

namespace {
const QString title = QStringLiteral("答案還沒送出");

QString waitingText(int waiting) {
  return QStringLiteral("還有 %1 題答案還沒送到伺服器").arg(waiting);
}
}  // namespace

AnswersAtClose::AnswersAtClose(QWidget *window, practice::Controller &practice)
    : QObject(window), window_(window), practice_(practice) {}

QMessageBox *AnswersAtClose::box() const {
  return box_;
}

bool AnswersAtClose::holdClose(QCloseEvent *event) {
  // Returning false lets the window accept the close; while Trying, every further close attempt is
  // swallowed.
  if (stage_ == Stage::Closing) return false;
  if (stage_ == Stage::Trying) {
    event->ignore();
    return true;
  }
  practice::PupilRecords *records = practice_.records();
  if (!records || !records->usesServer()) return false;
  records->flush();
  // The count is read only after the flush, so the box appears only for answers the flush left
  // behind.
  const int waiting = records->waiting();
  if (waiting == 0) return false;

  stage_ = Stage::Trying;
  event->ignore();
  connect(records, &practice::PupilRecords::triedOnceMore, this, &AnswersAtClose::tried,
          Qt::UniqueConnection);
  box_ = new QMessageBox(QMessageBox::Information, title,
                         waitingText(waiting) + QStringLiteral("，正在再試一次…"),
                         QMessageBox::NoButton, window_);
  // The box deletes itself when closed and box_, a QPointer, then reads null, which tried() and
  // closeNow() check.
  box_->setAttribute(Qt::WA_DeleteOnClose);
  box_->setStandardButtons(QMessageBox::NoButton);
  box_->setWindowModality(Qt::WindowModal);
  box_->show();
  // The box is already up and stage_ is Trying before the retry starts, so a signal arriving
  // during this call still finds both.
  records->tryOnceMore();
  return true;
}

void AnswersAtClose::tried(int waiting) {
  // A triedOnceMore that arrives after closing has begun is ignored.
  if (stage_ != Stage::Trying) return;
  if (waiting == 0) return closeNow();
  const QString folder = QDir::toNativeSeparators(practice_.records()->target().outboxPath);
  // A null box_ means the box was already closed and deleted, so there is nothing left to warn in.
  if (!box_) return closeNow();
  box_->setIcon(QMessageBox::Warning);
  box_->setText(waitingText(waiting) + QStringLiteral("。"));
  box_->setInformativeText(
      QStringLiteral("它們留在這台電腦（%1），下次開啟程式、連上伺服器時會再送出。這台電腦重新開機"
                     "時若會還原硬碟，這些答案就會不見：請先讓伺服器連上。")
          .arg(folder));
  QPushButton *close = box_->addButton(QStringLiteral("關閉"), QMessageBox::AcceptRole);
  close->setObjectName(QStringLiteral("closeAnyway"));
  // finished fires however the box is closed, the button included, and the window then closes.
  connect(box_, &QMessageBox::finished, this, &AnswersAtClose::closeNow);
  close->setFocus();
}

void AnswersAtClose::closeNow() {
  stage_ = Stage::Closing;
  if (box_) {
    // Disconnecting first stops the finished signal from box_->close() from calling closeNow
    // again.
    box_->disconnect(this);
    box_->close();
  }
  window_->close();
}
