/*
 * Reads and writes the INI file that names the room's PostgreSQL server. readServerSettings
 * refuses a file that others may change (machine scope) or read (user scope, outside Windows). It
 * also requires host, port, database and user, and opens a sealed password with this machine's
 * secret. writeServerSettings first checks values with serverSettingsProblem, writes every text
 * quoted, and seals the password for machine scope. It then replaces the file in one step,
 * owner-only or readable by all.
 */
#include "records/ServerSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include "records/MachineSecret.h"
#include "records/SettingsFileAccess.h"

namespace records {
namespace {

// The keys are shared by reading and writing, so both agree; password_sealed, when present,
// overrides password on reading.
const QString kHost = QStringLiteral("host");
const QString kPort = QStringLiteral("port");
const QString kDatabase = QStringLiteral("database");
const QString kUser = QStringLiteral("user");
const QString kTeacherUser = QStringLiteral("teacher_user");
const QString kPassword = QStringLiteral("password");
const QString kSealedPassword = QStringLiteral("password_sealed");

bool hasControlCharacters(const QString &text) {
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control) return true;
  return false;
}

// One value as QSettings reads it back: always quoted, with the quote and the backslash escaped
// (unquoted, a comma would make a list and a semicolon a comment).
QString iniValue(const QString &value) {
  QString escaped = value;
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

}  // namespace

// Reset first, so a successful read leaves an empty status.
ServerSettings readServerSettings(const QString &path, StoreStatus *status, SettingsScope scope) {
  *status = {};
  const QFileInfo info(path);
  const QString shown = QDir::toNativeSeparators(path);
  // Each refusal records BadSettings with its message and the path, and hands back default
  // settings.
  auto refuse = [&](const QString &message) {
    *status = {StoreState::BadSettings, message, path};
    return ServerSettings{};
  };
  if (!info.exists() || !info.isReadable())
    return refuse(QStringLiteral("讀不到資料庫設定檔 %1。").arg(shown));
  if (scope == SettingsScope::Machine) {
    const QString changeable = othersMayChange(path);
    if (!changeable.isEmpty()) return refuse(changeable);
  }
#ifndef _WIN32
  // Windows keeps who may read a file in its access list, which Qt's permission bits do not show
  // (they report every file as readable by all); there the file lives in the user's own profile.
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
  if (scope == SettingsScope::User && (info.permissions() & others))
    return refuse(QStringLiteral("資料庫設定檔 %1 別人也能讀取，裡面有密碼；請改成只有擁有者能讀"
                                 "（chmod 600）。")
                      .arg(shown));
#endif
  QSettings ini(path, QSettings::IniFormat);
  ServerSettings settings;
  settings.host = ini.value(kHost, settings.host).toString();
  bool portIsNumber = false;
  // Read as text and converted, so a port such as "abc" clears portIsNumber and is refused rather
  // than taken as 0.
  settings.port = ini.value(kPort, settings.port).toString().toInt(&portIsNumber);
  settings.database = ini.value(kDatabase).toString();
  settings.user = ini.value(kUser).toString();
  settings.teacherUser = ini.value(kTeacherUser).toString();
  settings.password = ini.value(kPassword).toString();
  if (ini.status() != QSettings::NoError || settings.database.isEmpty() ||
      settings.user.isEmpty() || !portIsNumber || settings.port <= 0 || settings.port > 65535)
    return refuse(
        QStringLiteral("資料庫設定檔 %1 不完整或損壞了：要有 host、port、database、user。")
            .arg(shown));
  const QString sealed = ini.value(kSealedPassword).toString();
  // A sealed password replaces any plain one; unsealing fails for a file sealed on another
  // machine.
  if (!sealed.isEmpty()) {
    const std::optional<QString> opened = unsealOnThisMachine(sealed);
    if (!opened)
      return refuse(QStringLiteral("資料庫設定檔 %1 裡的密碼在這台電腦上無法解開（是從別台電腦複製"
                                   "來的嗎？）；請重新設定密碼（P2_Vantor "
                                   "--set-room-server-password）。")
                        .arg(shown));
    settings.password = *opened;
  }
  return settings;
}

QString serverSettingsProblem(const ServerSettings &s) {
  if (s.host.trimmed().isEmpty()) return QStringLiteral("沒有伺服器的位址（host）。");
  if (s.database.isEmpty()) return QStringLiteral("沒有資料庫的名稱（database）。");
  if (s.user.isEmpty()) return QStringLiteral("沒有資料庫的使用者（user）。");
  if (s.port <= 0 || s.port > 65535) return QStringLiteral("連接埠（port）要在 1 到 65535 之間。");
  // A newline here would end the written line early and start a new key; the empty teacher user
  // and password pass.
  for (const QString &value : {s.host, s.database, s.user, s.teacherUser, s.password}) {
    if (hasControlCharacters(value)) return QStringLiteral("設定裡不能有換行或其他控制字元。");
  }
  return QString();
}

QString writeServerSettings(const QString &path, const ServerSettings &s, SettingsScope scope) {
  const QString problem = serverSettingsProblem(s);
  if (!problem.isEmpty()) return problem;
  const QString shown = QDir::toNativeSeparators(path);
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) return QStringLiteral("無法建立資料夾 %1。").arg(folder);
  if (scope == SettingsScope::Machine) {
    // The folder is restricted before any file is written in it; its error text stops the write.
    const QString trouble = restrictToAdministrators(folder);
    if (!trouble.isEmpty()) return trouble;
  }

  QString text;
  auto line = [&text](const QString &key, const QString &value) {
    text += key + QStringLiteral("=") + value + QLatin1Char('\n');
  };
  line(kHost, iniValue(s.host));
  line(kPort, QString::number(s.port));
  line(kDatabase, iniValue(s.database));
  line(kUser, iniValue(s.user));
  // An empty teacher user is left out, and reading it back then gives an empty text again.
  if (!s.teacherUser.isEmpty()) line(kTeacherUser, iniValue(s.teacherUser));
  if (!s.password.isEmpty()) {
    // The user's own file keeps the password as typed; the machine-wide file keeps only the sealed
    // form.
    if (scope == SettingsScope::User) {
      line(kPassword, iniValue(s.password));
    } else {
      const std::optional<QString> sealed = sealForThisMachine(s.password);
      if (!sealed) return QStringLiteral("這個系統無法把密碼封存在全機的設定檔裡。");
      line(kSealedPassword, iniValue(*sealed));
    }
  }

  // A temporary file of the owner alone, renamed over the old one: never half written, and the
  // password never readable by others on the way.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("無法寫入 %1：%2").arg(shown, file.errorString());
  file.write(text.toUtf8());
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // The user's file is owner-only; the machine-wide file is also readable by group and others,
  // whose copy holds only the sealed password.
  file.setPermissions(scope == SettingsScope::User
                          ? ownerOnly
                          : ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  if (!file.commit()) return QStringLiteral("無法寫入 %1：%2").arg(shown, file.errorString());
  // In machine scope the committed file is restricted as well, and that step's error text is the
  // result.
  return scope == SettingsScope::Machine ? restrictToAdministrators(path) : QString();
}

}  // namespace records
