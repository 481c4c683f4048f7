/*
 * Reads the first table of an OpenDocument spreadsheet into a SheetReading. The manifest is
 * checked for encryption before content.xml is streamed. Repeat counts on rows and cells are
 * expanded up to the sheet limits, while empty rows only advance the row number. A typed value
 * attribute is preferred over the displayed paragraphs. An XML error discards the rows unless the
 * row limit had already stopped reading.
 */
#include "records/OdsReader.h"

#include <limits>

#include "records/SheetXml.h"
#include "records/ZipArchive.h"

namespace records {

namespace {

// Elements are matched by namespace URI and local name, so the prefixes a file uses do not matter.
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

QString damaged(const QString &what) {
  return QStringLiteral("壞了，讀不出來（%1）：請在試算表程式打開、另存新檔後再匯入").arg(what);
}

// A LibreOffice file with a password keeps its parts encrypted and says so in its manifest.
bool manifestSaysEncrypted(const QByteArray &manifest) {
  // Any element named encryption-data anywhere in the manifest counts as encrypted.
  QXmlStreamReader xml(manifest);
  while (!xml.atEnd())
    if (nextToken(xml) == QXmlStreamReader::StartElement && xml.name() == u"encryption-data")
      return true;
  return false;
}

qint64 repeats(const QXmlStreamAttributes &attributes, QLatin1String name) {
  bool ok = false;
  const qint64 count = attributes.value(kTable, name).toLongLong(&ok);
  // A missing, non-numeric, zero or negative count gives 1, while "3" gives 3.
  return ok && count > 0 ? count : 1;
}

// The text of a paragraph (<text:p>), its spans and links, with its spaces (<text:s>) and tabs.
// The reader stands on the paragraph's start and ends on its end.
QString paragraphText(QXmlStreamReader &xml) {
  QString text;
  // The depth starts at 1 for the paragraph itself. The text of nested spans and links is still
  // gathered until the paragraph's own end.
  int depth = 1;
  while (!xml.atEnd() && depth > 0) {
    const auto token = nextToken(xml);
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (xml.namespaceUri() == kText && xml.name() == u"s") {
        bool ok = false;
        const int count = xml.attributes().value(kText, QLatin1String("c")).toInt(&ok);
        // The text:c count is clamped to between 1 and 100: c="5" gives five spaces, and a huge
        // count gives 100.
        text += QString(ok ? qBound(1, count, 100) : 1, QLatin1Char(' '));
      } else if (xml.namespaceUri() == kText && xml.name() == u"tab") {
        text += QLatin1Char('\t');
      } else if (xml.namespaceUri() == kText && xml.name() == u"line-break") {
        text += QLatin1Char('\n');
      } else if (xml.namespaceUri() == kOffice && xml.name() == u"annotation") {
        // skipCurrentElement consumes the annotation's end element, which the loop then never
        // sees, so the depth is lowered here instead.
        xml.skipCurrentElement();
        --depth;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    } else if (token == QXmlStreamReader::Characters) {
      text += xml.text();
    }
  }
  return text;
}

struct OdsCell {
  QString text;
  // Set for a formula cell whose result was not stored in the file.
  bool uncomputed = false;
};

// One cell: the reader stands on <table:table-cell> and ends on its end.
OdsCell readCell(QXmlStreamReader &xml) {
  // The attributes are copied before the reader moves past the cell's start element.
  const QXmlStreamAttributes attributes = xml.attributes();
  const QStringView type = attributes.value(kOffice, QLatin1String("value-type"));
  const bool formula = attributes.hasAttribute(kTable, QLatin1String("formula"));
  OdsCell cell;
  QStringList paragraphs;
  while (!xml.atEnd()) {
    const auto token = nextToken(xml);
    if (token == QXmlStreamReader::StartElement) {
      if (xml.namespaceUri() == kText && xml.name() == u"p")
        paragraphs << paragraphText(xml);
      else
        xml.skipCurrentElement();
    } else if (token == QXmlStreamReader::EndElement) {
      // The first end element seen at this level is the cell's own end, because paragraphs and
      // skipped children consume theirs.
      break;
    }
  }
  const QStringView value = attributes.value(kOffice, QLatin1String("value"));
  // Numeric types use office:value through numberText, falling back to the shown paragraphs when
  // it does not parse. Strings prefer string-value; other types use the shown text.
  if (type == u"float" || type == u"percentage" || type == u"currency") {
    bool ok = false;
    const double number = value.toDouble(&ok);
    cell.text = ok ? numberText(number) : paragraphs.join(QLatin1Char('\n'));
  } else if (type == u"string" && attributes.hasAttribute(kOffice, QLatin1String("string-value"))) {
    cell.text = attributes.value(kOffice, QLatin1String("string-value")).toString();
  } else {
    cell.text = paragraphs.join(QLatin1Char('\n'));
  }
  cell.uncomputed = formula && type.isEmpty() && cell.text.isEmpty();
  return cell;
}

// The first table's rows. The reader stands on <table:table>.
void readTable(QXmlStreamReader &xml, SheetReading &reading) {
  // Row numbers are 1-based and advance over empty rows too, so later rows keep their sheet
  // numbers.
  qint64 nextRow = 1;
  while (!xml.atEnd()) {
    const auto token = nextToken(xml);
    if (token == QXmlStreamReader::EndElement && xml.namespaceUri() == kTable &&
        xml.name() == u"table")
      return;
    if (token != QXmlStreamReader::StartElement || xml.namespaceUri() != kTable ||
        xml.name() != u"table-row")
      continue;
    const qint64 rowRepeats = repeats(xml.attributes(), QLatin1String("number-rows-repeated"));
    SheetRow row;
    qint64 column = 0;
    while (!xml.atEnd()) {
      const auto inner = nextToken(xml);
      if (inner == QXmlStreamReader::EndElement && xml.name() == u"table-row") break;
      if (inner != QXmlStreamReader::StartElement) continue;
      if (xml.namespaceUri() != kTable ||
          (xml.name() != u"table-cell" && xml.name() != u"covered-table-cell")) {
        xml.skipCurrentElement();
        continue;
      }
      const qint64 cellRepeats =
          repeats(xml.attributes(), QLatin1String("number-columns-repeated"));
      const OdsCell cell = readCell(xml);
      if (!cell.text.isEmpty() || cell.uncomputed) {
        // A repeated cell is copied into each column below kMaxSheetColumns, but the column always
        // advances by the full repeat count.
        for (qint64 c = column; c < column + cellRepeats && c < kMaxSheetColumns; ++c)
          setCell(row, int(c), cell.text, cell.uncomputed);
      }
      column += cellRepeats;
    }
    // An empty row is not stored. A trailing empty row repeated a million times only moves nextRow
    // forward.
    if (!rowHasContent(row)) {
      nextRow += rowRepeats;
      continue;
    }
    // A repeated non-empty row is stored once per repeat with consecutive numbers. Reading stops
    // with moreRows at the row limit or beyond int range.
    for (qint64 r = 0; r < rowRepeats; ++r) {
      if (reading.rows.size() == kMaxSheetRowsRead || nextRow > std::numeric_limits<int>::max()) {
        reading.moreRows = true;
        return;
      }
      row.row = int(nextRow++);
      reading.rows.append(row);
    }
  }
}

}  // namespace

SheetReading readOds(ZipArchive &zip) {
  SheetReading reading;
  // If the manifest is missing or cannot be read, reading goes on to the content.
  if (zip.contains(QStringLiteral("META-INF/manifest.xml"))) {
    const std::optional<QByteArray> manifest = zip.read(QStringLiteral("META-INF/manifest.xml"));
    if (manifest && manifestSaysEncrypted(*manifest)) {
      reading.password = true;
      reading.fault = QStringLiteral("有密碼保護：請在試算表程式移除密碼後再匯入");
      return reading;
    }
  }
  const std::optional<QByteArray> content = zip.read(QStringLiteral("content.xml"));
  if (!content) {
    reading.fault = damaged(zip.error());
    return reading;
  }
  QXmlStreamReader xml(*content);
  // Only the first table is read; the loop stops after it.
  while (!xml.atEnd()) {
    if (nextToken(xml) == QXmlStreamReader::StartElement && xml.namespaceUri() == kTable &&
        xml.name() == u"table") {
      readTable(xml, reading);
      break;
    }
  }
  // When the row limit ended reading early, the rows already gathered are kept even if the XML has
  // an error.
  if (xml.hasError() && !reading.moreRows) {
    reading.rows.clear();
    reading.fault = damaged(xml.errorString());
  }
  return reading;
}

}  // namespace records
