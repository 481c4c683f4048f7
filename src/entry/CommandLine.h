#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace records {

// Actions of other layers that the records' command line offers too (the teacher's PIN): their
// options for --help and the parsing, and a runner that returns nothing when `args` asks for
// none of them.
struct MoreActions {
  QList<QCommandLineOption> options;
  std::function<std::optional<int>(const QStringList &args, QTextStream &in, QTextStream &out,
                                   QTextStream &err)>
      run;
};

// The actions the program does without a window: --import-class LIST, --export-csv OUT (with
// --records FILE for another records file than the default) and --help. When `args` asks for an
// action it runs, prints one line saying what it did (or a clear message on `err`) and returns
// the exit code: 0 on success. Returns nothing when the window should open instead.
std::optional<int> runCommandLineAction(const QStringList &args, QTextStream &out,
                                        QTextStream &err);
// The same with more actions, which read from `in`.
std::optional<int> runCommandLineAction(const QStringList &args, const MoreActions &more,
                                        QTextStream &in, QTextStream &out, QTextStream &err);

// The same for the program's entry, before any window: makes a core application of its own (no
// display needed) and prints to standard output and error.
std::optional<int> runCommandLineAction(int argc, char *argv[], const MoreActions &more = {});

// The records file named by --records in `args`, or empty for the default.
QString recordsFileArgument(const QStringList &args);

}  // namespace records
