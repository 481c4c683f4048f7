/*
 * Reads the first worksheet of a .xls workbook through FreeXL into a SheetReading. The workbook is
 * opened, checked for a password, counted for sheets and measured before any cell is read. Each
 * cell is then turned into text, and only rows with content are kept. Every failure returns a
 * reading that carries only a fault sentence, plus the password flag for a protected workbook, and
 * the Workbook guard closes the handle on every return.
 */
#include "records/XlsReader.h"

#include <freexl.h>

#include <QFile>
#include <algorithm>

namespace records {

namespace {

// Closes the workbook however the reading ends; FreeXL wants a close even after a failed open.
struct Workbook {
  // Stays null unless freexl_open sets it, so the destructor closes only a handle that was handed
  // out.
  const void *handle = nullptr;
  ~Workbook() {
    if (handle) freexl_close(handle);
  }
};

QString damaged(int code) {
  return QStringLiteral("壞了，讀不出來（FreeXL 錯誤 %1）：請在 Excel 打開、另存新檔後再匯入")
      .arg(code);
}

// Integers become decimal digits and doubles go through numberText. Text, date, datetime and time
// cells use the UTF-8 text FreeXL supplies, and a null text gives an empty string. Any other type
// gives an empty string.
QString cellText(const FreeXL_CellValue &value) {
  switch (value.type) {
    case FREEXL_CELL_INT:
      return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return numberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
    default:
      return {};
  }
}

}  // namespace

SheetReading readXls(const QString &path) {
  SheetReading reading;
  Workbook book;
  const int opened = freexl_open(QFile::encodeName(path).constData(), &book.handle);
  unsigned int password = 0;
  // Only a workbook that opened is asked about a password, so a protected file gets the password
  // sentence and not the save-as advice.
  if (opened == FREEXL_OK &&
      freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
      password == FREEXL_BIFF_OBFUSCATED) {
    reading.password = true;
    reading.fault = QStringLiteral("有密碼保護：請在 Excel 移除密碼後再匯入");
    return reading;
  }
  if (opened != FREEXL_OK) {
    reading.fault = damaged(opened);
    return reading;
  }
  unsigned int sheets = 0;
  // A failed count and a zero count both end as an empty workbook.
  if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
    reading.fault = QStringLiteral("是空的：活頁簿裡沒有工作表");
    return reading;
  }
  unsigned int rows = 0;
  unsigned short columns = 0;
  // Only the first sheet (index 0) is read. A failure to select it or to measure it counts as
  // damage.
  int status = freexl_select_active_worksheet(book.handle, 0);
  if (status == FREEXL_OK) status = freexl_worksheet_dimensions(book.handle, &rows, &columns);
  if (status != FREEXL_OK) {
    reading.fault = damaged(status);
    return reading;
  }
  // Columns past kMaxSheetColumns are never read, so a wide sheet is cut off there and does not
  // fail.
  const int readColumns = std::min<int>(columns, kMaxSheetColumns);
  for (unsigned int r = 0; r < rows; ++r) {
    SheetRow row;
    // FreeXL's row 0 becomes row 1, matching the numbering the sheet shows.
    row.row = int(r) + 1;
    for (int c = 0; c < readColumns; ++c) {
      FreeXL_CellValue value{};
      status = freexl_get_cell_value(book.handle, r, static_cast<unsigned short>(c), &value);
      if (status != FREEXL_OK) {
        // One unreadable cell discards the rows already read, so the result is all or nothing.
        reading.rows.clear();
        reading.fault = damaged(status);
        return reading;
      }
      setCell(row, c, cellText(value), false);
    }
    // Blank rows are dropped before the limit check and never count towards it.
    if (!rowHasContent(row)) continue;
    // The check runs only when another row with content turns up. A sheet of exactly
    // kMaxSheetRowsRead content rows followed by blank rows therefore leaves moreRows false.
    if (reading.rows.size() == kMaxSheetRowsRead) {
      reading.moreRows = true;
      return reading;
    }
    reading.rows.append(row);
  }
  return reading;
}

}  // namespace records
