#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// A class list as a school's roster exports it, read into pupils' names. Pure: no file, no
// database; the caller reads the bytes and stores the names.
namespace records {

// The longest name, counted in characters as a person counts them (a character beyond the Basic
// Multilingual Plane such as 𠮷 is one).
constexpr int kMaxNameLength = 20;
// Seat numbers a class has; a list of more pupils than this is no class list.
constexpr int kMaxSeat = 99;
constexpr int kMaxListRows = 200;

// A pupil as the list names them: the name, and the seat number where the list gives one.
struct ListedPupil {
  QString name;
  std::optional<int> seat;
  bool operator==(const ListedPupil &other) const {
    return name == other.name && seat == other.seat;
  }
};

// What a class list gave: either its pupils, in the file's order, and no errors; or one message
// for every fault found (in Traditional Chinese, each naming its line where it has one) and no
// pupils at all, so that nothing of a faulty file is imported half-way. `names` holds the same
// names as `pupils`, for callers that keep names alone.
struct ClassListResult {
  QList<ListedPupil> pupils;
  QStringList names;
  QStringList errors;
  bool ok() const { return errors.isEmpty(); }
};

// Reads a class list.
// - Encoding: UTF-8 with or without a byte-order mark; else UTF-16 with a byte-order mark (Excel's
//   "Unicode text"); else Big5 (Excel on a Traditional Chinese Windows). Text that is none of
//   these is refused.
// - Layout: when the first row, read as CSV, has a cell 姓名 or name (any case), it is a header
//   and the names are that column of the following rows (RFC 4180 quoting). A first row with
//   several cells and no such column is refused. A column 座號 (or seat, any case) beside it gives
//   the seat numbers. Otherwise the file has one name a line (a line wholly in quotes is
//   unquoted), and a number before the name ("17 王小明") is its seat.
// - CRLF, LF or CR line ends. Blank lines at the end are ignored (also rows of empty cells, as
//   spreadsheets write them); a blank line in the middle is an empty name.
// - Each name is trimmed and must have 1 to kMaxNameLength characters, hold no control
//   character and no private-use character (a school's self-made character, which no font
//   here shows), and not repeat an earlier name (compared in Unicode composed form). Names are
//   kept exactly as written otherwise.
// - A seat number is a whole number 1 to kMaxSeat (half- or full-width digits), used once in the
//   list; a pupil without one keeps their place in the list. At most kMaxListRows pupils.
ClassListResult parseClassList(const QByteArray &bytes);

}  // namespace records
