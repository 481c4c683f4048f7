#pragma once

#include "records/SheetTable.h"

// An OpenDocument spreadsheet (.ods, as LibreOffice saves it) read from its zip parts: the first
// table of content.xml, each cell's value as stored (a formula's too). Repeated rows and cells
// are counted, never spelled out, so a sheet of a million empty rows costs nothing.
namespace records {

class ZipArchive;

SheetReading readOds(ZipArchive &zip);

}  // namespace records
