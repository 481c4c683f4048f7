#include "entry/SqlDriverPreload.h"

#include <QFileInfo>
#include <QtGlobal>

#include "records/RecordsTarget.h"
#include "records/Store.h"

SqlDriverPreload::SqlDriverPreload(const records::RecordsTarget &target) {
  // The drivers the store opens each kind of records with. Records that do not exist are not
  // opened (nor made) at start.
  const bool server = target.kind == records::RecordsTarget::Kind::Server;
  if (!server && !QFileInfo::exists(target.sqlitePath)) return;
  const QString driver = server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
#ifdef Q_OS_WIN
  // On Windows the driver is loaded here, on the main thread, before any thread of the records
  // opens them: under Wine a thread that loads libpq (and with it Windows' security packages)
  // now and then faults in Qt's per-thread clean-up when it ends.
  records::loadDriver(driver);
#else
  loading_ = std::thread([driver] { records::loadDriver(driver); });
#endif
}

SqlDriverPreload::~SqlDriverPreload() {
  if (loading_.joinable()) loading_.join();
}
