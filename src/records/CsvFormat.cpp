/*
 * Writes the export's header and rows, and reads comma-separated text for class lists. Each
 * free-text cell goes through guardedText first and csvField second, so an apostrophe added by the
 * guard sits inside any quotes. readCsv is one pass over the characters that counts every line
 * break, including those inside quoted fields, so each record keeps the line it starts on.
 */
#include "records/CsvFormat.h"

#include <QLatin1Char>

namespace records {

namespace {

// This is the fallback when no question text was kept: the hour is unpadded and the minute has two
// digits, so 3 and 5 give "3:05".
QString questionText(const AnswerRecord &answer) {
  if (!answer.questionText.isEmpty()) return answer.questionText;
  return QStringLiteral("%1:%2")
      .arg(answer.askedHour)
      .arg(answer.askedMinute, 2, 10, QLatin1Char('0'));
}

QString answerText(const AnswerRecord &answer) {
  if (!answer.answerText.isEmpty()) return answer.answerText;
  // Only two empty boxes give an empty cell; hour "3" with an empty minute gives "3:".
  if (answer.answerHour.isEmpty() && answer.answerMinute.isEmpty()) return {};
  return answer.answerHour + QLatin1Char(':') + answer.answerMinute;
}

QString hintText(const AnswerRecord &answer) {
  QString hints;
  // 時 always comes before 分, so both hints give 時分.
  if (answer.hourHintShown) hints += QStringLiteral("時");
  if (answer.minuteHintShown) hints += QStringLiteral("分");
  return hints;
}

QString rightOrWrong(bool right) {
  return right ? QStringLiteral("對") : QStringLiteral("錯");
}

// A record counts as blank when every field is empty or whitespace. Only trailing records are
// dropped for this.
bool isBlank(const CsvRecord &record) {
  for (const QString &field : record.fields)
    if (!field.trimmed().isEmpty()) return false;
  return true;
}

}  // namespace

QByteArray csvHeader() {
  // The BOM bytes are written once, before the header; the header's column order must match the
  // cells in csvRow.
  return QByteArrayLiteral("\xEF\xBB\xBF") +
         QStringLiteral(
             "姓名,時間,練習,程度,題目,回答,時針,分針,秒數,提示,撥過指針,錯誤,時段,輪次,"
             "座號\r\n")
             .toUtf8();
}

QString csvField(const QString &text) {
  static const QString mustQuote = QStringLiteral(",\"\r\n");
  bool quote = false;
  // For example, say "hi" holds quotes, so it becomes "say ""hi""" with each inner quote doubled.
  for (QChar c : text) quote = quote || mustQuote.contains(c);
  if (!quote) return text;
  QString doubled = text;
  doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString guardedText(const QString &text) {
  static const QString formulaStarts = QStringLiteral("=+-@\t\r");
  // Only the first character is checked: "-3" becomes "'-3", and empty text is returned unchanged.
  if (!text.isEmpty() && formulaStarts.contains(text.front())) return QLatin1Char('\'') + text;
  return text;
}

QString csvTimestamp(const QDateTime &when) {
  // An invalid time gives an empty cell.
  if (!when.isValid()) return {};
  // Qt writes no offset for local time, so the offset is written here: a teacher comparing
  // machines or a summer-time change must see which clock an answer was kept by.
  const int offset = when.offsetFromUtc();
  // The sign is kept apart and the absolute offset is turned into minutes. For example, -12600 s
  // gives 210 minutes, written "-03:30"; 28800 s gives "+08:00".
  const int minutes = (offset < 0 ? -offset : offset) / 60;
  return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
         QLatin1Char(offset < 0 ? '-' : '+') +
         QStringLiteral("%1:%2")
             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QByteArray csvRow(const AnswerRecord &answer, std::optional<int> seat) {
  // Only the free-text cells go through the guard and quoting; cells this code builds itself go in
  // as they are.
  const QStringList cells = {
      csvField(guardedText(answer.pupil)),
      csvTimestamp(answer.answeredAt),
      practiceName(answer.practice),
      csvField(guardedText(answer.level)),
      csvField(guardedText(questionText(answer))),
      csvField(guardedText(answerText(answer))),
      rightOrWrong(answer.hourRight),
      rightOrWrong(answer.minuteRight),
      QString::number(answer.seconds, 'f', 1),
      hintText(answer),
      answer.movedHands ? QStringLiteral("是") : QString(),
      csvField(guardedText(answer.mistake)),
      answer.partRight ? rightOrWrong(*answer.partRight) : QString(),
      csvField(guardedText(answer.round)),
      seat ? QString::number(*seat) : QString(),
  };
  return (cells.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
}

CsvReading readCsv(QStringView text) {
  CsvReading reading;
  CsvRecord record{1, {}};
  QString field;
  int line = 1;
  qsizetype i = 0;
  const qsizetype size = text.size();

  // A line break at i (CRLF, LF or a lone CR): its length, or 0.
  auto lineBreakAt = [&](qsizetype at) -> int {
    if (at >= size) return 0;
    if (text[at] == QLatin1Char('\n')) return 1;
    if (text[at] == QLatin1Char('\r'))
      return at + 1 < size && text[at + 1] == QLatin1Char('\n') ? 2 : 1;
    return 0;
  };

  while (i < size) {
    // A quote opens a quoted field only at a field's start; in 5"x the quote is kept as an
    // ordinary character.
    if (text[i] == QLatin1Char('"') && field.isEmpty()) {
      // A quoted field: up to the quote that is not doubled.
      const int openedOn = line;
      ++i;
      bool closed = false;
      while (i < size) {
        if (text[i] == QLatin1Char('"')) {
          if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
            field += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        if (const int width = lineBreakAt(i)) {
          // A line break inside quotes is kept as written, so CRLF stays two characters, and the
          // line count still advances.
          field += text.mid(i, width);
          i += width;
          ++line;
          continue;
        }
        field += text[i++];
      }
      // An unclosed quote throws away every record, leaving the caller only the line where it
      // opened.
      if (!closed) {
        reading.unclosedQuoteLine = openedOn;
        reading.records.clear();
        return reading;
      }
      // Text after the closing quote is appended to the same field: "ab"c reads as abc.
      continue;  // anything after the closing quote is kept as written, up to the comma
    }
    if (text[i] == QLatin1Char(',')) {
      // A comma ends a field, so a,,b gives three fields with an empty middle one.
      record.fields.append(field);
      field.clear();
      ++i;
      continue;
    }
    if (const int width = lineBreakAt(i)) {
      record.fields.append(field);
      field.clear();
      reading.records.append(record);
      i += width;
      ++line;
      // The new record takes the line number after the break, so line numbers stay 1-based.
      record = CsvRecord{line, {}};
      continue;
    }
    field += text[i++];
  }
  // The last line, unless the text ended with its line break.
  if (!field.isEmpty() || !record.fields.isEmpty()) {
    record.fields.append(field);
    reading.records.append(record);
  }
  while (!reading.records.isEmpty() && isBlank(reading.records.last()))
    reading.records.removeLast();
  return reading;
}

}  // namespace records
