/*
 * Reads a class list from disk by judging its bytes rather than its name. Zip data goes to the
 * OpenDocument or Excel reader. OLE compound files are first checked for encryption and a workbook
 * stream, then go to the old Excel reader. Anything else is parsed as CSV or text. The spreadsheet
 * readers are built only when VANTOR_SPREADSHEETS is defined; without them a spreadsheet gets a
 * message asking for CSV. Every refusal is a result with no pupils and one error that starts with
 * the file name.
 */
#include "records/ClassListFile.h"

#include <QFile>
#include <QFileInfo>

#include "records/OleFile.h"
#include "records/SheetTable.h"
#ifdef VANTOR_SPREADSHEETS
#include "records/OdsReader.h"
#include "records/XlsReader.h"
#include "records/XlsxReader.h"
#include "records/ZipArchive.h"
#endif

namespace records {

namespace {

// A non-empty zip archive starts with its local file header; an empty one starts with its end
// record, so both count as zipped.
const QByteArray kZipSignature("PK\x03\x04");
const QByteArray kEmptyZipSignature("PK\x05\x06");

// The result holds no pupils and one error: the file name in corner brackets, then the message.
ClassListResult refused(const QString &fileName, const QString &what) {
  ClassListResult result;
  result.errors.append(QStringLiteral("「%1」%2").arg(fileName, what));
  return result;
}

// The suffix is lowercased first, so "LIST.XLSX" counts as a spreadsheet name.
bool hasSpreadsheetExtension(const QString &path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == u"xlsx" || suffix == u"xlsm" || suffix == u"xls" || suffix == u"ods";
}

#ifdef VANTOR_SPREADSHEETS
ClassListResult readZipped(const QByteArray &bytes, const QString &fileName) {
  ZipArchive zip(bytes);
  if (!zip.isOpen())
    return refused(fileName,
                   QStringLiteral("壞了，讀不出來（%1）：請在試算表程式打開、另存新檔後再匯入")
                       .arg(zip.error()));
  // The mimetype entry is trimmed before comparing, so a trailing newline still matches. A zip
  // with neither that type nor xl/workbook.xml is refused.
  const std::optional<QByteArray> mimetype = zip.contains(QStringLiteral("mimetype"))
                                                 ? zip.read(QStringLiteral("mimetype"))
                                                 : std::nullopt;
  if (mimetype && mimetype->trimmed() == "application/vnd.oasis.opendocument.spreadsheet")
    return classListFromSheet(readOds(zip), fileName);
  if (zip.contains(QStringLiteral("xl/workbook.xml")))
    return classListFromSheet(readXlsx(zip), fileName);
  return refused(fileName,
                 QStringLiteral("不是 Excel 或 OpenDocument 試算表：請另存成 .xlsx 或 CSV 再匯入"));
}
#endif

}  // namespace

ClassListResult readClassListFile(const QString &path) {
  const QString fileName = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return refused(fileName, QStringLiteral("讀不到：%1").arg(file.errorString()));
  // The size is checked before reading. For example, a 6 MB file reports "6.0" against the limit
  // of 5.
  if (file.size() > kMaxListFileBytes)
    return refused(fileName, QStringLiteral("有 %1 MB，太大了：名單檔最多 %2 MB")
                                 .arg(QString::number(double(file.size()) / (1024 * 1024), 'f', 1))
                                 .arg(kMaxListFileBytes / (1024 * 1024)));
  // One byte more than the limit is read, so a file that grew after size() was taken is still
  // caught.
  const QByteArray bytes = file.read(kMaxListFileBytes + 1);
  if (bytes.size() > kMaxListFileBytes)  // grew while it was read
    return refused(
        fileName,
        QStringLiteral("太大了：名單檔最多 %1 MB").arg(kMaxListFileBytes / (1024 * 1024)));
  file.close();

  const bool zipped = bytes.startsWith(kZipSignature) || bytes.startsWith(kEmptyZipSignature);
  const bool ole = isOleFile(bytes);
  // The OLE directory is inspected even without spreadsheet support, so password-protected or
  // non-workbook files get their own message.
  if (ole) {
    const std::optional<QStringList> names = oleEntryNames(bytes);
    if (!names)
      return refused(fileName, QStringLiteral("壞了，讀不出來（目錄損壞）：請在 Excel 打開、"
                                              "另存新檔後再匯入"));
    if (names->contains(QStringLiteral("EncryptionInfo")) ||
        names->contains(QStringLiteral("EncryptedPackage")))
      return refused(fileName, QStringLiteral("有密碼保護：請在 Excel 移除密碼後再匯入"));
    if (!names->contains(QStringLiteral("Workbook")) && !names->contains(QStringLiteral("Book")))
      return refused(fileName, QStringLiteral("不是 Excel 活頁簿：請另存成 .xlsx 或 CSV 再匯入"));
  }
  if (zipped || ole) {
#ifdef VANTOR_SPREADSHEETS
    // The old Excel reader takes the path, not the bytes already read.
    return zipped ? readZipped(bytes, fileName) : classListFromSheet(readXls(path), fileName);
#else
    return refused(fileName, QStringLiteral("是試算表檔，這個版本的程式只讀得了 CSV 或文字名單："
                                            "請在 Excel 另存成「CSV UTF-8」再匯入"));
#endif
  }
  // A spreadsheet extension on bytes with no spreadsheet signature is refused rather than parsed
  // as text. An empty file gets its own message.
  if (hasSpreadsheetExtension(path)) {
    if (bytes.isEmpty()) return refused(fileName, QStringLiteral("是空的（0 位元組）"));
    return refused(fileName, QStringLiteral("壞了，不是一個試算表檔：請在試算表程式打開、"
                                            "另存新檔後再匯入"));
  }
  return parseClassList(bytes);
}

QString classListFileFilter() {
  return QStringLiteral("班級名單 (*.xlsx *.xlsm *.xls *.ods *.csv *.txt);;所有檔案 (*)");
}

}  // namespace records
