#pragma once

#include <QString>

#include "records/SheetTable.h"

// An old Excel workbook (.xls, Excel 97 to 2003) read with FreeXL: the first sheet's cells as
// stored, a formula's stored number included. FreeXL reads the cells alone, never a macro.
namespace records {

SheetReading readXls(const QString &path);

}  // namespace records
