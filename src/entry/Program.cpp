#include "entry/Program.h"

#include <QApplication>
#include <QIcon>
#include <QStyleHints>
#include <cstdio>

#include "entry/CommandLine.h"
#include "entry/FontCatalogPreload.h"
#include "entry/PinCommands.h"
#include "entry/ServerCommands.h"
#include "entry/SqlDriverPreload.h"
#include "entry/StartChoice.h"
#include "entry/TeacherKey.h"
#include "exercise/Random.h"
#include "look/FormLook.h"
#include "look/QtTexts.h"
#include "records/RecordsTarget.h"
#include "speech/Voice.h"
#include "window/ufVantor.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h.
#include <shellapi.h>
#endif

namespace {

// The command line as typed, before any QCoreApplication exists. Windows hands main() its
// arguments in the local code page, where 撥鐘 is "??": read the wide command line there.
QStringList commandLine(int argc, char *argv[]) {
  QStringList args;
#ifdef Q_OS_WIN
  int count = 0;
  if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i) args << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return args;
  }
#endif
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return args;
}

}  // namespace

int runProgram(int argc, char *argv[]) {
#ifdef Q_OS_WIN
  // Regular expressions without Qt's just-in-time compiler. With it, each thread that matches one
  // (the PostgreSQL driver does when it connects) keeps a JIT stack, freed when the thread ends;
  // in a MinGW build that freeing faults now and then, and the fault leaves a lock of the threads
  // library taken, so that the process hangs at its exit (the window gone). Our few short
  // patterns lose nothing by the interpreter.
  qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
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
  // --practice NAME --level NAME: a wrong name ends here, before any window, with the names there
  // are.
  const StartChoiceResult start = readStartChoice(commandLine(argc, argv));
  if (!start.error.isEmpty()) {
    // UTF-8, as the command line's other messages (QTextStream) are written.
    std::fprintf(stderr, "%s\n", start.error.toUtf8().constData());
    return 2;
  }
  processRandom().seedFromClock();
  FontCatalogPreload fontCatalog;
  QApplication app(argc, argv);
  // A steady caret: while the pupil thinks over an open question nothing wakes the process.
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  QApplication::setApplicationName(QStringLiteral("P2_Vantor"));
  QApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
  // Ties the window (class P2_Vantor) to its menu entry, so the desktop shows its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("tw.teldo.P2_Vantor"));
  const records::RecordsTarget recordsTarget =
      records::chooseRecordsTarget(records::recordsFileArgument(QApplication::arguments()));
  const SqlDriverPreload sqlDriver(recordsTarget);
  loadQtTranslations();
  QApplication::setWindowIcon(
      QIcon(QPixmap::fromImage(look::builtInPicture(QStringLiteral(":/pictures/icon.png")))));
  fontCatalog.wait();  // the window's first font would read it again rather than wait
  TForm71 form;
  // Speech-dispatcher (or the system's engine) starts in the background once the first question
  // is on screen; until it is up, or where there is none, the box "說出時間" stays disabled and
  // the practice goes on silently.
  form.setVoice(makeSpeakerVoice());
  form.useRecords(recordsTarget);
  if (start.choice) form.startWith(start.choice->practice, start.choice->level);
  offerTeacherView(form);
  form.ShowCentred();
  return app.exec();
}
