#pragma once

#include <QWidget>
#include <array>

#include "practice/ElapsedPanel.h"
#include "window/PartButtons.h"

class QLabel;
class QPushButton;
class TimeLineView;

// A small clock face that shows a time, drawn for the screen's density like the big one.
class SmallFace : public QWidget {
  Q_OBJECT

 public:
  explicit SmallFace(QWidget *parent = nullptr);
  void showTime(const ClockTime &time);
  const ClockTime &time() const { return time_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  ClockTime time_;
  QImage clean_;
  QImage picture_;
  qreal cleanFor_ = 0;
  bool drawn_ = false;
};

// The panel of the time-passing practices (經過多久, 再過多久), in place of the palettes: the
// start's face small with its caption, the question (or what the big face shows), the choice of
// the end's part of the day, and the hint "時間線". The time line itself is drawn over the bottom
// of the big face (TimeLineView), which the window gives it.
class ElapsedPanelWidget : public QWidget, public ElapsedPanel {
  Q_OBJECT

 public:
  explicit ElapsedPanelWidget(QWidget *parent = nullptr);
  void setTimeLineView(TimeLineView *view) { line_ = view; }

  // ElapsedPanel
  void showStart(const ClockTime &face, const QString &caption, const QString &timeText) override;
  void showEndCaption(const QString &caption) override;
  void offerParts(bool offered) override;
  std::optional<exercise::PartOfDay> chosenPart() const override;
  void markPart(std::optional<bool> right, exercise::PartOfDay rightPart) override;
  void offerTimeLine(bool offered) override;
  void showTimeLine(const std::optional<timeline::Content> &content, const QString &spoken,
                    double progress) override;

  QList<QWidget *> tabChain() const;

 signals:
  void timeLineWanted();

 private:
  SmallFace *start_ = nullptr;
  QLabel *startCaption_ = nullptr;
  QLabel *endCaption_ = nullptr;
  PartButtons parts_{};
  QLabel *partMark_ = nullptr;
  QPushButton *lineButton_ = nullptr;
  TimeLineView *line_ = nullptr;
};
