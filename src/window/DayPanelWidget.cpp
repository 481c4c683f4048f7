/*
 * Builds the time-of-day panel from children at fixed positions and answers the DayPanel calls
 * made on it. The readout check box keeps its state in program settings under view/readout and
 * emits readoutChanged, while the hour-scale button only forwards its click. The four checkable
 * part buttons behave as one choice through their toggled handlers, and chosenPart and markPart
 * hand the same array to the shared free functions. The bottom line shows either the question's
 * digital time or the readout text, chosen in showDigitalLine. The panel starts hidden.
 */
#include "window/DayPanelWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "look/FormLook.h"
#include "look/ProgramSettings.h"
#include "window/Accessibility.h"
#include "window/DayStrip.h"
#include "window/EnterClicks.h"
#include "window/PartButtons.h"

namespace {

const QString readoutKey = QStringLiteral("view/readout");
constexpr TColor navy = colors::clNavy;

// A font from the look's fallback list for 標楷體, sized in pixels rather than points.
QFont kai(int pixels) {
  QFont font;
  font.setFamilies(look::familyFallbacks(QStringLiteral("標楷體")));
  font.setPixelSize(pixels);
  return font;
}

// The hour is not padded and the minute is padded to two digits: hour24 7, minute 5 gives "7:05".
QString timeText24(const exercise::DayTime &t) {
  return QStringLiteral("%1:%2").arg(t.hour24).arg(t.minute, 2, 10, QLatin1Char('0'));
}

}  // namespace

DayPanelWidget::DayPanelWidget(QWidget *parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("一天的時間"));

  readout_ = new QCheckBox(QStringLiteral("電子鐘"), this);
  readout_->setObjectName(QStringLiteral("cbReadout"));
  readout_->setFont(kai(20));
  look::setFontColour(readout_, navy);
  readout_->setToolTip(QStringLiteral("電子鐘：在這裡用數字顯示鐘面的時間"));
  readout_->setAccessibleDescription(readout_->toolTip());
  readout_->setGeometry(0, 0, 110, 28);
  // Restores the last saved state, off when nothing was saved; this runs before the connect below,
  // so restoring emits no readoutChanged.
  readout_->setChecked(look::programSettings().value(readoutKey, false).toBool());
  connect(readout_, &QCheckBox::toggled, this, [this](bool on) {
    // Every toggle is saved at once, so the next start opens with the same choice.
    look::programSettings().setValue(readoutKey, on);
    emit readoutChanged();
  });

  partWord_ = new QLabel(this);
  partWord_->setObjectName(QStringLiteral("lblPartWord"));
  partWord_->setFont(kai(26));
  look::setFontColour(partWord_, navy);
  partWord_->setAlignment(Qt::AlignCenter);
  partWord_->setGeometry(120, 0, 140, 30);

  hourScale_ = new QPushButton(QStringLiteral("24 小時刻度"), this);
  hourScale_->setObjectName(QStringLiteral("btnHourScale"));
  hourScale_->setFont(kai(18));
  hourScale_->setToolTip(QStringLiteral("在鐘面的數字裡面顯示 13 到 24"));
  hourScale_->setAccessibleDescription(hourScale_->toolTip());
  hourScale_->setGeometry(274, 0, 130, 30);
  clickOnEnter(hourScale_);
  connect(hourScale_, &QPushButton::clicked, this, &DayPanelWidget::hourScaleWanted);

  strip_ = new DayStrip(this);
  strip_->setObjectName(QStringLiteral("dayStrip"));
  strip_->setGeometry(0, 32, 404, 84);

  // One part at a time, kept by hand: an exclusive button group would let Tab reach only its
  // checked button, as with radio buttons, and none while nothing is chosen.
  for (size_t i = 0; i < parts_.size(); ++i) {
    const exercise::PartOfDay part = exercise::allParts[i];
    auto *button = new QPushButton(exercise::partName(part), this);
    button->setObjectName(QStringLiteral("btnPart%1").arg(i + 1));
    button->setCheckable(true);
    button->setFont(kai(24));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setToolTip(QStringLiteral("選「%1」").arg(exercise::partName(part)));
    // Buttons sit 90 px apart and are 84 wide: the fourth starts at 270 and ends at 354, just left
    // of the mark at 362.
    button->setGeometry(static_cast<int>(i) * 90, 120, 84, 40);
    clickOnEnter(button);
    // Checking one button unchecks the others; their toggled(false) returns early. Unchecking the
    // checked button leaves no part chosen.
    connect(button, &QPushButton::toggled, this, [this, button](bool on) {
      if (!on) return;
      for (QPushButton *other : parts_) {
        if (other != button) other->setChecked(false);
      }
    });
    parts_[i] = button;
  }

  partMark_ = new QLabel(this);
  partMark_->setObjectName(QStringLiteral("txtPartMark"));
  {
    QFont font;
    font.setFamilies(look::familyFallbacks(QStringLiteral("Wingdings")));
    font.setPixelSize(34);
    partMark_->setFont(font);
  }
  partMark_->setGeometry(362, 120, 42, 42);
  partMark_->setAlignment(Qt::AlignCenter);

  digital_ = new QLabel(this);
  digital_->setObjectName(QStringLiteral("lblDigital"));
  QFont digits;
  digits.setFamilies(look::familyFallbacks(QStringLiteral("Tahoma")) +
                     look::familyFallbacks(QStringLiteral("標楷體")));
  digits.setPixelSize(22);
  digital_->setFont(digits);
  look::setFontColour(digital_, colors::clNavy);
  digital_->setAlignment(Qt::AlignCenter);
  digital_->setGeometry(0, 160, 404, 24);
  hide();
}

