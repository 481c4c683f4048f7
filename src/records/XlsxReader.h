#pragma once

#include "records/SheetTable.h"

// An Excel workbook (.xlsx, .xlsm) read from its zip parts: the first sheet, its cells' shared
// strings, inline strings and numbers, and a formula's value as Excel stored it. Nothing in the
// workbook is run: macros are never read, formulas never worked out.
namespace records {

class ZipArchive;

SheetReading readXlsx(ZipArchive &zip);

}  // namespace records
