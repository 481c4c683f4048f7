#include "records/Export.h"

#include <QSaveFile>

#include "records/CsvFormat.h"
#include "records/Store.h"

namespace records {

std::optional<qint64> exportCsv(Store &store, const QString &path, QString *error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    *error = file.errorString();
    return std::nullopt;
  }
  qint64 rows = 0;
  bool written = file.write(csvHeader()) >= 0;
  const bool read = written && store.forEachAnswer([&](const AnswerRecord &record) {
    written = file.write(csvRow(record)) >= 0;
    rows += written ? 1 : 0;
    return written;
  });
  if (!read || !written) {
    *error = !written ? file.errorString() : store.lastError();
    file.cancelWriting();
    return std::nullopt;
  }
  if (!file.commit()) {
    *error = file.errorString();
    return std::nullopt;
  }
  return rows;
}

}  // namespace records
