// The CSV export a teacher opens in a spreadsheet, and the reader of the same quoting.
#include <QTest>
#include <QTimeZone>
#include <ctime>

#include "records/CsvFormat.h"

using records::AnswerRecord;

// Lets AnswerRecord be used as a QTest data column in row_data.
Q_DECLARE_METATYPE(AnswerRecord)

namespace {

// A fixed instant at UTC+8, so expected rows do not depend on the machine's clock or time zone.
const QDateTime kMorning(QDate(2026, 12, 17), QTime(9, 15, 2), QTimeZone(8 * 3600));

// A right reading answer to 3:05, typed as 3 and 5, checked after 4.26 s.
AnswerRecord reading() {
  AnswerRecord answer;
  answer.pupil = QStringLiteral("王小明");
  answer.answeredAt = kMorning;
  answer.practice = records::Practice::Reading;
  answer.level = QStringLiteral("五分");
  answer.askedHour = 3;
  answer.askedMinute = 5;
  answer.answerHour = QStringLiteral("3");
  answer.answerMinute = QStringLiteral("5");
  answer.hourRight = true;
  answer.minuteRight = true;
  // The seconds column is rounded to one decimal, so 4.26 is written as 4.3.
  answer.seconds = 4.26;
  return answer;
}

// Applies one change to the base answer, so each row states only the fields it varies.
template <typename Change>
AnswerRecord reading(Change change) {
  AnswerRecord answer = reading();
  change(answer);
  return answer;
}

AnswerRecord named(const QString &pupil) {
  return reading([&](AnswerRecord &a) { a.pupil = pupil; });
}

// Everything after the name for the base answer. The question is padded to two minute digits, the
// answer is as typed, and six empty columns follow the seconds.
const QString kRest =
    QStringLiteral(",2026-12-17T09:15:02+08:00,讀鐘,五分,3:05,3:5,對,對,4.3,,,,,,\r\n");
const QString kTwentyHan = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸");

}  // namespace

class CsvFormatTest : public QObject {
  Q_OBJECT

 private slots:
  // A UTF-8 byte-order mark, fifteen columns, and CRLF. csvRow must write the same column order.
  void header() {
    QCOMPARE(
        records::csvHeader(),
        QByteArray("\xEF\xBB\xBF") +
            QStringLiteral("姓名,時間,練習,程度,題目,回答,時針,分針,秒數,提示,撥過指針,錯誤,時段,"
                           "輪次,座號\r\n")
                .toUtf8());
  }

