/*
 * Parses the records' own options (--records, --import-class, --export-csv, --practice, --level,
 * --help) together with the options other layers pass in through MoreActions. It then decides
 * whether the program runs one action without a window, or returns nothing so that the window
 * opens. Import and export each open a Store through openForAction, which turns the store's status
 * into a refusal or a warning on err. When both --import-class and --export-csv are given, the
 * import runs first and the export follows only a successful import. Exit codes are 0 on success,
 * 1 when an action fails and 2 for a command line that does not parse.
 */
#include "entry/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>

#include "records/ClassList.h"
#include "records/ClassListFile.h"
#include "records/Export.h"
#include "records/RecordsTarget.h"
#include "records/Store.h"

namespace records {
namespace {

// Every option the records' command line knows, declared once so that recordsFileArgument and
// runCommandLineAction parse the same set; nothing in this file acts on --practice or --level,
// they are declared so that parsing accepts them and --help lists them.
struct Options {
  QCommandLineOption records{QStringLiteral("records"),
                             QStringLiteral("用這個紀錄檔（SQLite），不用預設的。"),
                             QStringLiteral("FILE")};
  QCommandLineOption importClass{
      QStringLiteral("import-class"),
      QStringLiteral("匯入班級名單（一行一個名字，或有「姓名」欄、可有「座號」欄的 "
                     "CSV、Excel（.xlsx、.xls）或 .ods 檔），然後結束。"),
      QStringLiteral("LIST")};
  QCommandLineOption exportCsv{QStringLiteral("export-csv"),
                               QStringLiteral("把所有保存的答案匯出成 CSV 檔，然後結束。"),
                               QStringLiteral("OUT")};
  QCommandLineOption practice{
      QStringLiteral("practice"),
      QStringLiteral("打開練習視窗時用這個練習（讀鐘、撥鐘、一天的時間…）。"),
      QStringLiteral("NAME")};
  QCommandLineOption level{QStringLiteral("level"),
                           QStringLiteral("打開練習視窗時用這個程度（例如整點）。"),
                           QStringLiteral("NAME")};
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("列出這些選項。")};

  // Help is added last, so --help lists the records' options, then `more`, then itself; every
  // option must be added, even one the caller ignores, or parse() fails on it as unknown.
  void addTo(QCommandLineParser &parser, const QList<QCommandLineOption> &more = {}) const {
    parser.setApplicationDescription(QStringLiteral("讀鐘練習。沒有選項時打開練習視窗。"));
    parser.addOptions({records, importClass, exportCsv, practice, level});
    parser.addOptions(more);
    parser.addOption(help);
  }
};

// Paths in messages appear with the platform's separators, backslashes on Windows.
QString shown(const QString &path) {
  return QDir::toNativeSeparators(path);
}

// Opens the records the actions work on. A server is reached directly: the actions wait for it.
std::unique_ptr<Store> openForAction(const QString &recordsFile, bool mustExist, QTextStream &err) {
  auto store = std::make_unique<Store>();
  const StoreStatus status = store->open(chooseRecordsTarget(recordsFile),
                                         mustExist ? IfMissing::Refuse : IfMissing::Create);
  // When the records were moved aside, an export (mustExist) stops here with the message; an
  // import carries on with the store as opened, and the message is printed below.
  if (status.state == StoreState::MovedAside && mustExist) {
    err << status.message << Qt::endl;
    return nullptr;
  }
  // Any other state is a failure for both actions; NewerVersion is let through with its message,
  // and importClass then refuses to write by checking isReadOnly.
  if (status.state != StoreState::Ready && status.state != StoreState::MovedAside &&
      status.state != StoreState::NewerVersion) {
    err << status.message << Qt::endl;
    return nullptr;
  }
  if (status.state != StoreState::Ready) err << status.message << Qt::endl;
  return store;
}

int importClass(const QString &recordsFile, const QString &listPath, QTextStream &out,
                QTextStream &err) {
  // The file is opened and closed only to test that it can be read, so an unreadable path gets the
  // system's error text rather than a parse error.
  QFile file(listPath);
  if (!file.open(QIODevice::ReadOnly)) {
    err << QStringLiteral("讀不到名單 %1：%2").arg(shown(listPath), file.errorString()) << Qt::endl;
    return 1;
  }
  file.close();
  const ClassListResult list = readClassListFile(listPath);
  // Nothing is added when the list has any error; without errors the refusal can only come from an
  // empty list, which gets its own line below.
  if (!list.errors.isEmpty() || list.names.isEmpty()) {
    err << QStringLiteral("名單 %1 沒有匯入，一個名字也沒有加：").arg(shown(listPath)) << Qt::endl;
    for (const QString &error : list.errors) err << "  " << error << Qt::endl;
    if (list.errors.isEmpty()) err << QStringLiteral("  名單是空的。") << Qt::endl;
    return 1;
  }
  const std::unique_ptr<Store> store = openForAction(recordsFile, false, err);
  if (!store) return 1;
  if (store->isReadOnly()) return 1;  // the newer-version message is already out
  const std::optional<int> added = store->addPupils(list.pupils);
  if (!added) {
    err << QStringLiteral("名單沒有匯入，一個名字也沒有加：無法寫入紀錄（%1）。")
               .arg(store->lastError())
        << Qt::endl;
    return 1;
  }
  // addPupils returns how many names were new, and the rest counts as already present: a list of
  // 30 names of which 4 were already there prints 26 added and 4 already present.
  out << QStringLiteral("已從 %1 加入 %2 位學生（%3 位原本就有）。")
             .arg(shown(listPath))
             .arg(*added)
             .arg(list.names.size() - *added)
      << Qt::endl;
  return 0;
}

int exportAnswers(const QString &recordsFile, const QString &outPath, QTextStream &out,
                  QTextStream &err) {
  // Export opens with IfMissing::Refuse, so a records file that does not exist is not created for
  // it.
  const std::unique_ptr<Store> store = openForAction(recordsFile, true, err);
  if (!store) return 1;
  QString error;
  // exportCsv gives the number of answers written, or nothing with `error` filled in.
  const std::optional<qint64> rows = exportCsv(*store, outPath, &error);
  if (!rows) {
    err << QStringLiteral("沒有匯出到 %1：%2").arg(shown(outPath), error) << Qt::endl;
    return 1;
  }
  out << QStringLiteral("已把 %1 筆答案匯出到 %2。").arg(*rows).arg(shown(outPath)) << Qt::endl;
  return 0;
}

}  // namespace

