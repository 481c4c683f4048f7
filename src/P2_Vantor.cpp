// The clock-reading exercise: one window, one process.
#include <QApplication>
#include <QIcon>

#include "exercise/Random.h"
#include "ufVantor.h"

int main(int argc, char *argv[]) {
  processRandom().seedFromClock();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("P2_Vantor"));
  QApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
  TForm71 form;
  form.ShowCentred();
  return app.exec();
}
