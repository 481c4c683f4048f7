/*
 * Reads the first worksheet of an .xlsx workbook from an open ZipArchive into a SheetReading.
 * readXlsx finds the first sheet in xl/workbook.xml and resolves its relationship id to a part
 * through the workbook's relationships file. It loads the shared strings when a relationship names
 * a part that exists, then streams the sheet's rows and cells. Each cell becomes text (a shared
 * string, inline text, a stored value or a number through numberText) and is placed in the column
 * its reference gives. Any failure ends the reading with one fault sentence, or with the password
 * sentence when the archive is encrypted.
 */
#include "records/XlsxReader.h"

#include <QHash>

#include "records/SheetXml.h"
#include "records/ZipArchive.h"

namespace records {

namespace {

const QString kWorkbook = QStringLiteral("xl/workbook.xml");
const QString kWorkbookRelations = QStringLiteral("xl/_rels/workbook.xml.rels");

QString damaged(const QString &what) {
  return QStringLiteral("壞了，讀不出來（%1）：請在 Excel 打開、另存新檔後再匯入").arg(what);
}

// A part named by a relationship of the workbook: relative to xl/, or from the root.
QString partPath(const QString &target) {
  // Example: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both give
  // "xl/worksheets/sheet1.xml".
  if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
  return QStringLiteral("xl/") + target;
}

// The relationship id of the workbook's first sheet (its r:id, in the transitional or the strict
// namespace).
QString firstSheetId(const QByteArray &workbook, QString *error) {
  QXmlStreamReader xml(workbook);
  while (!xml.atEnd()) {
    // Only the first sheet element is looked at. If it has no namespaced id, the break leads to
    // the no-sheet sentence.
    if (nextToken(xml) != QXmlStreamReader::StartElement || xml.name() != u"sheet") continue;
    for (const QXmlStreamAttribute &attribute : xml.attributes())
      if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
        return attribute.value().toString();
    break;
  }
  *error = xml.hasError() ? xml.errorString() : QStringLiteral("活頁簿裡沒有工作表");
  return {};
}

struct Relations {
  QHash<QString, QString> targets;  // id -> part
  QString sharedStrings;
};

Relations readRelations(const QByteArray &bytes, QString *error) {
  Relations relations;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    // Each Relationship's Id maps to its resolved path, and a repeated Id keeps the later target.
    // The part whose Type ends in /sharedStrings is remembered separately.
    if (nextToken(xml) != QXmlStreamReader::StartElement || xml.name() != u"Relationship") continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    const QString target = partPath(attributes.value(QLatin1String("Target")).toString());
    relations.targets.insert(attributes.value(QLatin1String("Id")).toString(), target);
    if (attributes.value(QLatin1String("Type")).endsWith(u"/sharedStrings"))
      relations.sharedStrings = target;
  }
  if (xml.hasError()) *error = xml.errorString();
  return relations;
}

// The text of a string item (<si> or <is>): its <t> and those of its runs, without the phonetic
// guides (<rPh>). The reader stands on the item's start and ends on its end.
QString itemText(QXmlStreamReader &xml) {
  QString text;
  // Counts the depth of nested rPh elements, so a t inside a phonetic guide is skipped. The t
  // elements of plain runs are joined in order.
  int phonetic = 0;
  const QString item = xml.name().toString();
  while (!xml.atEnd()) {
    const auto token = nextToken(xml);
    if (token == QXmlStreamReader::StartElement) {
      if (xml.name() == u"rPh") ++phonetic;
      if (xml.name() == u"t" && phonetic == 0) text += xml.readElementText();
    } else if (token == QXmlStreamReader::EndElement) {
      if (xml.name() == u"rPh") --phonetic;
      if (xml.name() == item) break;
    }
  }
  return text;
}

QStringList readSharedStrings(const QByteArray &bytes, QString *error) {
  QStringList strings;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    // Position in the list is the index that t="s" cells refer to.
    if (nextToken(xml) == QXmlStreamReader::StartElement && xml.name() == u"si")
      strings.append(itemText(xml));
  }
  if (xml.hasError()) *error = xml.errorString();
  return strings;
}

// "B3" -> column 1; -1 when the reference is not one.
int columnOf(QStringView reference) {
  // "B3" gives B = 2, then stops at '3' and returns 1. "AA7" gives 1*26+1 = 27 and returns 26. A
  // fourth letter, or a reference with no leading capital, gives -1.
  int column = 0;
  int letters = 0;
  for (QChar c : reference) {
    if (c < QLatin1Char('A') || c > QLatin1Char('Z')) break;
    column = column * 26 + (c.unicode() - 'A' + 1);
    if (++letters > 3) return -1;
  }
  return letters == 0 ? -1 : column - 1;
}

