#include "window/NamePicker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "look/NameFont.h"
#include "window/EnterClicks.h"
#include "window/NameButton.h"

namespace {
constexpr int kSpacing = 8;
constexpr int kMaxColumns = 8;
// A row of names: comfortable for a child's click from this height on, and no taller than the
// largest, so that a small class does not get buttons the height of the window.
constexpr int kComfortableRow = 52;
constexpr int kSmallestRow = 40;
constexpr int kLargestRow = 120;
constexpr int kMaxDigits = 2;
const QString guestText = QStringLiteral("訪客");

// Seat order; the pupils without a number after those with one, as the list has them.
QList<records::ListedPupil> inSeatOrder(QList<records::ListedPupil> pupils) {
  std::stable_sort(pupils.begin(), pupils.end(),
                   [](const records::ListedPupil &a, const records::ListedPupil &b) {
                     if (a.seat && b.seat) return *a.seat < *b.seat;
                     return a.seat.has_value() && !b.seat.has_value();
                   });
  return pupils;
}

int digitOf(const QKeyEvent *event) {
  if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) return event->key() - Qt::Key_0;
  return -1;
}

bool isEnter(const QKeyEvent *event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
}  // namespace

NamePicker::NamePicker(QWidget *parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("選名字"));
  setAutoFillBackground(true);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
  outer->setSpacing(kSpacing);
  auto *top = new QHBoxLayout;
  topBar_ = top;
  auto *title = new QLabel(QStringLiteral("請選你的名字"), this);
  title->setFont(look::nameFont(32));
  top->addWidget(title);
  typedLabel_ = new QLabel(this);
  typedLabel_->setObjectName(QStringLiteral("typedSeat"));
  typedLabel_->setFont(look::nameFont(32));
  typedLabel_->setAlignment(Qt::AlignCenter);
  top->addWidget(typedLabel_, 1);
  guest_ = new QPushButton(guestText, this);
  guest_->setObjectName(QStringLiteral("btnGuest"));
  guest_->setFont(look::nameFont(30));
  guest_->setMinimumSize(160, 56);
  guest_->setFocusPolicy(Qt::StrongFocus);
  guest_->setAccessibleName(guestText);
  guest_->setAccessibleDescription(QStringLiteral("答案不保存"));
  clickOnEnter(guest_);
  guest_->installEventFilter(this);
  connect(guest_, &QPushButton::clicked, this, [this] { emit picked(QString()); });
  top->addWidget(guest_);
  outer->addLayout(top);

  // Up to kFitWithoutScrolling names the grid fits the page as it is; more scroll.
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  auto *page = new QWidget(scroll_);
  grid_ = new QGridLayout(page);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(kSpacing);
  scroll_->setWidget(page);
  outer->addWidget(scroll_, 1);
  hide();
}

void NamePicker::setNames(const QStringList &names) {
  QList<records::ListedPupil> pupils;
  for (const QString &name : names) pupils.append({name, std::nullopt});
  setPupils(pupils);
}

void NamePicker::setPupils(const QList<records::ListedPupil> &pupils) {
  typed_.clear();
  showTyped();
  // "換人" brings the same class back: its buttons are kept.
  const QList<records::ListedPupil> ordered = inSeatOrder(pupils);
  if (ordered == shown_ && !buttons_.isEmpty()) return;
  shown_ = ordered;
  qDeleteAll(pupilButtons_);
  pupilButtons_.clear();
  buttons_.clear();
  for (const records::ListedPupil &pupil : ordered) {
    auto *button = new NameButton(pupil.name, pupil.seat, grid_->parentWidget());
    button->setObjectName(QStringLiteral("btnPupil"));
    button->setFocusPolicy(Qt::StrongFocus);
    clickOnEnter(button);
    // Installed after Enter's filter, so it sees the keys first: Enter after a number picks the
    // number.
    button->installEventFilter(this);
    const QString name = pupil.name;
    connect(button, &QPushButton::clicked, this, [this, name] { emit picked(name); });
    pupilButtons_ << button;
    buttons_ << button;
  }
  buttons_ << guest_;
  placeButtons();
  // Tab follows the reading order of the buttons, 訪客 last.
  for (int i = 1; i < buttons_.size(); ++i) setTabOrder(buttons_[i - 1], buttons_[i]);
}

QStringList NamePicker::names() const {
  QStringList shown;
  for (const NameButton *button : pupilButtons_) shown << button->text();
  return shown;
}