QList<QWidget *> DayPanelWidget::tabChain() const {
  // Part buttons first, then the hour scale, then the readout: the order the window walks with
  // Tab.
  return {parts_[0], parts_[1], parts_[2], parts_[3], hourScale_, readout_};
}

void DayPanelWidget::showDay(std::optional<exercise::DayTime> time) {
  strip_->showDay(time);
}

void DayPanelWidget::showPartWord(const QString &word) {
  partWord_->setText(word);
  partWord_->setAccessibleName(word);
}

void DayPanelWidget::offerParts(bool offered) {
  for (QPushButton *button : parts_) {
    // Each new offer clears the previous choice and any style sheet set on the buttons.
    button->setChecked(false);
    button->setVisible(offered);
    button->setStyleSheet(QString());
  }
  partMark_->setVisible(offered);
}

std::optional<exercise::PartOfDay> DayPanelWidget::chosenPart() const {
  return ::chosenPart(parts_);
}

void DayPanelWidget::markPart(std::optional<bool> right, exercise::PartOfDay rightPart) {
  ::markPart(parts_, partMark_, right, rightPart);
  // The strip pulses only for an answer known to be wrong; no verdict, or a right one, leaves it
  // still.
  if (right && !*right) strip_->pulse();
}

void DayPanelWidget::showDigital(std::optional<exercise::DayTime> time) {
  // No time gives an empty digital text, which lets the line fall back to the readout.
  digitalText_ = time ? QStringLiteral("電子鐘 ") + timeText24(*time) : QString();
  showDigitalLine();
}

void DayPanelWidget::offerHourScale(bool offered) {
  hourScale_->setVisible(offered);
}

bool DayPanelWidget::readoutWanted() const {
  return readout_->isChecked();
}

void DayPanelWidget::showReadout(const QString &text) {
  readoutText_ = text;
  showDigitalLine();
}

// The line shows the digital clock of a question, else the readout.
void DayPanelWidget::showDigitalLine() {
  // A question's digital time takes precedence; the readout shows only while there is none.
  const QString text = digitalText_.isEmpty() ? readoutText_ : digitalText_;
  digital_->setText(text);
  digital_->setAccessibleName(text);
}
