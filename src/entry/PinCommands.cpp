/*
 * Carries out the teacher's PIN commands without a window. runPinCommand looks for its two options
 * among the raw arguments and reads and checks a new PIN before opening any records. It then opens
 * the store through openForPin and writes either the PIN's hash or an empty hash, each followed by
 * a cleared lock. openForPin refuses an SQLite file the caller cannot write, and a store that
 * opens but cannot be written. Exit codes are 0 on success, 1 on failure and 2 when both options
 * are given.
 */
#include "entry/PinCommands.h"

#include <QDir>
#include <QFileInfo>

#include "entry/CommandLine.h"
#include "records/Pin.h"
#include "records/PinLock.h"
#include "records/RecordsTarget.h"
#include "records/Store.h"

namespace teacher {
namespace {

const QString setOption = QStringLiteral("set-teacher-pin");
const QString resetOption = QStringLiteral("reset-teacher-pin");

// Matches only the exact spelling --option after the program name; a single-dash or --option=value
// form is not recognised.
bool asks(const QStringList &args, const QString &option) {
  return args.mid(1).contains(QStringLiteral("--") + option);
}

// The records the command changes. An SQLite file must be writable by whoever runs it: the
// right to change the PIN is the right to write the records.
std::optional<int> openForPin(const QStringList &args, bool mustExist, records::Store &store,
                              QTextStream &err) {
  // The target comes from --records as the records' command line reads it, so both choose the same
  // file.
  const records::RecordsTarget target =
      records::chooseRecordsTarget(records::recordsFileArgument(args));
  if (target.kind == records::RecordsTarget::Kind::Sqlite) {
    const QFileInfo file(target.sqlitePath);
    // Checked before opening, so that a file the user may not write gets a message about that
    // right rather than the store's status.
    if (file.exists() && !file.isWritable()) {
      err << QStringLiteral("不能寫入紀錄檔 %1：只有能寫入紀錄檔的人才能設定或清除老師的 PIN。")
                 .arg(QDir::toNativeSeparators(target.sqlitePath))
          << Qt::endl;
      return 1;
    }
  }
  const records::StoreStatus status =
      store.open(target, mustExist ? records::IfMissing::Refuse : records::IfMissing::Create);
  // Only a reset passes mustExist, so only a reset can find the records missing; a set creates
  // them.
  if (status.state == records::StoreState::Missing) {
    err << QStringLiteral("找不到紀錄檔 %1，沒有改變任何東西。")
               .arg(QDir::toNativeSeparators(target.sqlitePath))
        << Qt::endl;
    return 1;
  }
  if (!status.canWrite()) {
    err << (status.message.isEmpty() ? QStringLiteral("打不開紀錄。") : status.message)
        << QStringLiteral(" 老師的 PIN 沒有改變。") << Qt::endl;
    return 1;
  }
  return std::nullopt;
}

// Zeroes the failure count and the lock's end, stopping at the first write that fails, so that
// earlier wrong attempts no longer lock the teacher out after a set or a reset.
bool clearLock(records::Store &store) {
  const QStringList keys{PinLock::failuresKey, PinLock::lockedUntilKey};
  for (const QString &key : keys)
    if (!store.setSetting(key, QStringLiteral("0"))) return false;
  return true;
}

}  // namespace

QList<QCommandLineOption> pinCommandOptions() {
  return {
      QCommandLineOption(setOption, QStringLiteral("從標準輸入讀一行新的老師 PIN（4 到 8 個數字），"
                                                   "只保存它的雜湊，然後結束。需要能寫入紀錄檔。")),
      QCommandLineOption(resetOption,
                         QStringLiteral("忘了老師的 PIN 時用：清除 PIN 和鎖定，下次打開老師的"
                                        "畫面時再設定新的 PIN，然後結束。需要能寫入紀錄檔。")),
  };
}

std::optional<int> runPinCommand(const QStringList &args, QTextStream &in, QTextStream &out,
                                 QTextStream &err) {
  const bool set = asks(args, setOption);
  const bool reset = asks(args, resetOption);
  if (!set && !reset) return std::nullopt;
  if (set && reset) {
    err << QStringLiteral("--set-teacher-pin 和 --reset-teacher-pin 一次只能用一個。") << Qt::endl;
    return 2;
  }

  QString typed;
  if (set) {
    // Read before opening anything: a PIN that is no PIN changes nothing.
    typed = in.readLine().trimmed();
    // An empty problem text means the PIN is acceptable.
    const QString problem = pinProblem(typed);
    if (!problem.isEmpty()) {
      err << problem << QStringLiteral(" 老師的 PIN 沒有改變。") << Qt::endl;
      return 1;
    }
  }

  records::Store store;
  // A reset opens with IfMissing::Refuse and a set with IfMissing::Create; any refusal's exit code
  // is returned as it is.
  if (const std::optional<int> failed = openForPin(args, reset, store, err)) return failed;

  if (set) {
    const QString hash = hashPin(typed);
    // An empty hash counts as a failure before anything is written, and the lock is cleared only
    // after the hash is saved.
    if (hash.isEmpty() || !store.setSetting(pinHashKey, hash) || !clearLock(store)) {
      err << QStringLiteral("老師的 PIN 沒有保存：%1").arg(store.lastError()) << Qt::endl;
      return 1;
    }
    out << QStringLiteral("已設定老師的 PIN（紀錄裡只保存它的雜湊）。") << Qt::endl;
    return 0;
  }
  // A reset writes an empty hash rather than removing the setting, then clears the lock.
  if (!store.setSetting(pinHashKey, QStringLiteral("")) || !clearLock(store)) {
    err << QStringLiteral("老師的 PIN 沒有清除：%1").arg(store.lastError()) << Qt::endl;
    return 1;
  }
  out << QStringLiteral("已清除老師的 PIN：下次打開老師的畫面時，請設定新的 PIN。") << Qt::endl;
  return 0;
}

}  // namespace teacher
