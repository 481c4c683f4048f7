// The floor: a bare Qt Widgets program that opens one empty window of the program's size and
// reports when it has been painted. With the argument "line" the window also shows one line of
// text in the default typeface: the floor with Qt's font start-up in it. With "text" the line is
// in a Kai face found on the machine: the floor plus what loading a system Kai face costs.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "FirstFrame.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(1018, 596);
  if (argc > 1 && std::strcmp(argv[1], "line") == 0) {
    auto *label = new QLabel(QStringLiteral("Teldo 1 2 3"), &window);
    label->move(623, 93);
  }
  if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
    auto *label = new QLabel(QStringLiteral("時鐘"), &window);
    QFont font;
    font.setFamilies(
        {QStringLiteral("標楷體"), QStringLiteral("DFKai-SB"), QStringLiteral("AR PL UKai TW")});
    font.setPixelSize(37);
    label->setFont(font);
    label->move(623, 93);
  }
  new probe::FirstFrame([&window](QObject *watched) { return watched == &window; });
  window.show();
  return app.exec();
}