  void row_data() {
    QTest::addColumn<AnswerRecord>("answer");
    QTest::addColumn<QString>("row");

    QTest::newRow("right reading answer") << reading() << QStringLiteral("王小明") + kRest;
    // Both hints give 時分 in the hint column. 12 seconds is written as 12.0.
    QTest::newRow("wrong setting answer, both hints, a mistake")
        << reading([](AnswerRecord &a) {
             a.practice = records::Practice::Setting;
             a.level = QStringLiteral("任意");
             a.askedHour = 12;
             a.askedMinute = 40;
             a.answerHour = QStringLiteral("8");
             a.answerMinute = QStringLiteral("0");
             a.hourRight = false;
             a.minuteRight = false;
             a.seconds = 12;
             a.hourHintShown = true;
             a.minuteHintShown = true;
             a.mistake = QStringLiteral("長短針弄反");
           })
        << QStringLiteral(
               "王小明,2026-12-17T09:15:02+08:00,撥鐘,任意,12:40,8:0,錯,錯,12.0,時分,,"
               "長短針弄反,,,\r\n");
    // Answer boxes are written as typed, so 05 keeps its zero and 15 stays 15. 是 marks that the
    // hands were moved.
    QTest::newRow("minute hint only, hands moved, typed with two digits")
        << reading([](AnswerRecord &a) {
             a.answerHour = QStringLiteral("15");
             a.answerMinute = QStringLiteral("05");
             a.hourRight = false;
             a.minuteHintShown = true;
             a.movedHands = true;
           })
        << QStringLiteral(
               "王小明,2026-12-17T09:15:02+08:00,讀鐘,五分,3:05,15:05,錯,對,4.3,分,是,,,,\r\n");
    // An empty box leaves its side of the colon empty. With both boxes empty the cell is empty,
    // not a lone colon.
    QTest::newRow("hour box empty")
        << reading([](AnswerRecord &a) { a.answerHour.clear(); })
        << QStringLiteral("王小明,2026-12-17T09:15:02+08:00,讀鐘,五分,3:05,:5,對,對,4.3,,,,,,\r\n");
    QTest::newRow("minute box empty")
        << reading([](AnswerRecord &a) { a.answerMinute.clear(); })
        << QStringLiteral("王小明,2026-12-17T09:15:02+08:00,讀鐘,五分,3:05,3:,對,對,4.3,,,,,,\r\n");
    QTest::newRow("both boxes empty") << reading([](AnswerRecord &a) {
      a.answerHour.clear();
      a.answerMinute.clear();
    }) << QStringLiteral("王小明,2026-12-17T09:15:02+08:00,讀鐘,五分,3:05,,對,對,4.3,,,,,,\r\n");
    // The offset stored in the QDateTime is kept, half hours included. The same instant at -05:30
    // falls on the previous day at 19:45.
    QTest::newRow("west of Greenwich") << reading([](AnswerRecord &a) {
      a.answeredAt = a.answeredAt.toOffsetFromUtc(-5 * 3600 - 1800);
    }) << QStringLiteral("王小明,2026-12-16T19:45:02-05:30,讀鐘,五分,3:05,3:5,對,對,4.3,,,,,,\r\n");
    // UTC is written with a numeric +00:00 rather than Z.
    QTest::newRow("UTC is written as +00:00") << reading([](AnswerRecord &a) {
      a.answeredAt = a.answeredAt.toUTC();
    }) << QStringLiteral("王小明,2026-12-17T01:15:02+00:00,讀鐘,五分,3:05,3:5,對,對,4.3,,,,,,\r\n");
    // An invalid QDateTime leaves the time column empty.
    QTest::newRow("no time known")
        << reading([](AnswerRecord &a) { a.answeredAt = QDateTime(); })
        << QStringLiteral("王小明,,讀鐘,五分,3:05,3:5,對,對,4.3,,,,,,\r\n");

    // Names: quoted where RFC 4180 needs it, guarded where a spreadsheet would run a formula,
    // otherwise exactly as kept.
    const QString guarded = QStringLiteral("'");
    // The apostrophe goes in front first. Because the text contains quotes, the cell is then
    // quoted and each inner quote doubled.
    QTest::newRow("name =") << named(QStringLiteral("=HYPERLINK(\"x\")"))
                            << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"") + kRest;
    QTest::newRow("name +") << named(QStringLiteral("+1"))
                            << guarded + QStringLiteral("+1") + kRest;
    QTest::newRow("name -") << named(QStringLiteral("-1"))
                            << guarded + QStringLiteral("-1") + kRest;
    QTest::newRow("name @") << named(QStringLiteral("@SUM(A1)"))
                            << guarded + QStringLiteral("@SUM(A1)") + kRest;
    // Tab and CR also get the guard. CR also forces quoting; tab does not.
    QTest::newRow("name tab") << named(QStringLiteral("\tA")) << QStringLiteral("'\tA") + kRest;
    QTest::newRow("name CR") << named(QStringLiteral("\rA")) << QStringLiteral("\"'\rA\"") + kRest;
    QTest::newRow("= with a comma")
        << named(QStringLiteral("=1,2")) << QStringLiteral("\"'=1,2\"") + kRest;
    // Only the first character decides the guard.
    QTest::newRow("= later in the name")
        << named(QStringLiteral("A=1")) << QStringLiteral("A=1") + kRest;
    QTest::newRow("comma") << named(QStringLiteral("Wang, Amy"))
                           << QStringLiteral("\"Wang, Amy\"") + kRest;
    QTest::newRow("quotes") << named(QStringLiteral("Amy \"A\" Wang"))
                            << QStringLiteral("\"Amy \"\"A\"\" Wang\"") + kRest;
    QTest::newRow("line feed") << named(QStringLiteral("A\nB"))
                               << QStringLiteral("\"A\nB\"") + kRest;
    // A leading apostrophe neither triggers the guard nor forces quoting.
    QTest::newRow("SQL in a name") << named(QStringLiteral("'); DROP TABLE x;--"))
                                   << QStringLiteral("'); DROP TABLE x;--") + kRest;
    QTest::newRow("20 Chinese characters") << named(kTwentyHan) << kTwentyHan + kRest;
    QTest::newRow("beyond the BMP")
        << named(QStringLiteral("𠮷田")) << QStringLiteral("𠮷田") + kRest;
    // The guard applies to the joined answer cell: hour -3 and minute 5 make -3:5, which starts
    // with a minus.
    QTest::newRow("answer guarded too")
        << reading([](AnswerRecord &a) { a.answerHour = QStringLiteral("-3"); })
        << QStringLiteral(
               "王小明,2026-12-17T09:15:02+08:00,讀鐘,五分,3:05,'-3:5,對,對,4.3,,,,,,\r\n");

