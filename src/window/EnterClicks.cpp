/*
 * An event filter owned by the button turns Return and Enter presses into click(). It consumes
 * every Enter press, auto-repeats included, so a held key clicks only once.
 */
#include "window/EnterClicks.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {

class EnterClicks : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The cast holds because clickOnEnter installs each filter only on the button that owns it.
    if (!key->isAutoRepeat()) static_cast<QAbstractButton *>(watched)->click();
    return true;
  }
};

}  // namespace

void clickOnEnter(QAbstractButton *button) {
  button->installEventFilter(new EnterClicks(button));
}
