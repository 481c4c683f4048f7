#include "records/ServerSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace records {

ServerSettings readServerSettings(const QString &path, StoreStatus *status) {
  *status = {};
  const QFileInfo info(path);
  auto refuse = [&](const QString &message) {
    *status = {StoreState::BadSettings, message, path};
    return ServerSettings{};
  };
  if (!info.exists() || !info.isReadable())
    return refuse(QStringLiteral("讀不到資料庫設定檔 %1。").arg(path));
#ifndef _WIN32
  // Windows keeps who may read a file in its access list, which Qt's permission bits do not show
  // (they report every file as readable by all); there the file lives in the user's own profile.
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
  if (info.permissions() & others)
    return refuse(QStringLiteral("資料庫設定檔 %1 別人也能讀取，裡面有密碼；請改成只有擁有者能讀"
                                 "（chmod 600）。")
                      .arg(path));
#endif
  QSettings ini(path, QSettings::IniFormat);
  ServerSettings settings;
  settings.host = ini.value(QStringLiteral("host"), settings.host).toString();
  settings.port = ini.value(QStringLiteral("port"), settings.port).toInt();
  settings.database = ini.value(QStringLiteral("database")).toString();
  settings.user = ini.value(QStringLiteral("user")).toString();
  settings.password = ini.value(QStringLiteral("password")).toString();
  if (ini.status() != QSettings::NoError || settings.database.isEmpty() || settings.port <= 0)
    return refuse(
        QStringLiteral("資料庫設定檔 %1 不完整：要有 host、port、database、user。").arg(path));
  return settings;
}

}  // namespace records
