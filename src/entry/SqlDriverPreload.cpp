#include "entry/SqlDriverPreload.h"

#include <QFileInfo>
#include <QSqlDatabase>

#include "records/RecordsTarget.h"

SqlDriverPreload::SqlDriverPreload(const records::RecordsTarget &target) {
  // The drivers the store opens each kind of records with. Records that do not exist are not
  // opened (nor made) at start.
  const bool server = target.kind == records::RecordsTarget::Kind::Server;
  if (!server && !QFileInfo::exists(target.sqlitePath)) return;
  const QString driver = server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
  loading_ = std::thread([driver] {
    if (!QSqlDatabase::isDriverAvailable(driver)) return;  // the store says so itself
    const QString connection = QStringLiteral("vantor-driver-preload");
    QSqlDatabase::addDatabase(driver, connection);
    QSqlDatabase::removeDatabase(connection);
  });
}

SqlDriverPreload::~SqlDriverPreload() {
  if (loading_.joinable()) loading_.join();
}
