/*
 * SmallFace draws a clock face scaled to its width, keeps the clean face for that scale and
 * redraws only the hands when the time changes. ElapsedPanelWidget lays out fixed children and
 * answers the ElapsedPanel calls: the start face and its caption, the end caption, four part
 * buttons that act as one choice, their mark, and the time-line button. showTimeLine passes its
 * content to the TimeLineView that setTimeLineView gave it, and does nothing before one is set.
 * The panel starts hidden.
 */
#include "window/ElapsedPanelWidget.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "clock/ClockState.h"
#include "clock/FacePicture.h"
#include "look/FormLook.h"
#include "window/Accessibility.h"
#include "window/EnterClicks.h"
#include "window/PartButtons.h"
#include "window/TimeLineView.h"

namespace {

constexpr TColor navy = colors::clNavy;

QFont kai(int pixels) {
  QFont font;
  font.setFamilies(look::familyFallbacks(QStringLiteral("標楷體")));
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

SmallFace::SmallFace(QWidget *parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(QStringLiteral("開始的時鐘"));
}

void SmallFace::showTime(const ClockTime &time) {
  time_ = time;
  // Clearing drawn_ makes the next paint draw the hands again on the clean face it already has.
  drawn_ = false;
  setAccessibleDescription(QStringLiteral("%1 點 %2 分").arg(time.hour).arg(time.minute));
  update();
}

// The face drawn as the big one is, scaled to this widget's width, for the screen's density.
// Its clean face is made once a size; a new time draws only the hands again.
void SmallFace::paintEvent(QPaintEvent *) {
  const qreal dpr = devicePixelRatioF();
  // The face is drawn for a width of 600: a 150-wide widget at device pixel ratio 2 gives 0.5.
  const qreal scale = dpr * width() / 600.0;
  // cleanFor_ starts at 0, so the first paint always builds the clean face; a change of width or
  // screen density builds it again.
  if (cleanFor_ != scale) {
    clean_ = face::makeCleanFace(scale);
    cleanFor_ = scale;
    drawn_ = false;
  }
  if (!drawn_) {
    ClockState state;
    state.HrArmColor = colors::clBlue;
    state.MnArmColor = colors::clRed;
    state.Hr = time_.hour;
    state.Mn = time_.minute;
    face::drawClock(state, clean_, picture_);
    // Tagging the ratio makes the device-sized image paint at the widget's logical size.
    picture_.setDevicePixelRatio(dpr);
    drawn_ = true;
  }
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture_);
}

ElapsedPanelWidget::ElapsedPanelWidget(QWidget *parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("經過的時間"));

  start_ = new SmallFace(this);
  start_->setObjectName(QStringLiteral("startFace"));
  start_->setGeometry(0, 0, 150, 150);

  startCaption_ = new QLabel(this);
  startCaption_->setObjectName(QStringLiteral("lblStart"));
  startCaption_->setFont(kai(20));
  look::setFontColour(startCaption_, navy);
  startCaption_->setAlignment(Qt::AlignCenter);
  startCaption_->setGeometry(0, 152, 150, 30);

  endCaption_ = new QLabel(this);
  endCaption_->setObjectName(QStringLiteral("lblEndCaption"));
  endCaption_->setFont(kai(22));
  look::setFontColour(endCaption_, navy);
  endCaption_->setWordWrap(true);
  endCaption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  endCaption_->setGeometry(160, 0, 244, 64);

  for (size_t i = 0; i < parts_.size(); ++i) {
    const exercise::PartOfDay part = exercise::allParts[i];
    auto *button = new QPushButton(exercise::partName(part), this);
    button->setObjectName(QStringLiteral("btnEndPart%1").arg(i + 1));
    button->setCheckable(true);
    button->setFont(kai(20));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setToolTip(QStringLiteral("答案是「%1」").arg(exercise::partName(part)));
    // A two-by-two grid: buttons 0 and 1 at y 68, x 160 and 260; buttons 2 and 3 at y 106.
    button->setGeometry(160 + static_cast<int>(i % 2) * 100, 68 + static_cast<int>(i / 2) * 38, 96,
                        34);
    clickOnEnter(button);
    // Checking one button unchecks the others; unchecking the checked one leaves no part chosen.
    connect(button, &QPushButton::toggled, this, [this, button](bool on) {
      if (!on) return;
      for (QPushButton *other : parts_) {
        if (other != button) other->setChecked(false);
      }
    });
    parts_[i] = button;
  }
  partMark_ = new QLabel(this);
  partMark_->setObjectName(QStringLiteral("txtEndPartMark"));
  QFont marks;
  marks.setFamilies(look::familyFallbacks(QStringLiteral("Wingdings")));
  marks.setPixelSize(30);
  partMark_->setFont(marks);
  partMark_->setGeometry(362, 80, 40, 40);
  partMark_->setAlignment(Qt::AlignCenter);

  lineButton_ = new QPushButton(QStringLiteral("時間線"), this);
  lineButton_->setObjectName(QStringLiteral("btnTimeLine"));
  lineButton_->setFont(kai(20));
  lineButton_->setToolTip(QStringLiteral("在鐘面下面畫出時間線"));
  lineButton_->setAccessibleDescription(lineButton_->toolTip());
  lineButton_->setGeometry(160, 146, 110, 34);
  clickOnEnter(lineButton_);
  connect(lineButton_, &QPushButton::clicked, this, &ElapsedPanelWidget::timeLineWanted);
  hide();
}

QList<QWidget *> ElapsedPanelWidget::tabChain() const {
  // Part buttons first, then the time-line button: the order the window walks with Tab.
  return {parts_[0], parts_[1], parts_[2], parts_[3], lineButton_};
}

void ElapsedPanelWidget::showStart(const ClockTime &face, const QString &caption,
                                   const QString &timeText) {
  start_->showTime(face);
  // Caption and time are joined by one space and read out as the label's accessible name.
  startCaption_->setText(caption + QLatin1Char(' ') + timeText);
  startCaption_->setAccessibleName(startCaption_->text());
}

void ElapsedPanelWidget::showEndCaption(const QString &caption) {
  endCaption_->setText(caption);
  endCaption_->setAccessibleName(caption);
}

void ElapsedPanelWidget::offerParts(bool offered) {
  for (QPushButton *button : parts_) {
    button->setChecked(false);
    button->setVisible(offered);
    button->setStyleSheet(QString());
  }
  // The mark is emptied on each offer, so a previous verdict does not stay next to the fresh
  // buttons.
  partMark_->clear();
  partMark_->setVisible(offered);
}

std::optional<exercise::PartOfDay> ElapsedPanelWidget::chosenPart() const {
  return ::chosenPart(parts_);
}

void ElapsedPanelWidget::markPart(std::optional<bool> right, exercise::PartOfDay rightPart) {
  ::markPart(parts_, partMark_, right, rightPart);
}

void ElapsedPanelWidget::offerTimeLine(bool offered) {
  lineButton_->setVisible(offered);
}

void ElapsedPanelWidget::showTimeLine(const std::optional<timeline::Content> &content,
                                      const QString &spoken, double progress) {
  // Before setTimeLineView gives it a view, the call is dropped.
  if (line_) line_->showLine(content, spoken, progress);
}
