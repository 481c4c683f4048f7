#include "records/ClassList.h"

#include <QHash>
#include <QStringConverter>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

#include "records/CsvFormat.h"

namespace records {

namespace {

// A name as it stands on one line of the file.
struct NameOnLine {
  int line = 0;
  QString name;
  bool present = true;  // false when a header row's name column is missing on this row
};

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

bool isNameHeader(const QString &cell) {
  const QString trimmed = cell.trimmed();
  return trimmed == QStringLiteral("姓名") ||
         trimmed.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0;
}

// The lines of a file that holds one name a line. A line wholly in quotes (as a spreadsheet
// writes a one-column list) is unquoted.
QList<NameOnLine> namesOneALine(const QString &text) {
  QList<NameOnLine> names;
  QString unified = text;
  unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = unified.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    QString name = lines[i].trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
      name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    names.append({i + 1, name});
  }
  while (!names.isEmpty() && names.last().name.trimmed().isEmpty()) names.removeLast();
  return names;
}

QString shortened(const QString &name) {
  const QList<uint> characters = name.toUcs4();
  if (characters.size() <= kMaxNameLength) return name;
  return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()),
                           kMaxNameLength) +
         QStringLiteral("…");
}

QString lineError(int line, const QString &message) {
  return QStringLiteral("第 %1 行：%2").arg(line).arg(message);
}

// The fault of one trimmed name, or an empty string. A name goes into a message in the same
// pass as the numbers, so a "%1" in a name is never taken for a place to fill.
QString nameFault(const QString &name) {
  if (name.isEmpty()) return QStringLiteral("名字是空的");
  const QList<uint> characters = name.toUcs4();
  for (uint c : characters) {
    if (QChar::category(c) == QChar::Other_Control)
      return QStringLiteral("名字「%1」裡有看不見的控制字元").arg(shortened(name));
    if (QChar::category(c) == QChar::Other_PrivateUse)
      return QStringLiteral("名字「%1」裡有自造字，這台電腦顯示不出來：請改用標準字")
          .arg(shortened(name));
  }
  if (characters.size() > kMaxNameLength)
    return QStringLiteral("名字「%1」有 %2 個字，最多只能 %3 個字")
        .arg(shortened(name), QString::number(characters.size()), QString::number(kMaxNameLength));
  return {};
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
  for (int i = 0; i < firstCells.size() && nameColumn < 0; ++i)
    if (isNameHeader(firstCells[i])) nameColumn = i;

  QList<NameOnLine> names;
  if (nameColumn >= 0) {
    const CsvReading reading = readCsv(decoded.text);
    if (reading.unclosedQuoteLine > 0) {
      result.errors.append(lineError(reading.unclosedQuoteLine, QStringLiteral("引號沒有結束")));
      return result;
    }
    for (qsizetype r = 1; r < reading.records.size(); ++r) {
      const CsvRecord &record = reading.records[r];
      // A blank row is an empty name, whatever column the names are in.
      const bool blankRow = record.fields.size() == 1 && record.fields[0].trimmed().isEmpty();
      names.append({record.line, record.fields.value(nameColumn),
                    blankRow || nameColumn < record.fields.size()});
    }
  } else if (firstCells.size() > 1) {
    result.errors.append(lineError(
        1, QStringLiteral("有好幾欄，卻沒有「姓名」或「name」欄：請在第一行的標題加上「姓名」")));
    return result;
  } else {
    names = namesOneALine(decoded.text);
  }

  QHash<QString, int> seenOnLine;  // composed form -> line
  QStringList kept;
  for (const NameOnLine &entry : names) {
    if (!entry.present) {
      result.errors.append(lineError(entry.line, QStringLiteral("這一行少了「姓名」欄")));
      continue;
    }
    const QString name = entry.name.trimmed();
    const QString fault = nameFault(name);
    if (!fault.isEmpty()) {
      result.errors.append(lineError(entry.line, fault));
      continue;
    }
    const QString composed = name.normalized(QString::NormalizationForm_C);
    const auto earlier = seenOnLine.constFind(composed);
    if (earlier != seenOnLine.constEnd()) {
      result.errors.append(lineError(
          entry.line,
          QStringLiteral("名字「%1」和第 %2 行重複").arg(name, QString::number(earlier.value()))));
      continue;
    }
    seenOnLine.insert(composed, entry.line);
    kept.append(name);
  }
  if (result.errors.isEmpty() && kept.isEmpty())
    result.errors.append(QStringLiteral("名單裡沒有名字"));
  if (result.errors.isEmpty()) result.names = kept;
  return result;
}

}  // namespace records
