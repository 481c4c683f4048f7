#pragma once

#include <QString>
#include <optional>

namespace records {

class Store;

// Writes every kept answer to `path` as CSV (UTF-8 with a byte-order mark, one row an answer).
// The rows go to a temporary file beside `path`, which replaces `path` only when complete: a
// failed export leaves no half-written file and an older export untouched. Returns the number of
// rows, or nothing with `error` set.
std::optional<qint64> exportCsv(Store &store, const QString &path, QString *error);

}  // namespace records
