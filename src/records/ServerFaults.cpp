#include "records/ServerFaults.h"

#include <QStringList>

namespace records {

ServerFault connectionFault(const QString &driverText) {
  // The server refuses a login with FATAL messages of its own; libpq adds "no password supplied"
  // when it has none to give. The Chinese are the server's zh_CN catalogue (it has no zh_TW one).
  static const QStringList refused{
      QStringLiteral("password authentication failed"),
      QStringLiteral("no password supplied"),
      QStringLiteral("does not exist"),  // role "x" / database "x" does not exist
      QStringLiteral("permission denied for database"),
      QStringLiteral("CONNECT privilege"),
      QStringLiteral("no pg_hba.conf entry"),
      QStringLiteral("is not permitted to log in"),
      QStringLiteral("SCRAM"),
      QStringLiteral("认证失败"),
      QStringLiteral("不存在"),
      QStringLiteral("权限不够"),
      QStringLiteral("pg_hba.conf 记录"),
  };
  for (const QString &sign : refused)
    if (driverText.contains(sign, Qt::CaseInsensitive)) return ServerFault::LoginRefused;
  return ServerFault::Unreachable;
}

bool lacksRights(const QSqlError &error) {
  return error.nativeErrorCode() == QLatin1String("42501");
}

}  // namespace records
