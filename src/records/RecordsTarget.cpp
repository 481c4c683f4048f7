/*
 * Decides where answers are kept, checking in order the command-line file, the user's server
 * settings, the machine's server settings and the default records file.
 */
#include "records/RecordsTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "records/Store.h"

namespace records {
namespace {

const QString kSettingsName = QStringLiteral("records-server.ini");

QString userConfigFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

}  // namespace

RecordsTarget RecordsTarget::file(const QString &path) {
  RecordsTarget target;
  target.sqlitePath = path;
  return target;
}

RecordsTarget RecordsTarget::localFile() const {
  // A server target writes first to its outbox, so its local file is the outbox path.
  return file(kind == Kind::Server ? outboxPath : sqlitePath);
}

QString userServerSettingsPath() {
  return QDir(userConfigFolder()).filePath(kSettingsName);
}

QString machineServerSettingsPath() {
  // The generic configuration folders: the user's own first, then the machine's (ProgramData on
  // Windows; $XDG_CONFIG_DIRS on Linux). Qt adds the program's own folder after them on Windows,
  // which is not the machine's.
  const QStringList folders =
      QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
  // With fewer than two generic folders there is no machine entry, and the empty path makes
  // chooseRecordsTarget skip that step.
  if (folders.size() < 2) return QString();
  return QDir(folders.at(1)).filePath(QStringLiteral("P2_Vantor/") + kSettingsName);
}

RecordsTarget chooseRecordsTarget(const QString &recordsFile) {
  if (!recordsFile.isEmpty()) return RecordsTarget::file(recordsFile);
  RecordsTarget target;
  // The outbox path is set before any choice, so every target returned below carries it, whatever
  // kind it ends as.
  target.outboxPath = QDir(userConfigFolder()).filePath(QStringLiteral("outbox.sqlite"));
  const QString own = userServerSettingsPath();
  // The user's own file is chosen on existence alone; only the machine-wide file is read and
  // checked first.
  if (QFileInfo::exists(own)) {
    target.kind = RecordsTarget::Kind::Server;
    target.serverSettingsPath = own;
    return target;
  }
  const QString machine = machineServerSettingsPath();
  if (!machine.isEmpty() && QFileInfo::exists(machine)) {
    StoreStatus status;
    readServerSettings(machine, &status, SettingsScope::Machine);
    if (status.state == StoreState::Ready) {
      target.kind = RecordsTarget::Kind::Server;
      target.serverSettingsPath = machine;
      target.settingsScope = SettingsScope::Machine;
      return target;
    }
    target.notice = status.message + QStringLiteral(" 這台電腦沒有使用它：答案存在這台電腦裡。");
  }
  target.sqlitePath = defaultRecordsPath();
  return target;
}

}  // namespace records
