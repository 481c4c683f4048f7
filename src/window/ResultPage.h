#pragma once

#include <QWidget>

#include "practice/Round.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

// The end of a go at today's round, over the face: a star for each right answer (grey for the
// others), the time it took, the wrong answers to look at again (the right time on a small
// clock beside what the pupil answered), and "再練一次" (Alt+A) and "換人" (the window's Alt+N
// does the same).
class ResultPage : public QWidget {
  Q_OBJECT

 public:
  explicit ResultPage(QWidget *parent);

  // Shows the result; "換人" only where there is a class list to pick from.
  void showResult(const practice::RoundResult &result, bool canChangePupil);

  // The texts shown, for a screen reader and for tests.
  QString summaryText() const;
  QString timeText() const;
  int reviewCount() const;
  QPushButton *againButton() const { return again_; }
  QPushButton *changePupilButton() const { return changePupil_; }

  // "用了 2 分 05 秒" for a go of that many milliseconds.
  static QString takenText(qint64 ms);

 signals:
  void againWanted();
  void changePupilWanted();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void hideEvent(QHideEvent *event) override;

 private:
  QLabel *summary_ = nullptr;
  class RoundStars *stars_ = nullptr;
  QLabel *taken_ = nullptr;
  QLabel *reviewHeading_ = nullptr;
  QWidget *review_ = nullptr;
  QVBoxLayout *reviewRows_ = nullptr;
  QPushButton *again_ = nullptr;
  QPushButton *changePupil_ = nullptr;
  int reviewCount_ = 0;
};
