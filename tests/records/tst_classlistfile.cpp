// Class lists as the school's files come: .xlsx, .ods and .xls written in the set-up by the
// writers those files come from (tests/records/write_class_lists.py), read through the one entry
// point the command line and the teacher's view use; and every file that must be refused, with
// a message that names the file and what is wrong, and no pupil at all.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "records/ClassListFile.h"

namespace {

// Formats pupils the same way tst_classlist does, so expected rows read as "17 王小明", or the name
// alone for a pupil without a seat.
QStringList shown(const QList<records::ListedPupil> &pupils) {
  QStringList out;
  for (const records::ListedPupil &p : pupils)
    out << (p.seat ? QStringLiteral("%1 %2").arg(*p.seat).arg(p.name) : p.name);
  return out;
}

}  // namespace

class ClassListFileTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Every fixture lives in dir_, which is removed together with the test object.
  QString file(const QString &name) const { return dir_.filePath(name); }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
#if defined(VANTOR_SPREADSHEETS) && defined(VANTOR_LIST_WRITER)
    // A Python script writes the spreadsheet fixtures into dir_, with two minutes allowed. Its
    // standard error becomes the failure message.
    QProcess writer;
    writer.start(QStringLiteral(VANTOR_PYTHON3), {QStringLiteral(VANTOR_LIST_WRITER), dir_.path()});
    QVERIFY(writer.waitForFinished(120000));
    QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
             writer.readAllStandardError().constData());
#endif
    // The CSV fixture is written in every build, so read has at least one row. Its seats are out
    // of order, which checks that file order is kept.
    QFile csv(file(QStringLiteral("list.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("\xEF\xBB\xBF座號,姓名\r\n2,王小明\r\n1,陳美玲\r\n");
  }

  void read_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("pupils");
    QTest::newRow("CSV, as before") << "list.csv" << QStringList{"2 王小明", "1 陳美玲"};
#ifdef VANTOR_SPREADSHEETS
    QTest::newRow(
        "xlsx as Excel saves it: shared strings, numbers, a formula's stored value, a "
        "title above the header")
        << "seats.xlsx" << QStringList{"17 王小明", "2 陳美玲", "5 林志豪", "Amy Chen"};
    QTest::newRow("xlsx with inline strings (openpyxl)")
        << "inline.xlsx" << QStringList{"王小明", "陳美玲", "林志豪"};
    // The many empty rows after the list must not count toward the 200-row limit.
    QTest::newRow("ods with a million empty rows after the list, spaces kept")
        << "list.ods" << QStringList{"3 王小明", "1 陳美玲", "Amy Chen"};
    QTest::newRow("xls") << "list.xls" << QStringList{"5 王小明", "12 陳美玲", "7 林志豪"};
#endif
  }
  void read() {
    QFETCH(QString, name);
    QFETCH(QStringList, pupils);
    const records::ClassListResult result = records::readClassListFile(file(name));
    QCOMPARE(result.errors, QStringList());
    QCOMPARE(shown(result.pupils), pupils);
  }

  // Refusals whose whole message is known.
  void refused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("errors");
    // The expected text embeds QFile's own errorString for this path, so it matches on any
    // platform and in any locale.
    QFile missing(file(QStringLiteral("missing.xlsx")));
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    QTest::newRow("missing") << "missing.xlsx"
                             << QStringList{"「missing.xlsx」讀不到：" + missing.errorString()};
#ifdef VANTOR_SPREADSHEETS
    const QString excelPassword = QStringLiteral("有密碼保護：請在 Excel 移除密碼後再匯入");
    QTest::newRow("password-protected xlsx")
        << "password.xlsx" << QStringList{"「password.xlsx」" + excelPassword};
    QTest::newRow("password-protected ods")
        << "password.ods"
        << QStringList{"「password.ods」有密碼保護：請在試算表程式移除密碼後再匯入"};
    QTest::newRow("empty workbook")
        << "empty.xlsx" << QStringList{"「empty.xlsx」是空的：第一張工作表沒有任何資料"};
    // A zero-byte file gets its own message, stating the size, which differs from the message for
    // an empty workbook.
    QTest::newRow("empty file") << "zero.xlsx" << QStringList{"「zero.xlsx」是空的（0 位元組）"};
    const QString noNames =
        QStringLiteral("沒有「姓名」欄：第一張工作表前 10 列裡要有一格寫著「姓名」");
    QTest::newRow("no 姓名 column, xlsx")
        << "no_name_column.xlsx" << QStringList{"「no_name_column.xlsx」" + noNames};
    QTest::newRow("no 姓名 column, xls")
        << "no_name_column.xls" << QStringList{"「no_name_column.xls」" + noNames};
    // Unlike the CSV parser, the spreadsheet reader names the file in this message and gives no
    // row count.
    QTest::newRow("more than 200 rows")
        << "rows201.xlsx" << QStringList{"「rows201.xlsx」的名單超過 200 列：一班的名單請分開匯入"};
    QTest::newRow("larger than 5 MB")
        << "large.xlsx" << QStringList{"「large.xlsx」有 5.0 MB，太大了：名單檔最多 5 MB"};
    // Cell faults name the cell, B3 here, instead of the file.
    QTest::newRow("a name by a formula without its value")
        << "formula.xlsx"
        << QStringList{
               "儲存格 B3 是公式，檔案裡沒有存下它算出的值：請在試算表程式打開、存檔後再"
               "匯入，或把公式改成值"};
    // Spreadsheet faults count rows with 列 rather than lines with 行, and all seat faults are
    // listed together.
    QTest::newRow("seats used twice, too large, not whole")
        << "bad_seats.xlsx"
        << QStringList{"第 3 列：「陳美玲」的座號 3 和第 2 列重複",
                       "第 4 列：「林志豪」的座號「100」不是 1 到 99 的整數",
                       "第 5 列：「Amy」的座號「2.5」不是 1 到 99 的整數"};
#endif
  }
  // A refusal must leave both pupils and names empty.
  void refused() {
    QFETCH(QString, name);
    QFETCH(QStringList, errors);
    const records::ClassListResult result = records::readClassListFile(file(name));
    QCOMPARE(result.errors, errors);
    QVERIFY(result.pupils.isEmpty() && result.names.isEmpty());
  }

  // Damaged files: the message names the file, says it is damaged and what was found.
  void damaged_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");
