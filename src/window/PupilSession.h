#pragma once

#include <QObject>
#include <QString>

class Banner;
class LevelUpStars;
class NamePicker;
class QPushButton;
class QWidget;
namespace practice {
class Controller;
}

// Who practises, as the window shows it: the name picker over the practice when the records hold
// a class list ("訪客", a guest, keeps nothing), "換人" (Alt+N) to bring the picker back, the
// pupil's name in the title, the records' trouble in a banner, and the stars when the questions
// move up a level by themselves. What is kept and when is the controller's.
class PupilSession : public QObject {
  Q_OBJECT

 public:
  static inline const QString guestName = QStringLiteral("訪客");

  PupilSession(QWidget *window, practice::Controller &practice, NamePicker *picker,
               QPushButton *changePupil, Banner *banner, LevelUpStars *stars);

  // The banner's text; empty while all is well.
  QString shownStatus() const;

 private:
  void showPupil();

  QWidget *window_;
  practice::Controller &practice_;
  NamePicker *picker_;
  QPushButton *changePupil_;
  Banner *banner_;
  LevelUpStars *stars_;
  QString plainTitle_;
};