    // Every practice beyond the 12-hour face: its name, its question and answer in words or
    // 24-hour digits, the boxes' marks in 時針 and 分針, and the part of the day's mark last.
    const QString at = QStringLiteral("王小明,2026-12-17T09:15:02+08:00,");
    // These practices write questionText and answerText in place of the clock digits. The 時段
    // column holds 對 or 錯 from partRight.
    QTest::newRow("一天的時間, part of the day wrong")
        << reading([](AnswerRecord &a) {
             a.practice = records::Practice::TimeOfDay;
             a.level = QStringLiteral("整點");
             a.askedMinute = 40;
             a.answerMinute = QStringLiteral("40");
             a.questionText = QStringLiteral("下午 3:40");
             a.answerText = QStringLiteral("上午 3:40");
             a.partRight = false;
             a.mistake = QStringLiteral("上午下午弄反");
           })
        << at + QStringLiteral(
                    "一天的時間,整點,下午 3:40,上午 3:40,對,對,4.3,,,上午下午弄反,錯,,\r\n");
    QTest::newRow("24小時制, reading, all right") << reading([](AnswerRecord &a) {
      a.practice = records::Practice::TwentyFour;
      a.level = QStringLiteral("讀下午晚上");
      a.askedMinute = 40;
      a.answerHour = QStringLiteral("15");
      a.answerMinute = QStringLiteral("40");
      a.questionText = QStringLiteral("下午 3:40");
      a.answerText = QStringLiteral("15:40");
      a.partRight = true;
    }) << at + QStringLiteral("24小時制,讀下午晚上,下午 3:40,15:40,對,對,4.3,,,,對,,\r\n");
    // 時針 shows 錯 from hourRight. The mistake text goes in 錯誤.
    QTest::newRow("24小時制, hours box wrong: 少加 12") << reading([](AnswerRecord &a) {
      a.practice = records::Practice::TwentyFour;
      a.level = QStringLiteral("讀下午整點");
      a.askedMinute = 0;
      a.answerMinute = QStringLiteral("00");
      a.hourRight = false;
      a.questionText = QStringLiteral("下午 3:00");
      a.answerText = QStringLiteral("3:00");
      a.partRight = true;
      a.mistake = QStringLiteral("少加 12");
    }) << at + QStringLiteral("24小時制,讀下午整點,下午 3:00,3:00,錯,對,4.3,,,少加 12,對,,\r\n");
    // With partRight left unset, the 時段 column is empty.
    QTest::newRow("經過多久: no part of the day") << reading([](AnswerRecord &a) {
      a.practice = records::Practice::Elapsed;
      a.level = QStringLiteral("整時");
      a.questionText = QStringLiteral("3:00→7:00");
      a.answerText = QStringLiteral("3:00");
      a.hourRight = false;
      a.mistake = QStringLiteral("數了數字不是間隔");
    }) << at + QStringLiteral("經過多久,整時,3:00→7:00,3:00,錯,對,4.3,,,數了數字不是間隔,,,\r\n");
    // A comma in the question text quotes the cell, the same as in a name.
    QTest::newRow("再過多久, with a comma in the question")
        << reading([](AnswerRecord &a) {
             a.practice = records::Practice::Later;
             a.level = QStringLiteral("跨中午");
             a.questionText = QStringLiteral("上午 11:45 再過 1:25, 是幾點");
             a.answerText = QStringLiteral("下午 1:10");
           })
        << at + QStringLiteral(
                    "再過多久,跨中午,\"上午 11:45 再過 1:25, 是幾點\",下午 "
                    "1:10,對,對,4.3,,,,,,\r\n");
    QTest::newRow("texts guarded as formulas") << reading([](AnswerRecord &a) {
      a.practice = records::Practice::Later;
      a.level = QStringLiteral("借位");
      a.questionText = QStringLiteral("=1+2");
      a.answerText = QStringLiteral("@A1");
    }) << at + QStringLiteral("再過多久,借位,'=1+2,'@A1,對,對,4.3,,,,,,\r\n");
    // answerText fills the answer column even when both boxes are empty.
    QTest::newRow("a text stands for empty boxes") << reading([](AnswerRecord &a) {
      a.practice = records::Practice::Elapsed;
      a.level = QStringLiteral("借位");
      a.answerHour.clear();
      a.answerMinute.clear();
      a.answerText = QStringLiteral("4:00");
    }) << at + QStringLiteral("經過多久,借位,3:05,4:00,對,對,4.3,,,,,,\r\n");
  }
  void row() {
    QFETCH(AnswerRecord, answer);
    QFETCH(QString, row);
    // Comparing as decoded text makes a failing row print readable Chinese.
    QCOMPARE(QString::fromUtf8(records::csvRow(answer)), row);
  }

  // The round and the seat come last, after the part of the day's mark; a round's text is
  // guarded like any other.
  void roundAndSeat() {
    const QString at =
        QStringLiteral("王小明,2026-12-17T09:15:02+08:00,讀鐘,五分,3:05,3:5,對,對,4.3,,,,,");
    AnswerRecord answer = reading();
    answer.round = QStringLiteral("7d1c2a10/go-1");
    // The round goes in 輪次 and the seat 7 in 座號. The call without a seat leaves 座號 empty.
    QCOMPARE(QString::fromUtf8(records::csvRow(answer, 7)),
             at + QStringLiteral("7d1c2a10/go-1,7\r\n"));
    answer.round = QStringLiteral("=1+1");
    QCOMPARE(QString::fromUtf8(records::csvRow(answer)), at + QStringLiteral("'=1+1,\r\n"));
  }

  // Local time carries the offset of its own date, so summer and winter rows both say which
  // clock they were kept by. Central European time: +01:00 in winter, +02:00 in summer.
  void localTimeHasItsOffset() {
    // The run is switched to a zone with summer time, and tzset() makes local time use it. TZ is
    // restored before the comparisons, because a failing QCOMPARE returns early and would
    // otherwise leave TZ changed for later tests.
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    const QString winter =
        records::csvTimestamp(QDateTime(QDate(2026, 1, 10), QTime(8, 0), Qt::LocalTime));
    const QString summer =
        records::csvTimestamp(QDateTime(QDate(2026, 7, 10), QTime(8, 0), Qt::LocalTime));
    // isNull tells an unset TZ from one set to empty, so each is restored as it was.
    if (oldZone.isNull())
      qunsetenv("TZ");
    else
      qputenv("TZ", oldZone);
    tzset();
    QCOMPARE(winter, QStringLiteral("2026-01-10T08:00:00+01:00"));
    QCOMPARE(summer, QStringLiteral("2026-07-10T08:00:00+02:00"));
  }

  // What a spreadsheet reads back from written rows: every name whole, in its own cell, with
  // only the guard added.
  void rowsReadBack() {
    const QStringList names = {QStringLiteral("Wang, \"Amy\""), QStringLiteral("A\r\nB"),
                               QStringLiteral("=1+1"), QStringLiteral("𠮷"), kTwentyHan};
    QByteArray file = records::csvHeader();
    for (const QString &name : names) file += records::csvRow(named(name));

    // readCsv takes text, so the three-byte BOM is cut off first.
    const QString text = QString::fromUtf8(file.mid(3));
    const records::CsvReading read = records::readCsv(text);
    QCOMPARE(read.unclosedQuoteLine, 0);
    QCOMPARE(read.records.size(), names.size() + 1);
    QCOMPARE(read.records[0].fields.size(), 15);
    for (int i = 0; i < names.size(); ++i) {
      const QStringList &fields = read.records[i + 1].fields;
      QCOMPARE(fields.size(), 15);
      // Reading back undoes the quoting but keeps the guard apostrophe.
      QCOMPARE(fields[0], records::guardedText(names[i]));
      // Columns 11 to 14, mistake through seat, are empty for the base answer.
      for (int empty = 11; empty < 15; ++empty) QCOMPARE(fields[empty], QString());
    }
    // The name with a line break takes two lines; the row after it starts on line 5.
    QCOMPARE(read.records[3].line, 5);
  }

  // Each row gives the text, each record's fields, and the line each record starts on, counting
  // from 1.
  void readCsv_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<int>>("lines");
    using Rows = QList<QStringList>;
    QTest::newRow("LF, no final break") << "a,b\nc" << Rows{{"a", "b"}, {"c"}} << QList<int>{1, 2};
    // LF, CRLF and a lone CR each end a record.
    QTest::newRow("CRLF and a lone CR") << "a\r\nb\rc\r\n"
                                        << Rows{{"a"}, {"b"}, {"c"}} << QList<int>{1, 2, 3};
    QTest::newRow("empty cells") << ",a,\n" << Rows{{"", "a", ""}} << QList<int>{1};
    // A blank line in the middle becomes a record with one empty field. Only blank lines,
    // whitespace lines and all-empty rows at the end are dropped.
    QTest::newRow("blank line in the middle") << "a\n\nb\n"
                                              << Rows{{"a"}, {""}, {"b"}} << QList<int>{1, 2, 3};
    QTest::newRow("blank lines and empty rows at the end") << "a,b\n,\n \n\r\n"
                                                           << Rows{{"a", "b"}} << QList<int>{1};
    QTest::newRow("quoted comma, quote and line break")
        << "\"a,b\",\"say \"\"hi\"\"\",\"x\r\ny\"\nz"
        << Rows{{"a,b", "say \"hi\"", "x\r\ny"}, {"z"}} << QList<int>{1, 3};
    // A quote opens a quoted cell only at the start of the cell.
    QTest::newRow("quote inside an unquoted cell is a character")
        << "a\"b,c" << Rows{{"a\"b", "c"}} << QList<int>{1};
    QTest::newRow("empty text") << "" << Rows{} << QList<int>{};
  }
  void readCsv() {
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<int>, lines);
    const records::CsvReading read = records::readCsv(text);
    QCOMPARE(read.unclosedQuoteLine, 0);
    QList<QStringList> gotRows;
    QList<int> gotLines;
    for (const records::CsvRecord &record : read.records) {
      gotRows.append(record.fields);
      gotLines.append(record.line);
    }
    QCOMPARE(gotRows, rows);
    QCOMPARE(gotLines, lines);
  }

  // The line where the unclosed quote opened is reported, and every record is dropped, including
  // the complete ones before it.
  void unclosedQuoteNamesItsLineAndGivesNothing() {
    const records::CsvReading read = records::readCsv(u"a\nb\n\"c,\nd\n");
    QCOMPARE(read.unclosedQuoteLine, 3);
    QVERIFY(read.records.isEmpty());
  }
};

QTEST_APPLESS_MAIN(CsvFormatTest)
#include "tst_csvformat.moc"
