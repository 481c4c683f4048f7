#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "records/ClassList.h"

// A spreadsheet's first sheet as the readers of each format (.xlsx, .ods, .xls) hand it over,
// and the class list read from it: the 姓名 and 座號 columns found by their header cells.
namespace records {

// The rows a reader keeps at most: the list's own and a few above its header (a title, a date).
constexpr int kMaxHeaderRow = 10;
constexpr int kMaxSheetRowsRead = kMaxListRows + kMaxHeaderRow + 1;
// Columns past this are not read: a class list's columns are at the left.
constexpr int kMaxSheetColumns = 256;

// One row with anything in it: its number as the sheet shows it (1 is the first) and its cells'
// texts by column (0 is A). A number stored as a number reads as a person writes it ("17",
// "17.5"); a formula's stored value is taken, never worked out.
struct SheetRow {
  int row = 0;
  QStringList cells;
  QList<int> uncomputed;  // columns holding a formula without a stored value (or with an error)
};

struct SheetReading {
  QList<SheetRow> rows;   // in the sheet's order, at most kMaxSheetRowsRead
  bool moreRows = false;  // the sheet has rows with something in them beyond those
  QString fault;          // what is wrong with the file (no file name); empty when it was read
  bool password = false;  // the fault is a password
};

// "B3" for row 3, column 1.
QString cellAddress(int row, int column);
// A number as a cell shows it: whole numbers without a decimal point.
QString numberText(double value);
// Sets a row's cell, growing the row as needed; columns from kMaxSheetColumns on are dropped.
void setCell(SheetRow &row, int column, const QString &text, bool uncomputed);
bool rowHasContent(const SheetRow &row);

// The class list in a sheet: the header is the first row, among the first kMaxHeaderRow, with a
// cell 姓名 (or name); a 座號 (or seat) cell in it gives the seats. Rows wholly empty are passed
// over. Messages about the file as a whole name it (`fileName`); those about one row name the row
// ("第 3 列") or the cell ("儲存格 B3").
ClassListResult classListFromSheet(const SheetReading &sheet, const QString &fileName);

}  // namespace records
