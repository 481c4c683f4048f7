#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

namespace records {

// The actions the program does without a window: --import-class LIST, --export-csv OUT (with
// --records FILE for another records file than the default) and --help. When `args` asks for an
// action it runs, prints one line saying what it did (or a clear message on `err`) and returns
// the exit code: 0 on success. Returns nothing when the window should open instead.
std::optional<int> runCommandLineAction(const QStringList &args, QTextStream &out,
                                        QTextStream &err);

// The same for the program's entry, before any window: makes a core application of its own (no
// display needed) and prints to standard output and error.
std::optional<int> runCommandLineAction(int argc, char *argv[]);

// The records file named by --records in `args`, or empty for the default.
QString recordsFileArgument(const QStringList &args);

}  // namespace records
