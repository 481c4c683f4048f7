#include "records/RecordsTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "records/Store.h"

namespace records {

RecordsTarget RecordsTarget::file(const QString &path) {
  RecordsTarget target;
  target.sqlitePath = path;
  return target;
}

RecordsTarget RecordsTarget::localFile() const {
  return file(kind == Kind::Server ? outboxPath : sqlitePath);
}

RecordsTarget chooseRecordsTarget(const QString &recordsFile) {
  if (!recordsFile.isEmpty()) return RecordsTarget::file(recordsFile);
  RecordsTarget target;
  const QDir config(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
  const QString serverSettings = config.filePath(QStringLiteral("records-server.ini"));
  if (QFileInfo::exists(serverSettings)) {
    target.kind = RecordsTarget::Kind::Server;
    target.serverSettingsPath = serverSettings;
    target.outboxPath = config.filePath(QStringLiteral("outbox.sqlite"));
    return target;
  }
  target.sqlitePath = defaultRecordsPath();
  return target;
}

}  // namespace records
