#include "records/ClassList.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

#include "records/ClassListCheck.h"
#include "records/CsvFormat.h"

namespace records {

namespace {

// The file's text, or an error message when it is in no encoding that a roster comes in.
struct DecodedText {
  QString text;
  QString error;
};

// Big5 text, or nothing when a byte sequence is not Big5. Qt reads Big5 through ICU, which a Qt
// built without it (as for Windows here) lacks; Windows itself knows Big5 as code page 950.
std::optional<QString> decodeBig5(const QByteArray &bytes, bool *decoderMissing) {
#ifdef _WIN32
  *decoderMissing = false;
  if (bytes.isEmpty()) return QString();
  const int size = ::MultiByteToWideChar(950, MB_ERR_INVALID_CHARS, bytes.constData(),
                                         int(bytes.size()), nullptr, 0);
  if (size <= 0) return std::nullopt;
  QString text(size, Qt::Uninitialized);
  ::MultiByteToWideChar(950, MB_ERR_INVALID_CHARS, bytes.constData(), int(bytes.size()),
                        reinterpret_cast<wchar_t *>(text.data()), size);
  if (text.contains(QChar::ReplacementCharacter)) return std::nullopt;
  return text;
#else
  QStringDecoder big5("Big5", QStringConverter::Flag::Stateless);
  *decoderMissing = !big5.isValid();
  if (*decoderMissing) return std::nullopt;
  const QString text = big5.decode(bytes);
  // The Big5 decoder marks a byte it cannot read with the replacement character instead of
  // reporting an error, so both are checked.
  if (big5.hasError() || text.contains(QChar::ReplacementCharacter)) return std::nullopt;
  return text;
#endif
}

DecodedText decode(const QByteArray &bytes) {
  // Stateless: an incomplete character at the end is an error, not silently dropped.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return {text, {}};

  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder utf16(
        bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
        QStringConverter::Flag::Stateless);
    text = utf16.decode(bytes);
    if (!utf16.hasError()) return {text, {}};
  }

  bool decoderMissing = false;
  const std::optional<QString> big5 = decodeBig5(bytes, &decoderMissing);
  if (decoderMissing)
    return {{}, QStringLiteral("這台電腦不能讀 Big5 編碼的名單：請把名單另存成 UTF-8 再匯入")};
  if (!big5)
    return {{}, QStringLiteral("名單不是 UTF-8 也不是 Big5 編碼的文字：請另存成 UTF-8 再匯入")};
  return {*big5, {}};
}

// A number before the name, as in "17 王小明", "17. 王小明" or "１７、王小明". A number with a
// decimal point is taken too, so that it is refused as a seat rather than kept in the name.
const QRegularExpression &leadingNumber() {
  static const QRegularExpression pattern(
      QStringLiteral("^([0-9０-９]+(?:[.．][0-9０-９]+)?)[\\s\\x{3000}.．、)）]*(\\D.*)$"),
      QRegularExpression::UseUnicodePropertiesOption);
  return pattern;
}

// The lines of a file that holds one name a line, each with the number before it. A line wholly
// in quotes (as a spreadsheet writes a one-column list) is unquoted.
QList<ListEntry> namesOneALine(const QString &text) {
  QList<ListEntry> entries;
  QString unified = text;
  unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = unified.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    QString name = lines[i].trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
      name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    QString seat;
    const QRegularExpressionMatch numbered = leadingNumber().match(name);
    if (numbered.hasMatch()) {
      seat = numbered.captured(1);
      name = numbered.captured(2).trimmed();
    }
    entries.append({i + 1, name, seat});
  }
  while (!entries.isEmpty() && entries.last().name.trimmed().isEmpty() &&
         entries.last().seat.isEmpty())
    entries.removeLast();
  return entries;
}

}  // namespace

ClassListResult parseClassList(const QByteArray &bytes) {
  ClassListResult result;
  const DecodedText decoded = decode(bytes);
  if (!decoded.error.isEmpty()) {
    result.errors.append(decoded.error);
    return result;
  }

  // The first row decides the layout.
  qsizetype firstBreak = 0;
  while (firstBreak < decoded.text.size() && decoded.text[firstBreak] != QLatin1Char('\n') &&
         decoded.text[firstBreak] != QLatin1Char('\r'))
    ++firstBreak;
  const QStringView firstLine = QStringView(decoded.text).left(firstBreak);
  const QStringList firstCells = readCsv(firstLine).records.value(0).fields;
  int nameColumn = -1;
  int seatColumn = -1;
  for (int i = 0; i < firstCells.size(); ++i) {
    if (nameColumn < 0 && isNameHeader(firstCells[i])) nameColumn = i;
    if (seatColumn < 0 && isSeatHeader(firstCells[i])) seatColumn = i;
  }

  QList<ListEntry> entries;
  if (nameColumn >= 0) {
    const CsvReading reading = readCsv(decoded.text);
    if (reading.unclosedQuoteLine > 0) {
      result.errors.append(
          placeError(reading.unclosedQuoteLine, RowWord::Line, QStringLiteral("引號沒有結束")));
      return result;
    }
    for (qsizetype r = 1; r < reading.records.size(); ++r) {
      const CsvRecord &record = reading.records[r];
      // A blank row is an empty name, whatever column the names are in.
      const bool blankRow = record.fields.size() == 1 && record.fields[0].trimmed().isEmpty();
      entries.append({record.line, record.fields.value(nameColumn),
                      seatColumn >= 0 ? record.fields.value(seatColumn) : QString(),
                      blankRow || nameColumn < record.fields.size()});
    }
  } else if (firstCells.size() > 1) {
    result.errors.append(placeError(
        1, RowWord::Line,
        QStringLiteral("有好幾欄，卻沒有「姓名」或「name」欄：請在第一行的標題加上「姓名」")));
    return result;
  } else {
    entries = namesOneALine(decoded.text);
  }
  return checkListEntries(entries, RowWord::Line);
}

}  // namespace records
