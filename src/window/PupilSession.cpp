/*
 * Connects the practice controller to the window's pupil controls. When the controller wants a
 * choice, the picker is filled and opened. The picked name hides the picker and goes back to the
 * controller. The controller's pupilChanged then has showPupil() retitle the window and show or
 * hide the change button. That button asks the controller to choose again; records status goes to
 * the banner, and a raised level plays the stars.
 */
#include "window/PupilSession.h"

#include <QPushButton>
#include <QWidget>

#include "practice/Controller.h"
#include "practice/PupilRecords.h"
#include "window/Banner.h"
#include "window/LevelUpStars.h"
#include "window/NamePicker.h"

// The window's title at this moment is kept as plainTitle_, the base of every later title, so it
// must be set before this object is made.
PupilSession::PupilSession(QWidget *window, practice::Controller &practice, NamePicker *picker,
                           QPushButton *changePupil, Banner *banner, LevelUpStars *stars)
    : QObject(window),
      window_(window),
      practice_(practice),
      picker_(picker),
      changePupil_(changePupil),
      banner_(banner),
      stars_(stars),
      plainTitle_(window->windowTitle()) {
  connect(&practice_, &practice::Controller::pupilChoiceWanted, this,
          [this](const QList<records::ListedPupil> &pupils) {
            picker_->setPupils(pupils);
            picker_->open();
          });
  connect(picker_, &NamePicker::picked, this, [this](const QString &name) {
    picker_->hide();
    practice_.pupilPicked(name);
  });
  connect(&practice_, &practice::Controller::pupilChanged, this, &PupilSession::showPupil);
  connect(changePupil_, &QPushButton::clicked, &practice_, &practice::Controller::choosePupil);
  connect(&practice_, &practice::Controller::recordsStatusChanged, banner_, &Banner::tell);
  connect(&practice_, &practice::Controller::levelRaised, stars_, &LevelUpStars::play);
}

// Empty while the banner is hidden, whatever text it last held.
QString PupilSession::shownStatus() const {
  return banner_->isVisible() ? banner_->text() : QString();
}

void PupilSession::showPupil() {
  const practice::PupilRecords *records = practice_.records();
  const bool picked = records && records->picked();
  // The change button shows only when a pupil has been picked and the records have a class list.
  changePupil_->setVisible(picked && records->hasClassList());
  if (!picked) {
    window_->setWindowTitle(plainTitle_);
    return;
  }
  const QString pupil = records->pupil();
  // A picked pupil gives "plainTitle — 王小明"; an empty name is a guest and shows guestName instead.
  window_->setWindowTitle(
      QStringLiteral("%1 — %2").arg(plainTitle_, pupil.isEmpty() ? guestName : pupil));
}