#ifdef VANTOR_SPREADSHEETS
    // Only the file-name prefix, the word 壞了 and this keyword are checked. The rest of each
    // message is not fixed here.
    QTest::newRow("xlsx cut in half") << "cut.xlsx"
                                      << "壓縮格式壞了";
    QTest::newRow("text named .xlsx") << "not_a_sheet.xlsx"
                                      << "不是一個試算表檔";
    QTest::newRow("a part whose checksum does not match") << "checksum.xlsx"
                                                          << "檢查碼不對";
    QTest::newRow("a part that unpacks to 64 MB") << "bomb.xlsx"
                                                  << "解開後太大";
    QTest::newRow("entities that expand a billion times") << "entities.xlsx"
                                                          << "DTD";
    QTest::newRow("xls cut short") << "cut.xls"
                                   << "讀不出來";
#else
    // Skipping in the data function skips damaged entirely in this build.
    QSKIP("this build reads no spreadsheets");
#endif
  }
  void damaged() {
    QFETCH(QString, name);
    QFETCH(QString, what);
    const records::ClassListResult result = records::readClassListFile(file(name));
    QCOMPARE(result.errors.size(), 1);
    const QString error = result.errors.first();
    QVERIFY2(error.startsWith("「" + name + "」") && error.contains(QStringLiteral("壞了")) &&
                 error.contains(what),
             qPrintable(error));
    QVERIFY(result.pupils.isEmpty());
  }

#ifndef VANTOR_SPREADSHEETS
  // A build without the spreadsheet readers says so, and still reads CSV.
  void spreadsheetsRefusedByThisBuild() {
    QFile zip(file(QStringLiteral("list.xlsx")));
    QVERIFY(zip.open(QIODevice::WriteOnly));
    // The file starts with the four-byte ZIP signature followed by zeros. That is enough for it to
    // be taken for a spreadsheet and refused by name.
    zip.write(QByteArray("PK\x03\x04", 4) + QByteArray(100, '\0'));
    zip.close();
    const records::ClassListResult result = records::readClassListFile(zip.fileName());
    QCOMPARE(result.errors.size(), 1);
    QVERIFY2(result.errors.first().startsWith(QStringLiteral("「list.xlsx」是試算表檔")),
             qPrintable(result.errors.first()));
  }
#endif
};

QTEST_APPLESS_MAIN(ClassListFileTest)
#include "tst_classlistfile.moc"
