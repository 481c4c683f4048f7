// The clock-reading exercise: one window, one process.
#include <QApplication>
#include <QIcon>
#include <QStyleHints>

#include "exercise/Random.h"
#include "records/CommandLine.h"
#include "records/RecordsTarget.h"
#include "teacher/PinCommands.h"
#include "window/QtTexts.h"
#include "window/ufVantor.h"

int main(int argc, char *argv[]) {
  // Actions such as --export-csv run without a window (and without a display) and end here.
  const records::MoreActions pinActions{teacher::pinCommandOptions(), teacher::runPinCommand};
  if (const auto code = records::runCommandLineAction(argc, argv, pinActions)) return *code;
  processRandom().seedFromClock();
  QApplication app(argc, argv);
  // A steady caret: while the pupil thinks over an open question nothing wakes the process.
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  QApplication::setApplicationName(QStringLiteral("P2_Vantor"));
  QApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
  // Ties the window (class P2_Vantor) to its menu entry, so the desktop shows its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("tw.teldo.P2_Vantor"));
  loadQtTranslations();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
  TForm71 form;
  form.useRecords(
      records::chooseRecordsTarget(records::recordsFileArgument(QApplication::arguments())));
  form.ShowCentred();
  return app.exec();
}
