#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>
#include <QTextStream>
#include <optional>

// The teacher's PIN without a window, for whoever sets up a room of machines:
//   P2_Vantor [--records FILE] --set-teacher-pin    reads the new PIN (4 to 8 digits) as one
//                                                   line from standard input; keeps only its hash
//   P2_Vantor [--records FILE] --reset-teacher-pin  removes the PIN and any lock, for a forgotten
//                                                   PIN; the next opening of the view sets a new
//                                                   one
// Both need write access to the records: whoever may write the records file may do this.
namespace teacher {

// The two options with their --help texts, for the program's option list.
QList<QCommandLineOption> pinCommandOptions();

// Runs --set-teacher-pin or --reset-teacher-pin when `args` (program name first) asks for one:
// prints one line saying what it did (or a clear message on `err`) and returns the exit code,
// 0 on success. Returns nothing when `args` asks for neither.
std::optional<int> runPinCommand(const QStringList &args, QTextStream &in, QTextStream &out,
                                 QTextStream &err);

}  // namespace teacher
