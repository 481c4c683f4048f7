// Reading a class list as a school's roster exports it: one name a line or a CSV with a 姓名
// column, in UTF-8 or Big5, with seat numbers where the list has them; a faulty file gives a
// message per faulty line and no names at all.
#include <QHash>
#include <QStringConverter>
#include <QTest>

#include "records/ClassList.h"

namespace {

// Encodes a test text as UTF-8 bytes. kBom is added separately to the rows that need a byte-order
// mark.
QByteArray utf8(QStringView text) {
  return text.toUtf8();
}

// The rows' texts as Excel on a Traditional Chinese Windows saves them (code page 950), written
// out byte for byte so that the test does not lean on the decoder it checks.
QByteArray big5(QStringView text) {
  // The table is keyed by the exact Unicode text, so each Big5 row can be written as readable text
  // while the parser still gets fixed bytes. The static hash is built once, on the first call.
  static const QHash<QString, QByteArray> bytes = {
      {QStringLiteral("王小明\r\n陳美玲\r\n林志豪\r\n"),
       QByteArray(
           "\xA4\xFD\xA4\x70\xA9\xFA\r\n\xB3\xAF\xAC\xFC\xAC\xC2\r\n\xAA\x4C\xA7\xD3\xBB\xA8\r\n")},
      {QStringLiteral("座號,姓名\r\n1,王小明\r\n2,陳美玲\r\n3,林志豪\r\n"),
       QByteArray("\xAE\x79\xB8\xB9,\xA9\x6D\xA6\x57\r\n1,\xA4\xFD\xA4\x70\xA9\xFA\r\n2,"
                  "\xB3\xAF\xAC\xFC\xAC\xC2\r\n3,\xAA\x4C\xA7\xD3\xBB\xA8\r\n")},
      {QStringLiteral("王小明\r\n陳"), QByteArray("\xA4\xFD\xA4\x70\xA9\xFA\r\n\xB3\xAF")},
      {QStringLiteral("\r\n"), QByteArray("\r\n")},
      {QStringLiteral("王小明\r\n陳美玲"),
       QByteArray("\xA4\xFD\xA4\x70\xA9\xFA\r\n\xB3\xAF\xAC\xFC\xAC\xC2")},
  };
  // The lookup matches the whole string, line breaks included. A new Big5 row therefore needs its
  // own entry here, or qFatal aborts the whole run instead of returning empty bytes.
  const auto found = bytes.constFind(text.toString());
  if (found == bytes.constEnd()) qFatal("no Big5 bytes written out for a test text");
  return *found;
}

// The UTF-8 byte-order mark. It is prepended to files to check that the parser skips it before it
// looks for names or a header.
const QByteArray kBom("\xEF\xBB\xBF");

// The pupils as "17 王小明", or the name alone for a pupil without a seat.
QStringList shown(const QList<records::ListedPupil> &pupils) {
  QStringList out;
  // A pupil with seat 5 named Amy shows as "5 Amy". A pupil whose optional seat is empty shows the
  // name alone.
  for (const records::ListedPupil &p : pupils)
    out << (p.seat ? QStringLiteral("%1 %2").arg(*p.seat).arg(p.name) : p.name);
  return out;
}

// Builds a one-column list under a 姓名 header with LF endings. The header is not counted as a row:
// rowsOfNames(200) has 201 lines, 200 pupils, and is accepted.
QByteArray rowsOfNames(int count) {
  QByteArray file = "姓名\n";
  for (int i = 1; i <= count; ++i) file += "學生" + QByteArray::number(i) + "\n";
  return file;
}
// Twenty Han characters, one UTF-16 unit each, which is the longest name accepted. Rows add one
// character to pass the limit, or take left(19) to stay on it.
const QString kTwentyHan = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸");

}  // namespace

class ClassListTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
#ifndef _WIN32
    // Debian's Qt reads Big5 through ICU (Windows through its code page 950): without it the Big5
    // rows below would only see the message that Big5 cannot be read.
    QVERIFY(QStringDecoder("Big5").isValid());
#endif
  }

  // Each row pairs raw file bytes with the names expected, in file order. Every row must parse
  // with no errors at all.
  void names_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("names");
    const QStringList three = {QStringLiteral("王小明"), QStringLiteral("陳美玲"),
                               QStringLiteral("林志豪")};

    QTest::newRow("one a line, LF") << utf8(u"王小明\n陳美玲\n林志豪") << three;
    // Blank and whitespace-only lines at the end are dropped. The faults rows show that a blank
    // line between names is an error, so only the end of the file is forgiven.
    QTest::newRow("CRLF, blank lines at the end")
        << utf8(u"王小明\r\n陳美玲\r\n林志豪\r\n\r\n  \r\n") << three;
    QTest::newRow("byte-order mark") << kBom + utf8(u"王小明\r\n陳美玲\r\n林志豪\r\n") << three;
    QTest::newRow("names trimmed, any script")
        << utf8(u"  王小明 \n\tAmy Chen\n Ngô Thị Hoa\n")
        << QStringList{QStringLiteral("王小明"), QStringLiteral("Amy Chen"),
                       QStringLiteral("Ngô Thị Hoa")};
    // A quoted line is read as a CSV cell: the quotes go, a doubled quote becomes one, and a comma
    // inside stays part of the name.
    QTest::newRow("a quoted line is unquoted")
        << utf8(u"\"Chen, Amy\"\n\"Amy \"\"A\"\" Wang\"\n")
        << QStringList{QStringLiteral("Chen, Amy"), QStringLiteral("Amy \"A\" Wang")};
    // The limit counts code points. 𠮷 plus 19 Han is 21 UTF-16 units but 20 characters, so that
    // name is accepted.
    QTest::newRow("20 characters; 𠮷 counts as one")
        << utf8(kTwentyHan + QStringLiteral("\n𠮷") + kTwentyHan.left(19) + QStringLiteral("\n"))
        << QStringList{kTwentyHan, QStringLiteral("𠮷") + kTwentyHan.left(19)};
    // The parser keeps a leading quote, equals or minus as typed. It neither strips nor guards
    // such characters.
    QTest::newRow("names that look like code stay as written")
        << utf8(u"'); DROP TABLE x;--\n=1+1\n-小明\n")
        << QStringList{QStringLiteral("'); DROP TABLE x;--"), QStringLiteral("=1+1"),
                       QStringLiteral("-小明")};

    // With a header, only the 姓名 column is read, wherever it sits. Quoted cells with commas or
    // doubled quotes in other columns do not shift the columns.
    QTest::newRow("header 姓名 among other columns, quoted cells")
        << kBom + utf8(
                      u"座號,姓名,備註\r\n1,王小明,\"愛畫畫, 愛唱歌\"\r\n2,\"陳美玲\",\"說 "
                      u"\"\"早安\"\"\"\r\n"
                      u"3,林志豪,\r\n")
        << three;
    // The header is matched against name as well as 姓名, in any letter case.
    QTest::newRow("header name, any case, quoted name with a comma")
        << utf8(u"No,NAME\n1,\"Chen, Amy\"\n2,Bob\n")
        << QStringList{QStringLiteral("Chen, Amy"), QStringLiteral("Bob")};
    // Rows whose cells are all empty at the end are dropped, like trailing blank lines in a
    // one-column file.
    QTest::newRow("empty rows at the end, as a spreadsheet writes them")
        << utf8(u"姓名,座號\r\n王小明,1\r\n陳美玲,2\r\n林志豪,3\r\n,\r\n,\r\n") << three;
    QTest::newRow("a note over two lines in another column")
        << utf8(u"姓名,備註\n王小明,\"第一行\n第二行\"\n陳美玲,\n林志豪,\n") << three;

    // The file carries no encoding mark, so Big5 must be told from UTF-8 by the bytes alone.
    QTest::newRow("Big5, one a line") << big5(u"王小明\r\n陳美玲\r\n林志豪\r\n") << three;
    QTest::newRow("Big5 CSV with a header, as Excel saves it")
        << big5(u"座號,姓名\r\n1,王小明\r\n2,陳美玲\r\n3,林志豪\r\n") << three;
    // The WriteBom flag puts a UTF-16LE byte-order mark first, and that mark is what identifies
    // the encoding. This row also has no final line break.
    QTest::newRow("UTF-16 with a byte-order mark")
        << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(
               u"王小明\r\n陳美玲\r\n林志豪"))
        << three;
  }
  // Errors are compared first, so a failing row prints the parser's messages rather than just a
  // false ok().
  void names() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    const records::ClassListResult result = records::parseClassList(file);
    QCOMPARE(result.errors, QStringList());
    QVERIFY(result.ok());
    QCOMPARE(result.names, names);
    QCOMPARE(result.pupils.size(), names.size());
  }

  // Seat numbers from a 座號 column or before each name; a list without them keeps its order.
  void seats_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("pupils");
    // Leading zeros are dropped, so 05 becomes seat 5. Pupils stay in file order rather than being
    // sorted by seat.
    QTest::newRow("座號 column, any order")
        << utf8(u"座號,姓名\r\n17,王小明\r\n2,陳美玲\r\n05,林志豪\r\n")
        << QStringList{"17 王小明", "2 陳美玲", "5 林志豪"};
    // The seat and name columns are found by header in either order. An empty seat cell leaves
    // that pupil without a seat, and spaces around a seat are trimmed.
    QTest::newRow("seat column after the names, one seat missing")
        << utf8(u"Name,Seat\nAmy,1\nBob,\nCat, 3 \n") << QStringList{"1 Amy", "Bob", "3 Cat"};
    // Without a seat column, a number at the start of a line is a seat when a space, full stop,
    // ideographic comma, tab or parenthesis follows it. A full-width digit counts the same as its
    // ASCII digit.
    QTest::newRow("numbers before the names, in every way they are typed")
        << utf8(u"1 王小明\n2.陳美玲\n３、林志豪\n4\tAmy Chen\n99)Bob\n")
        << QStringList{"1 王小明", "2 陳美玲", "3 林志豪", "4 Amy Chen", "99 Bob"};
    QTest::newRow("some lines without a number")
        << utf8(u"王小明\n7 陳美玲\n林志豪\n") << QStringList{"王小明", "7 陳美玲", "林志豪"};
    QTest::newRow("no numbers: the file's order")
        << utf8(u"陳美玲\n王小明\n") << QStringList{"陳美玲", "王小明"};
    // The digits in these names come last, so none is read as a seat, and the expected list is the
    // names alone.
    QStringList twoHundred;
    for (int i = 1; i <= 200; ++i) twoHundred << QStringLiteral("學生%1").arg(i);
    QTest::newRow("200 rows, the most a list has") << rowsOfNames(200) << twoHundred;
  }
  void seats() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, pupils);
    const records::ClassListResult result = records::parseClassList(file);
    QCOMPARE(result.errors, QStringList());
    QCOMPARE(shown(result.pupils), pupils);
  }

  // Each row lists every expected message in order. Line numbers count physical lines from 1, with
  // the header included.
  void faults_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("blank line in the middle")
        << utf8(u"王小明\n\n陳美玲\n") << QStringList{QStringLiteral("第 2 行：名字是空的")};
    QTest::newRow("blank row in a CSV") << utf8(u"座號,姓名\r\n1,王小明\r\n\r\n3,林志豪\r\n")
                                        << QStringList{QStringLiteral("第 3 行：名字是空的")};
    QTest::newRow("only spaces") << utf8(u"王小明\n   \n陳美玲\n")
                                 << QStringList{QStringLiteral("第 2 行：名字是空的")};
    // 21 characters are reported. The message quotes the first 20 characters followed by an
    // ellipsis.
    QTest::newRow("21 characters")
        << utf8(QStringLiteral("王小明\n") + kTwentyHan + QStringLiteral("子\n"))
        << QStringList{
               QStringLiteral("第 2 行：名字「%1…」有 21 個字，最多只能 20 個字").arg(kTwentyHan)};
    // With 𠮷 first, the quoted part is 𠮷 plus 19 Han, which is 20 code points. The cut is made by
    // characters and keeps the surrogate pair whole.
    QTest::newRow("21 characters with 𠮷")
        << utf8(QStringLiteral("𠮷") + kTwentyHan + QStringLiteral("\n"))
        << QStringList{QStringLiteral("第 1 行：名字「𠮷%1…」有 21 個字，最多只能 20 個字")
                           .arg(kTwentyHan.left(19))};
    // Names are compared after trimming. The message names the line where the name first appeared.
    QTest::newRow("duplicate after trimming")
        << utf8(u"王小明\n陳美玲\n 王小明\n")
        << QStringList{QStringLiteral("第 3 行：名字「王小明」和第 1 行重複")};
    // The precomposed é and e followed by a combining acute count as the same name. The message
    // quotes the name as this line spells it.
    QTest::newRow("duplicate in another Unicode form")
        << utf8(u"Zoé\nZoe\u0301\n")
        << QStringList{QStringLiteral("第 2 行：名字「Zoe\u0301」和第 1 行重複")};
    // %1 and %2 inside names must come through unchanged, which would fail if the name went into
    // the message before further placeholders were filled. The third name has 22 characters and is
    // cut to 20 in its message.
    QTest::newRow("a name with place holders in it")
        << utf8(
               u"%1%2\n%1%2\n"
               u"%2%1甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未\n")
        << QStringList{QStringLiteral("第 2 行：名字「%1%2」和第 1 行重複"),
                       QStringLiteral("第 3 行：名字「%2%1甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳…」有 22 "
                                      "個字，最多只能 20 個字")};
    QTest::newRow("every fault at once, good names not kept")
        << utf8(u"姓名,備註\r\n王小明,\"a\r\nb\"\r\n,\r\n陳美玲,\r\n王小明,\r\n林志豪,\r\n")
        << QStringList{QStringLiteral("第 4 行：名字是空的"),
                       QStringLiteral("第 6 行：名字「王小明」和第 2 行重複")};
    // A row with fewer cells than the 姓名 column's position is reported as missing that column, not
    // read as an empty name.
    QTest::newRow("a row without the name column")
        << utf8(u"座號,備註,姓名\n1,,王小明\n2\n")
        << QStringList{QStringLiteral("第 3 行：這一行少了「姓名」欄")};
    QTest::newRow("a quote that never closes")
        << utf8(u"姓名\n王小明\n\"陳美玲\n林志豪\n")
        << QStringList{QStringLiteral("第 3 行：引號沒有結束")};
    QTest::newRow("several columns, none for names")
        << utf8(u"座號,名字\n1,王小明\n")
        << QStringList{QStringLiteral(
               "第 1 行：有好幾欄，卻沒有「姓名」或「name」欄：請在第一行的標題加上「姓名」")};
    // A tab inside a name is rejected as a control character, although tabs around a name are
    // trimmed in names_data.
    QTest::newRow("a control character inside a name")
        << utf8(u"王\t小明\n")
        << QStringList{QStringLiteral("第 1 行：名字「王\t小明」裡有看不見的控制字元")};
    // A school's self-made character (Big5 user-defined area, FA 40) maps to a private-use
    // code point that no font here draws.
    QTest::newRow("Big5 self-made character")
        << big5(u"王小明\r\n陳") + QByteArray("\xFA\x40") + big5(u"\r\n")
        << QStringList{QStringLiteral(
               "第 2 行：名字「陳\uE000」裡有自造字，這台電腦顯示不出來：請改用標準字")};
    // Bytes that decode as neither encoding give one message for the whole file, with no line
    // number.
    QTest::newRow("neither UTF-8 nor Big5")
        << QByteArray("\x81\x20\xFF\n")
        << QStringList{
               QStringLiteral("名單不是 UTF-8 也不是 Big5 編碼的文字：請另存成 UTF-8 再匯入")};
    // Dropping the last byte leaves half a Big5 character. The whole file is refused rather than
    // decoding the part before it.
    QTest::newRow("Big5 cut in the middle of a character")
        << big5(u"王小明\r\n陳美玲").chopped(1)
        << QStringList{
               QStringLiteral("名單不是 UTF-8 也不是 Big5 編碼的文字：請另存成 UTF-8 再匯入")};
    QTest::newRow("a seat used twice")
        << utf8(u"座號,姓名\n3,王小明\n4,陳美玲\n3,林志豪\n")
        << QStringList{QStringLiteral("第 4 行：「林志豪」的座號 3 和第 2 行重複")};
    // Full-width １２ and ASCII 12 are the same seat.
    QTest::newRow("a leading number used twice, once in full width")
        << utf8(u"12 王小明\n１２ 陳美玲\n")
        << QStringList{QStringLiteral("第 2 行：「陳美玲」的座號 12 和第 1 行重複")};
    // Every bad seat gets its own message, quoting the cell as it was typed.
    QTest::newRow("seats out of range or not whole")
        << utf8(u"座號,姓名\n0,甲\n100,乙\n3.5,丙\n二,丁\n-4,戊\n")
        << QStringList{QStringLiteral("第 2 行：「甲」的座號「0」不是 1 到 99 的整數"),
                       QStringLiteral("第 3 行：「乙」的座號「100」不是 1 到 99 的整數"),
                       QStringLiteral("第 4 行：「丙」的座號「3.5」不是 1 到 99 的整數"),
                       QStringLiteral("第 5 行：「丁」的座號「二」不是 1 到 99 的整數"),
                       QStringLiteral("第 6 行：「戊」的座號「-4」不是 1 到 99 的整數")};
    // A number followed by a space is read as a seat even when it is 0, 100 or 2.5, and is then
    // rejected by the same range check.
    QTest::newRow("leading numbers out of range")
        << utf8(u"王小明\n0 陳美玲\n100 林志豪\n2.5 Amy\n")
        << QStringList{QStringLiteral("第 2 行：「陳美玲」的座號「0」不是 1 到 99 的整數"),
                       QStringLiteral("第 3 行：「林志豪」的座號「100」不是 1 到 99 的整數"),
                       QStringLiteral("第 4 行：「Amy」的座號「2.5」不是 1 到 99 的整數")};
    // More than 200 rows gives a single message with the row count and no per-line errors.
    QTest::newRow("201 rows") << rowsOfNames(201)
                              << QStringList{QStringLiteral(
                                     "名單有 201 列，最多只能 200 列：一班的名單請分開匯入")};
    // An empty file and a header-only file both fail rather than giving an empty list.
    QTest::newRow("empty file") << QByteArray() << QStringList{QStringLiteral("名單裡沒有名字")};
    QTest::newRow("header only") << kBom + utf8(u"姓名\r\n")
                                 << QStringList{QStringLiteral("名單裡沒有名字")};
  }
  // A faulty file must yield neither names nor pupils.
  void faults() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, errors);
    const records::ClassListResult result = records::parseClassList(file);
    QCOMPARE(result.errors, errors);
    QVERIFY(!result.ok());
    QCOMPARE(result.names, QStringList());
    QVERIFY(result.pupils.isEmpty());
  }
};

// Runs without constructing a QCoreApplication.
QTEST_APPLESS_MAIN(ClassListTest)
#include "tst_classlist.moc"
