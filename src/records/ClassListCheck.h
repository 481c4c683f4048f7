#pragma once

#include <QList>
#include <QString>

#include "records/ClassList.h"

// The checks every class list passes, whatever file it came in: names, seat numbers, repeats and
// the list's length. The readers of each format hand over what they found in their rows.
namespace records {

// How a message names a place in the file: a line of a text file ("第 3 行") or a row of a
// spreadsheet ("第 3 列").
enum class RowWord { Line, Row };

// One pupil's row as the file has it, before it is checked.
struct ListEntry {
  int line = 0;
  QString name;
  QString seat;         // as written; empty when the row gives none
  bool present = true;  // false when the row lacks the name column
};

QString placeError(int line, RowWord word, const QString &message);

// The header cells of the name column (姓名, or name in any case) and of the seats (座號, or seat).
bool isNameHeader(const QString &cell);
bool isSeatHeader(const QString &cell);

// The seat a cell or a leading number gives: a whole number 1 to kMaxSeat, in half- or
// full-width digits. Nothing when it is not one.
std::optional<int> readSeat(const QString &written);

// Checks every entry and gives either all the pupils, in the entries' order, or a message for
// each fault and no pupils.
ClassListResult checkListEntries(const QList<ListEntry> &entries, RowWord word);

}  // namespace records
