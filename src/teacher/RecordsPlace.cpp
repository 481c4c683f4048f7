/*
 * Turns the records target into one sentence for the teacher. It names either the local records
 * file, or the server's host, port and database together with the outbox path.
 */
#include "teacher/RecordsPlace.h"

#include <QDir>

#include "records/ServerSettings.h"

namespace teacher {

QString recordsPlace(const records::RecordsTarget &target) {
  if (target.kind == records::RecordsTarget::Kind::Sqlite)
    return QStringLiteral("答案存在這台電腦：%1。")
        .arg(QDir::toNativeSeparators(target.sqlitePath));
  records::StoreStatus status;
  const records::ServerSettings server =
      records::readServerSettings(target.serverSettingsPath, &status, target.settingsScope);
  // When the server settings can't be read as Ready, the sentence names the settings file instead
  // of host, port and database, so the teacher still learns where to look.
  const QString where = status.state == records::StoreState::Ready
                            ? QStringLiteral("%1:%2 的資料庫 %3")
                                  .arg(server.host)
                                  .arg(server.port)
                                  .arg(server.database)
                            : QDir::toNativeSeparators(target.serverSettingsPath);
  return QStringLiteral("答案存在教室的伺服器（%1）；還沒送到伺服器的答案先放在每台學生電腦的 %2。")
      .arg(where, QDir::toNativeSeparators(target.outboxPath));
}

}  // namespace teacher
