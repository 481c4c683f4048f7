#include "window/Accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

#include "exercise/Spoken.h"
#include "window/Swatch.h"

namespace access {

namespace {

// A swatch is a button: a screen reader can press it, which picks its colour.
class SwatchAccessible : public QAccessibleWidget {
 public:
  explicit SwatchAccessible(Swatch *swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}
  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << pressAction();
  }
  void doAction(const QString &action) override {
    if (action != pressAction()) return QAccessibleWidget::doAction(action);
    auto *swatch = static_cast<Swatch *>(widget());
    if (swatch->isVisible()) emit swatch->pressed(swatch);
  }
};

QAccessibleInterface *interfaceFor(const QString &className, QObject *object) {
  if (className == QLatin1String("Swatch")) {
    return new SwatchAccessible(static_cast<Swatch *>(object));
  }
  if (className == QLatin1String("FaceView")) {
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
  }
  return nullptr;
}

}  // namespace

void installFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(interfaceFor);
    return true;
  }();
  Q_UNUSED(installed);
}

void nameAnswerBox(QLineEdit *box, AnswerBox which, const QString &rangeNote) {
  box->setAccessibleName(spoken::boxName(which));
  box->setAccessibleDescription(rangeNote);
}

void nameFace(QWidget *face) {
  face->setAccessibleName(QStringLiteral("時鐘"));
  face->setAccessibleDescription(spoken::faceKeys());
  face->setToolTip(spoken::faceKeys());
}

void nameSwatch(Swatch *swatch, AnswerBox hand) {
  swatch->setAccessibleName(spoken::swatchName(hand, swatch->colour()));
}

void nameByCaption(QAbstractButton *button) {
  button->setAccessibleName(button->text());
}

void setMarkWords(QLabel *mark, const QString &words) {
  // Set before the glyph it stands for, and cleared with it: an empty name falls back to the
  // label's text, which is empty then.
  mark->setAccessibleName(words);
  QAccessibleEvent changed(mark, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace access
