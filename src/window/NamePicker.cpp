#include "window/NamePicker.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "look/NameFont.h"
#include "window/EnterClicks.h"

namespace {
constexpr int columns = 5;
constexpr int namePixels = 30;
const QString guestText = QStringLiteral("訪客");
}  // namespace

NamePicker::NamePicker(QWidget *parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("選名字"));
  setAutoFillBackground(true);

  auto *outer = new QVBoxLayout(this);
  auto *title = new QLabel(QStringLiteral("請選你的名字"), this);
  title->setFont(look::nameFont(36));
  title->setAlignment(Qt::AlignCenter);
  outer->addWidget(title);

  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  auto *page = new QWidget(scroll);
  grid_ = new QGridLayout(page);
  grid_->setSpacing(12);
  scroll->setWidget(page);
  outer->addWidget(scroll, 1);
  hide();
}

void NamePicker::setNames(const QStringList &names) {
  names_ = names;
  qDeleteAll(buttons_);
  buttons_.clear();
  QStringList captions = names;
  captions << guestText;
  for (int i = 0; i < captions.size(); ++i) {
    auto *button = new QPushButton(captions[i], grid_->parentWidget());
    button->setFont(look::nameFont(namePixels));
    button->setMinimumSize(170, 72);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(captions[i]);
    const bool guest = i == names.size();
    button->setObjectName(guest ? QStringLiteral("btnGuest") : QStringLiteral("btnPupil"));
    if (guest) button->setAccessibleDescription(QStringLiteral("答案不保存"));
    clickOnEnter(button);
    const QString name = guest ? QString() : captions[i];
    connect(button, &QPushButton::clicked, this, [this, name] { emit picked(name); });
    grid_->addWidget(button, i / columns, i % columns);
    buttons_ << button;
  }
  // Tab follows the reading order of the buttons.
  for (int i = 1; i < buttons_.size(); ++i) setTabOrder(buttons_[i - 1], buttons_[i]);
}

void NamePicker::open() {
  if (parentWidget()) setGeometry(parentWidget()->rect());
  raise();
  show();
  if (!buttons_.isEmpty()) buttons_.first()->setFocus(Qt::OtherFocusReason);
}

// The arrow keys move along the buttons too, as young pupils expect on a grid of names.
void NamePicker::keyPressEvent(QKeyEvent *event) {
  const int at = buttons_.indexOf(qobject_cast<QPushButton *>(focusWidget()));
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Right:
      step = 1;
      break;
    case Qt::Key_Left:
      step = -1;
      break;
    case Qt::Key_Down:
      step = columns;
      break;
    case Qt::Key_Up:
      step = -columns;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  if (at < 0) return;
  const int to = at + step;
  if (to >= 0 && to < buttons_.size()) buttons_[to]->setFocus(Qt::TabFocusReason);
}
