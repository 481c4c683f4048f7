#include "entry/SqlDriverPreload.h"

#include <QFileInfo>

#include "records/RecordsTarget.h"
#include "records/Store.h"

SqlDriverPreload::SqlDriverPreload(const records::RecordsTarget &target) {
  // The drivers the store opens each kind of records with. Records that do not exist are not
  // opened (nor made) at start.
  const bool server = target.kind == records::RecordsTarget::Kind::Server;
  if (!server && !QFileInfo::exists(target.sqlitePath)) return;
  const QString driver = server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
  loading_ = std::thread([driver] { records::loadDriver(driver); });
}

SqlDriverPreload::~SqlDriverPreload() {
  if (loading_.joinable()) loading_.join();
}
