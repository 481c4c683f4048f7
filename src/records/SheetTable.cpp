/*
 * Helps the spreadsheet readers build rows and turns a finished reading into a class list. While
 * filling SheetRow values, the readers call setCell and numberText, and they use rowHasContent to
 * drop empty rows. classListFromSheet then finds the header row and checks the list's size and its
 * formula cells. It passes the name and seat texts to checkListEntries and returns that result,
 * unless a formula cell has already produced messages.
 */
#include "records/SheetTable.h"

#include <cmath>

#include "records/ClassListCheck.h"

namespace records {

// Column letters are bijective base 26. Column 27 gives c = 28 and the last letter 'B' ((28-1)%26
// = 1); then c = 1 gives 'A', so the result is "AB". Column 25 gives "Z" and column 26 gives "AA".
QString cellAddress(int row, int column) {
  QString letters;
  for (int c = column + 1; c > 0; c = (c - 1) / 26)
    letters.prepend(QLatin1Char(char('A' + (c - 1) % 26)));
  return letters + QString::number(row);
}

// Infinities and NaN read as an empty cell. Whole values smaller than 1e15 in size print as
// integers, so 17.0 gives "17". Other values use 15 significant digits, so 17.5 stays "17.5".
QString numberText(double value) {
  if (!std::isfinite(value)) return {};
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    return QString::number(static_cast<qint64>(value));
  return QString::number(value, 'g', 15);
}

// A formula column is only recorded in `uncomputed`, and its text is ignored. An empty text leaves
// the row alone, so `cells` is only as long as its last non-empty column.
void setCell(SheetRow &row, int column, const QString &text, bool uncomputed) {
  if (column < 0 || column >= kMaxSheetColumns) return;
  if (uncomputed) {
    row.uncomputed.append(column);
    return;
  }
  if (text.isEmpty()) return;
  while (row.cells.size() <= column) row.cells.append(QString());
  row.cells[column] = text;
}

// Cells holding only whitespace do not count. An uncomputed formula does count, so a row that
// holds only such a formula is kept and can be reported.
bool rowHasContent(const SheetRow &row) {
  if (!row.uncomputed.isEmpty()) return true;
  for (const QString &cell : row.cells)
    if (!cell.trimmed().isEmpty()) return true;
  return false;
}

ClassListResult classListFromSheet(const SheetReading &sheet, const QString &fileName) {
  ClassListResult result;
  const QString file = QStringLiteral("「%1」").arg(fileName);
  if (!sheet.fault.isEmpty()) {
    result.errors.append(file + sheet.fault);
    return result;
  }
  if (sheet.rows.isEmpty()) {
    result.errors.append(file + QStringLiteral("是空的：第一張工作表沒有任何資料"));
    return result;
  }

  int header = -1;
  int nameColumn = -1;
  int seatColumn = -1;
  // Only rows numbered up to kMaxHeaderRow are scanned, and the first row with a name header
  // becomes the header. A seat header found in a row without a name header is forgotten, so both
  // headers must sit in the same row.
  for (int r = 0; r < sheet.rows.size() && header < 0; ++r) {
    const SheetRow &row = sheet.rows[r];
    if (row.row > kMaxHeaderRow) break;
    for (int c = 0; c < row.cells.size(); ++c) {
      if (nameColumn < 0 && isNameHeader(row.cells[c])) nameColumn = c;
      if (seatColumn < 0 && isSeatHeader(row.cells[c])) seatColumn = c;
    }
    if (nameColumn >= 0)
      header = r;
    else
      seatColumn = -1;
  }
  if (header < 0) {
    result.errors.append(
        file + QStringLiteral("沒有「姓名」欄：第一張工作表前 %1 列裡要有一格寫著「姓名」")
                   .arg(kMaxHeaderRow));
    return result;
  }
  // These are the rows after the header: 40 rows read with the header at index 2 leave 37 listed
  // rows.
  const qsizetype listed = sheet.rows.size() - header - 1;
  if (sheet.moreRows || listed > kMaxListRows) {
    result.errors.append(
        file + QStringLiteral("的名單超過 %1 列：一班的名單請分開匯入").arg(kMaxListRows));
    return result;
  }

  QList<ListEntry> entries;
  for (qsizetype r = header + 1; r < sheet.rows.size(); ++r) {
    const SheetRow &row = sheet.rows[r];
    bool readable = true;
    // Only the name and seat columns matter, so a formula elsewhere in the row is ignored. Each
    // failing cell gets its own message, and the row is left out of the list.
    for (int column : {nameColumn, seatColumn}) {
      if (column >= 0 && row.uncomputed.contains(column)) {
        result.errors.append(
            QStringLiteral("儲存格 %1 是公式，檔案裡沒有存下它算出的值：請在試算表程式打開、"
                           "存檔後再匯入，或把公式改成值")
                .arg(cellAddress(row.row, column)));
        readable = false;
      }
    }
    if (!readable) continue;
    // value() gives an empty text for a column past the row's end, so a row without a name still
    // becomes an entry.
    entries.append({row.row, row.cells.value(nameColumn),
                    seatColumn >= 0 ? row.cells.value(seatColumn) : QString()});
  }
  // An empty list is reported only when no formula message exists. When the only rows were formula
  // rows, their messages stand instead.
  if (entries.isEmpty() && result.errors.isEmpty()) {
    result.errors.append(file + QStringLiteral("只有標題列，名單裡沒有名字"));
    return result;
  }
  // The entries are checked even when formula messages exist, so every problem is reported at
  // once. In that case the result carries only messages, with the formula messages first.
  ClassListResult checked = checkListEntries(entries, RowWord::Row);
  if (!result.errors.isEmpty()) {
    result.errors.append(checked.errors);
    return result;
  }
  return checked;
}

}  // namespace records
