// The program itself, run by the same runProgram() as its entry, with a probe that reports when
// the window is first activated and when the first question is on screen: the face has been
// redrawn after the first next-question step, and that picture has been painted.
#include "FirstFrame.h"
#include "entry/Program.h"
#include "look/FormLook.h"
#include "practice/Controller.h"
#include "practice/Timer.h"
#include "window/ufVantor.h"

namespace {

bool firstQuestionPainted(QObject *watched) {
  auto *widget = qobject_cast<QWidget *>(watched);
  auto *form = widget ? qobject_cast<TForm71 *>(widget->window()) : nullptr;
  // After the first activation (Tag 1) the next-question step and the redraw have both run and
  // switched their one-shot timers off.
  if (!form || watched->objectName() != QLatin1String("img") || look::tagOf(form) != 1)
    return false;
  const auto *practice = form->findChild<practice::Controller *>(QStringLiteral("practice"));
  return practice && !practice->timNext->Enabled() && !practice->timDraw->Enabled();
}

// Stamps the first activation of the window: everything before it is creating and showing the
// window; from there the first question follows through the next-question and redraw timers.
class FirstActivation : public QObject {
 public:
  FirstActivation() : QObject(qApp) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::WindowActivate && qobject_cast<TForm71 *>(watched)) {
      probe::stamp("window-activated");
      qApp->removeEventFilter(this);
    }
    return false;
  }
};

void installProbes() {
  new FirstActivation;
  new probe::FirstFrame(firstQuestionPainted);
}

}  // namespace
Q_COREAPP_STARTUP_FUNCTION(installProbes)

int main(int argc, char *argv[]) {
  return runProgram(argc, argv);
}
