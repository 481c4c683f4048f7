#pragma once

#include <QString>

#include "records/ClassList.h"

// A class list file as a school has it: a CSV or text file (parseClassList), an Excel workbook
// (.xlsx, .xlsm), an OpenDocument spreadsheet (.ods) or an old Excel workbook (.xls). The kind
// is told by the file's content, the name's extension only saying what the file should have
// been. Nothing in a workbook is run.
namespace records {

constexpr qint64 kMaxListFileBytes = 5 * 1024 * 1024;

// Reads the file at `path`. A file that cannot be read, is larger than kMaxListFileBytes, is
// protected by a password, damaged or empty, or has no 姓名 column, gives one message naming
// the file and what is wrong; faulty rows give a message each, as parseClassList does. Either
// way no pupil at all.
ClassListResult readClassListFile(const QString &path);

// What a file dialog offers for a class list ("班級名單 (*.xlsx *.xls *.ods *.csv *.txt)").
QString classListFileFilter();

}  // namespace records