QString recordsFileArgument(const QStringList &args) {
  QCommandLineParser parser;
  const Options options;
  options.addTo(parser);
  // The parse result is not checked; the value is empty when --records is not given, which
  // chooseRecordsTarget takes as the default.
  parser.parse(args);
  return parser.value(options.records);
}

std::optional<int> runCommandLineAction(const QStringList &args, QTextStream &out,
                                        QTextStream &err) {
  // The records' own actions read no input, so they get an empty in-memory stream.
  QTextStream noInput(QByteArray(), QIODevice::ReadOnly);
  return runCommandLineAction(args, MoreActions(), noInput, out, err);
}

std::optional<int> runCommandLineAction(const QStringList &args, const MoreActions &more,
                                        QTextStream &in, QTextStream &out, QTextStream &err) {
  QCommandLineParser parser;
  const Options options;
  options.addTo(parser, more.options);
  const bool parsed = parser.parse(args);
  // Which actions were asked is worked out before the parse result is checked, because a failed
  // parse ends the program only when an action or --help was asked.
  bool moreAsked = false;
  for (const QCommandLineOption &option : more.options) moreAsked |= parser.isSet(option);
  const bool action =
      parser.isSet(options.importClass) || parser.isSet(options.exportCsv) || moreAsked;
  if (!parsed) {
    // Options of Qt's own (-platform ...) belong to the window; only an action is refused.
    if (!action && !parser.isSet(options.help)) return std::nullopt;
    err << parser.errorText() << Qt::endl;
    return 2;
  }
  if (parser.isSet(options.help)) {
    out << parser.helpText();
    out.flush();
    return 0;
  }
  if (!action) return std::nullopt;
  // Only other layers' options were given: their runner decides, and nothing from it means the
  // window opens.
  if (!parser.isSet(options.importClass) && !parser.isSet(options.exportCsv)) {
    if (more.run) {
      if (const std::optional<int> code = more.run(args, in, out, err)) return code;
    }
    return std::nullopt;
  }
  const QString recordsFile = parser.value(options.records);
  if (parser.isSet(options.importClass)) {
    const int code = importClass(recordsFile, parser.value(options.importClass), out, err);
    // With both options, a failed import returns its code and skips the export; otherwise the
    // export's code is the one returned.
    if (code != 0 || !parser.isSet(options.exportCsv)) return code;
  }
  return exportAnswers(recordsFile, parser.value(options.exportCsv), out, err);
}

std::optional<int> runCommandLineAction(int argc, char *argv[], const MoreActions &more) {
  // The core application lives only for this call and is gone when it returns, before runProgram
  // makes its QApplication; the arguments are read back through it.
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("P2_Vantor"));
  QTextStream in(stdin);
  QTextStream out(stdout);
  QTextStream err(stderr);
  return runCommandLineAction(QCoreApplication::arguments(), more, in, out, err);
}

}  // namespace records
