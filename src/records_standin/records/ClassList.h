#pragma once

#include <QByteArray>
#include <QStringList>

namespace records {

// The names of a class list in file order, or the errors (each naming its line) and no names.
struct ClassListResult {
  QStringList names;
  QStringList errors;
};

ClassListResult parseClassList(const QByteArray &bytes);

}  // namespace records
