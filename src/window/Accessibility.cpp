#include "window/Accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>

#include "exercise/Palette.h"
#include "exercise/Spoken.h"
#include "window/FaceView.h"
#include "window/FormLook.h"
#include "window/Swatch.h"
#include "window/ufVantor.h"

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

void describeControls(TForm71 &form) {
  static const bool installed = [] {
    QAccessible::installFactory(interfaceFor);
    return true;
  }();
  Q_UNUSED(installed);

  form.ansHour->setAccessibleName(spoken::boxName(AnswerBox::Hour));
  form.ansHour->setAccessibleDescription(form.Label6->text());
  form.ansMinute->setAccessibleName(spoken::boxName(AnswerBox::Minute));
  form.ansMinute->setAccessibleDescription(form.Label7->text());

  form.img->setAccessibleName(QStringLiteral("時鐘"));
  form.img->setAccessibleDescription(spoken::faceKeys());
  form.img->setToolTip(spoken::faceKeys());

  for (QObject *c : form.Components()) {
    if (auto *swatch = qobject_cast<Swatch *>(c)) {
      const AnswerBox hand =
          look::tagOf(swatch) == palette::hourSwatchTag ? AnswerBox::Hour : AnswerBox::Minute;
      swatch->setAccessibleName(spoken::swatchName(hand, swatch->colour()));
    }
  }
  for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
           form.btnHourHint, form.btnMinuteHint, form.cbRandomMode}) {
    button->setAccessibleName(button->text());
  }
}

void setMarkWords(QLabel *mark, const QString &words) {
  // Set before the glyph it stands for, and cleared with it: an empty name falls back to the
  // label's text, which is empty then.
  mark->setAccessibleName(words);
  QAccessibleEvent changed(mark, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace access