// One cell: the reader stands on <c> and ends on </c>.
void readCell(QXmlStreamReader &xml, const QStringList &shared, SheetRow &row, int column,
              QString *error) {
  // The type is read here because attributes belong to the current start element only.
  const QString type = xml.attributes().value(QLatin1String("t")).toString();
  bool formula = false;
  bool hasValue = false;
  QString value;
  QString inlineText;
  while (!xml.atEnd()) {
    const auto token = nextToken(xml);
    if (token == QXmlStreamReader::StartElement) {
      // The formula text is skipped; only its stored result in v is used.
      if (xml.name() == u"f") {
        formula = true;
        xml.skipCurrentElement();
      } else if (xml.name() == u"v") {
        value = xml.readElementText();
        hasValue = true;
      } else if (xml.name() == u"is") {
        inlineText = itemText(xml);
        hasValue = true;
      } else {
        xml.skipCurrentElement();
      }
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"c") {
      break;
    }
  }
  // On broken XML nothing is stored; readSheet reports the reader's error afterwards.
  if (xml.hasError()) return;
  // Error cells are stored as empty text with the flag set. So are formulas with no stored value,
  // or with an empty one unless the formula is typed as a string (e.g. <c><f>A1+1</f></c>).
  if (type == u"e" || (formula && (!hasValue || (value.isEmpty() && type != u"str")))) {
    setCell(row, column, {}, true);
    return;
  }
  QString text;
  if (type == u"s") {
    bool ok = false;
    const int index = value.trimmed().toInt(&ok);
    // An index that is not a number or lies outside the shared list fails with the cell's address.
    if (!ok || index < 0 || index >= shared.size()) {
      *error = QStringLiteral("儲存格 %1 指向不存在的字串").arg(cellAddress(row.row, column));
      return;
    }
    text = shared[index];
  } else if (type == u"inlineStr") {
    text = inlineText;
  } else if (type == u"str" || type == u"b" || type == u"d") {
    text = value;
  } else if (!value.isEmpty()) {
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    text = ok ? numberText(number) : value;
  }
  setCell(row, column, text, false);
}

void readSheet(const QByteArray &bytes, const QStringList &shared, SheetReading &reading) {
  QXmlStreamReader xml(bytes);
  SheetRow row;
  // A row or cell without an r attribute follows the previous one. After row 5 an unnumbered row
  // becomes 6, and after column 2 an unnumbered cell goes to column 3.
  int nextRow = 1;
  int nextColumn = 0;
  QString error;
  while (!xml.atEnd() && error.isEmpty()) {
    const auto token = nextToken(xml);
    if (token == QXmlStreamReader::StartElement && xml.name() == u"row") {
      bool ok = false;
      const int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
      row = SheetRow();
      // A missing, unparsable or non-positive r falls back to the next row.
      row.row = ok && number > 0 ? number : nextRow;
      nextRow = row.row + 1;
      nextColumn = 0;
    } else if (token == QXmlStreamReader::StartElement && xml.name() == u"c") {
      const QStringView reference = xml.attributes().value(QLatin1String("r"));
      const int column = reference.isEmpty() ? nextColumn : columnOf(reference);
      if (column < 0) {
        error = QStringLiteral("儲存格位置「%1」不對").arg(reference.left(12).toString());
        break;
      }
      nextColumn = column + 1;
      readCell(xml, shared, row, column, &error);
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"row") {
      if (!rowHasContent(row)) continue;
      // Same limit as for .xls: moreRows is set only when a further row with content exists, and
      // reading stops without checking the rest of the part.
      if (reading.rows.size() == kMaxSheetRowsRead) {
        reading.moreRows = true;
        return;
      }
      reading.rows.append(row);
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"sheetData") {
      break;
    }
  }
  // The reader's own error is reported only when no cell error came first.
  if (error.isEmpty() && xml.hasError()) error = xml.errorString();
  if (!error.isEmpty()) reading.fault = damaged(error);
}

}  // namespace

SheetReading readXlsx(ZipArchive &zip) {
  SheetReading reading;
  // Every failure path goes through here. When the archive is encrypted, the password sentence
  // replaces the detail.
  const auto fail = [&](const QString &what) {
    reading.password = zip.encrypted();
    reading.fault =
        zip.encrypted() ? QStringLiteral("有密碼保護：請在 Excel 移除密碼後再匯入") : damaged(what);
    return reading;
  };
  const std::optional<QByteArray> workbook = zip.read(kWorkbook);
  if (!workbook) return fail(zip.error());
  const std::optional<QByteArray> relationBytes = zip.read(kWorkbookRelations);
  if (!relationBytes) return fail(zip.error());

  QString error;
  const QString sheetId = firstSheetId(*workbook, &error);
  // An empty id comes with the error firstSheetId set.
  if (sheetId.isEmpty()) return fail(error);
  const Relations relations = readRelations(*relationBytes, &error);
  if (!error.isEmpty()) return fail(error);
  const QString sheetPart = relations.targets.value(sheetId);
  if (sheetPart.isEmpty()) return fail(QStringLiteral("找不到第一張工作表"));

  QStringList shared;
  // The shared strings are optional. When their part is absent, the list stays empty and any t="s"
  // cell then fails as pointing to a missing string.
  if (!relations.sharedStrings.isEmpty() && zip.contains(relations.sharedStrings)) {
    const std::optional<QByteArray> strings = zip.read(relations.sharedStrings);
    if (!strings) return fail(zip.error());
    shared = readSharedStrings(*strings, &error);
    if (!error.isEmpty()) return fail(error);
  }
  const std::optional<QByteArray> sheet = zip.read(sheetPart);
  if (!sheet) return fail(zip.error());
  // readSheet fills in rows, moreRows and fault itself.
  readSheet(*sheet, shared, reading);
  return reading;
}

}  // namespace records
