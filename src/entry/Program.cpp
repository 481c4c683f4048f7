#include "entry/Program.h"

#include <QApplication>
#include <QIcon>
#include <QStyleHints>

#include "entry/CommandLine.h"
#include "entry/PinCommands.h"
#include "entry/ServerCommands.h"
#include "entry/TeacherKey.h"
#include "exercise/Random.h"
#include "look/QtTexts.h"
#include "records/RecordsTarget.h"
#include "speech/Voice.h"
#include "window/ufVantor.h"

int runProgram(int argc, char *argv[]) {
  // Actions such as --export-csv run without a window (and without a display) and end here.
  // The teacher's PIN and the room's server, besides the records' own actions.
  const records::MoreActions moreActions{
      teacher::pinCommandOptions() + room::serverCommandOptions(),
      [](const QStringList &args, QTextStream &in, QTextStream &out,
         QTextStream &err) -> std::optional<int> {
        if (const auto code = teacher::runPinCommand(args, in, out, err)) return code;
        return room::runServerCommand(args, in, out, err);
      }};
  if (const auto code = records::runCommandLineAction(argc, argv, moreActions)) return *code;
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
  // Speech-dispatcher (or the system's engine) starts in the background; until it is up, or
  // where there is none, the box "說出時間" stays disabled and the practice goes on silently.
  form.setVoice(makeSpeakerVoice());
  form.useRecords(
      records::chooseRecordsTarget(records::recordsFileArgument(QApplication::arguments())));
  offerTeacherView(form);
  form.ShowCentred();
  return app.exec();
}
