#pragma once

#include <QWidget>
#include <array>

#include "practice/DayPanel.h"
#include "window/PartButtons.h"

class QCheckBox;
class QLabel;
class QPushButton;
class DayStrip;
class Timer;

// The panel of the time-of-day practices (一天的時間, 24小時制), in place of the palettes: the
// readout box "電子鐘" and the hint "24 小時刻度" on top, the word of the part of the day, the
// day strip, the four large buttons of the parts with their mark, and a line for the digital
// clock (or the readout). The part buttons are reached by Tab (after the answer boxes) and
// picked with Space or Enter.
class DayPanelWidget : public QWidget, public DayPanel {
  Q_OBJECT

 public:
  explicit DayPanelWidget(QWidget *parent = nullptr);

  // DayPanel
  void showDay(std::optional<exercise::DayTime> time) override;
  void showPartWord(const QString &word) override;
  void offerParts(bool offered) override;
  std::optional<exercise::PartOfDay> chosenPart() const override;
  void markPart(std::optional<bool> right, exercise::PartOfDay rightPart) override;
  void showDigital(std::optional<exercise::DayTime> time) override;
  void offerHourScale(bool offered) override;
  bool readoutWanted() const override;
  void showReadout(const QString &text) override;

  // The controls a window walks with Tab, in order.
  QList<QWidget *> tabChain() const;
  DayStrip *strip() const { return strip_; }

 signals:
  // The pupil asked for the 24-hour scale round the face.
  void hourScaleWanted();
  // The pupil switched the readout on or off.
  void readoutChanged();

 private:
  void showDigitalLine();

  QCheckBox *readout_ = nullptr;
  QPushButton *hourScale_ = nullptr;
  QLabel *partWord_ = nullptr;
  DayStrip *strip_ = nullptr;
  PartButtons parts_{};
  QLabel *partMark_ = nullptr;
  QLabel *digital_ = nullptr;
  QString digitalText_;
  QString readoutText_;
};
