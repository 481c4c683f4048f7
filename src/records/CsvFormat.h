#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "records/AnswerRecord.h"

// The comma-separated text of the records: the export a teacher opens in a spreadsheet (UTF-8
// with a byte-order mark, so that Excel on Windows reads the Chinese; CRLF line ends; RFC 4180
// quoting), and the reader of the same quoting for class lists.
namespace records {

// The byte-order mark and the header row, ended by CRLF.
QByteArray csvHeader();

// One answer as one row, ended by CRLF. Its cells, in the header's order:
//   姓名      the pupil's name
//   時間      local date and time with its offset, e.g. 2026-12-17T09:15:02+08:00 (empty if
//             unknown)
//   練習      the practice's name: 讀鐘, 撥鐘, 一天的時間, 24小時制, 經過多久 or 再過多久
//   程度      the level's name
//   題目      the question as kept with the answer ("下午 3:40", "15:40", "3:00→7:00"), else
//             the time asked as H:MM, e.g. 3:05
//   回答      the answer as kept with it ("下午 3:40", "4:00"), else hour and minute as typed,
//             joined by a colon ("3:5", "15:40"); an empty box stays empty on its side ("3:" or
//             ":40"), and both empty give an empty cell
//   時針/分針 對 or 錯: the hours box's and minutes box's marks where the practice has boxes
//   秒數      seconds with one decimal
//   提示      empty, 時, 分 or 時分
//   撥過指針  是, or empty
//   錯誤      the kind of mistake, or empty
//   時段      對 or 錯: the part of the day's mark; empty where the practice asks for none
//   輪次      the round of today's practice the answer was given in (RoundId.h), or empty
//   座號      the pupil's seat number, or empty
// Text cells (name, level, question, answer, mistake) that a spreadsheet would run as a formula
// get a leading apostrophe so that they show as text.
QByteArray csvRow(const AnswerRecord &answer, std::optional<int> seat = std::nullopt);

// One cell: quoted when it holds a comma, a quote, CR or LF, with its quotes doubled.
QString csvField(const QString &text);

// A text cell with the formula guard: one starting with =, +, -, @, a tab or CR is prefixed
// with an apostrophe. Anything else is returned unchanged.
QString guardedText(const QString &text);

// The date and time of an answer as written in the export.
QString csvTimestamp(const QDateTime &when);

// One record of comma-separated text: its fields and the line (1-based) where it starts.
struct CsvRecord {
  int line = 0;
  QStringList fields;
};

// The records of comma-separated text with RFC 4180 quoting, CRLF or LF line ends. A quoted
// field may hold commas, doubled quotes and line breaks. Every line gives a record, a blank
// one a record of one empty field; the blank lines at the end give none.
struct CsvReading {
  QList<CsvRecord> records;
  int unclosedQuoteLine = 0;  // where a quote opened that never closes; 0 when the text is sound
};
CsvReading readCsv(QStringView text);

}  // namespace records
