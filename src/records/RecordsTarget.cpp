#include "records/RecordsTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "records/Store.h"

namespace records {

RecordsTarget chooseRecordsTarget(const QString &recordsFile) {
  RecordsTarget target;
  if (!recordsFile.isEmpty()) {
    target.sqlitePath = recordsFile;
    return target;
  }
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