// The height the grid has: the picker's, less its margins and the row of the title and 訪客.
int NamePicker::gridHeight() const {
  const QMargins margins = layout()->contentsMargins();
  return std::max(kSmallestRow, height() - margins.top() - margins.bottom() -
                                    topBar_->sizeHint().height() - kSpacing);
}

// As many columns as give the names room: the fewest at which the rows still fit the grid's
// height at a comfortable height (at least four for a few names, at most kMaxColumns).
int NamePicker::columns() const {
  const int count = int(pupilButtons_.size());
  if (count == 0) return 1;
  const int rowsThatFit = std::max(1, (gridHeight() + kSpacing) / (kComfortableRow + kSpacing));
  const int needed = (count + rowsThatFit - 1) / rowsThatFit;
  return std::clamp(std::max(needed, std::min(count, 4)), 1, kMaxColumns);
}

// The rows share the grid's height up to kLargestRow each; what is left stays empty below them.
void NamePicker::placeButtons() {
  for (NameButton *button : pupilButtons_) grid_->removeWidget(button);
  const int across = columns();
  const int rows = (int(pupilButtons_.size()) + across - 1) / across;
  const int rowHeight = std::clamp((gridHeight() - (rows - 1) * kSpacing) / std::max(1, rows),
                                   kSmallestRow, kLargestRow);
  for (int i = 0; i < pupilButtons_.size(); ++i) {
    pupilButtons_[i]->setFixedHeight(rowHeight);
    grid_->addWidget(pupilButtons_[i], i / across, i % across);
  }
  for (int c = 0; c < std::max(kMaxColumns, grid_->columnCount()); ++c)
    grid_->setColumnStretch(c, c < across ? 1 : 0);
  for (int r = 0; r < grid_->rowCount(); ++r) grid_->setRowStretch(r, r < rows ? 0 : 1);
  grid_->setRowStretch(rows, 1);
}

void NamePicker::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (!pupilButtons_.isEmpty()) placeButtons();
}

void NamePicker::open() {
  if (parentWidget()) setGeometry(parentWidget()->rect());
  raise();
  show();
  placeButtons();
  buttons_.first()->setFocus(Qt::OtherFocusReason);
}

void NamePicker::showTyped(const QString &note) {
  typedLabel_->setText(!note.isEmpty()    ? note
                       : typed_.isEmpty() ? QString()
                                          : QStringLiteral("座號 %1").arg(typed_));
}

bool NamePicker::numberKey(QKeyEvent *event) {
  const int digit = digitOf(event);
  if (digit >= 0) {
    // A number longer than any seat starts again at this digit.
    if (typed_.size() >= kMaxDigits) typed_.clear();
    typed_ += QString::number(digit);
    showTyped();
    for (NameButton *button : pupilButtons_)
      if (button->seat() == typed_.toInt()) button->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (typed_.isEmpty()) return false;
  if (event->key() == Qt::Key_Backspace) {
    typed_.chop(1);
    showTyped();
    return true;
  }
  if (event->key() == Qt::Key_Escape) {
    typed_.clear();
    showTyped();
    return true;
  }
  if (isEnter(event)) {
    if (event->isAutoRepeat()) return true;
    const int seat = typed_.toInt();
    typed_.clear();
    for (NameButton *button : pupilButtons_) {
      if (button->seat() == seat) {
        showTyped();
        button->click();
        return true;
      }
    }
    showTyped(QStringLiteral("沒有 %1 號").arg(seat));
    return true;
  }
  return false;
}

bool NamePicker::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress && numberKey(static_cast<QKeyEvent *>(event))) return true;
  return QWidget::eventFilter(watched, event);
}

// The arrow keys move along the buttons too, as young pupils expect on a grid of names; from the
// last row, down reaches 訪客.
void NamePicker::keyPressEvent(QKeyEvent *event) {
  if (numberKey(event)) return;
  const int at = buttons_.indexOf(qobject_cast<QPushButton *>(focusWidget()));
  const int across = columns();
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Right:
      step = 1;
      break;
    case Qt::Key_Left:
      step = -1;
      break;
    case Qt::Key_Down:
      step = across;
      break;
    case Qt::Key_Up:
      step = -across;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  if (at < 0) return;
  const int to = std::min<int>(at + step, int(buttons_.size()) - 1);
  if (to >= 0 && to != at) buttons_[to]->setFocus(Qt::TabFocusReason);
}
