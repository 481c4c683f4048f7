// The program's actions without a window, run as the user runs them: the built program, with no
// display at all, its exit status, its one line and the files it leaves.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "SampleAnswers.h"
#include "records/Store.h"

using namespace records;

// Runs the built program as a child process with no display and a fresh temporary home, then
// checks its exit status, its standard output and error, and the files it leaves. init gives every
// test function, and every data row, a new QTemporaryDir. program() points HOME and the XDG data
// and config folders into that folder, so the program cannot reach the real user's files. file()
// names a file in the folder and can also write it. After a run, the records are opened with Store
// to see which pupils were kept, and refusedWithMessage takes its cases from the table in
// refusedWithMessage_data.
class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void helpListsTheActions();
  void teacherPinFromTheProgram();
  void importThenExport();
  void importIntoDefaultRecords();
  void importSpreadsheets();
  void refusedWithMessage_data();
  void refusedWithMessage();

 private:
  // code stays -1 when the program does not finish within 60 s, and becomes -2 when it ends
  // abnormally; every real exit status is 0 or more.
  struct Run {
    int code = -1;
    QString out;
    QString err;
  };
  Run program(const QStringList &args);
  // The default bytes is a null QByteArray, so file(name) only returns the path and creates
  // nothing; any non-null array, even an empty one, is written.
  QString file(const QString &name, const QByteArray &bytes = {});

  // Replaced in init, so the previous test's folder is removed when the old QTemporaryDir is
  // destroyed.
  std::unique_ptr<QTemporaryDir> dir_;
};

void TestCommandLine::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

TestCommandLine::Run TestCommandLine::program(const QStringList &args) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // No display of any kind: the actions must not need one.
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QLatin1String(name));
  // With HOME and XDG_DATA_HOME inside the test folder, the default records land under data/, as
  // importIntoDefaultRecords expects.
  env.insert(QStringLiteral("HOME"), dir_->path());
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir_->filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_->filePath(QStringLiteral("config")));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(VANTOR_PROGRAM), args);
  Run run;
  // On a timeout, out and err stay empty and code stays -1.
  if (!process.waitForFinished(60000)) return run;
  run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

QString TestCommandLine::file(const QString &name, const QByteArray &bytes) {
  const QString path = dir_->filePath(name);
  if (!bytes.isNull()) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }
  return path;
}

void TestCommandLine::helpListsTheActions() {
  const Run run = program({QStringLiteral("--help")});
  QCOMPARE(run.code, 0);
  for (const char *option :
       {"--records", "--import-class", "--export-csv", "--set-teacher-pin", "--reset-teacher-pin"})
    QVERIFY2(run.out.contains(QLatin1String(option)), option);
}

// The teacher's PIN set from standard input through the program, kept only as a hash, then reset.
void TestCommandLine::teacherPinFromTheProgram() {
  const QString records = file(QStringLiteral("pin.sqlite"));
  QProcess set;
  set.start(QStringLiteral(VANTOR_PROGRAM),
            {QStringLiteral("--records"), records, QStringLiteral("--set-teacher-pin")});
  QVERIFY(set.waitForStarted());
  // The PIN is given on standard input with a newline, and closing the write channel sends
  // end-of-file, so the program has nothing more to wait for.
  set.write("48151623\n");
  set.closeWriteChannel();
  QVERIFY(set.waitForFinished(60000));
  QVERIFY2(set.exitCode() == 0, set.readAllStandardError().constData());
  QFile kept(records);
  QVERIFY(kept.open(QIODevice::ReadOnly));
  // The raw bytes of the records file must not contain the PIN digits as plain text.
  QVERIFY(!kept.readAll().contains("48151623"));
  const Run reset =
      program({QStringLiteral("--records"), records, QStringLiteral("--reset-teacher-pin")});
  QVERIFY2(reset.code == 0, qPrintable(reset.err));
  // Resetting the PIN prints exactly one line.
  QCOMPARE(reset.out.count(QLatin1Char('\n')), 1);
}

void TestCommandLine::importThenExport() {
  const QString records = file(QStringLiteral("class.sqlite"));
  // The names are text that looks like SQL, a twenty-character name, text that looks like a
  // spreadsheet formula, and a character outside the Basic Multilingual Plane; each must come back
  // unchanged and in order.
  const QStringList names{QStringLiteral("'); DROP TABLE x;--"),
                          QStringLiteral("一二三四五六七八九十一二三四五六七八九十"),
                          QStringLiteral("=SUM(A1)"), QStringLiteral("𠮷")};
  const QString list = file(QStringLiteral("list.txt"), names.join(QLatin1Char('\n')).toUtf8());

  Run run = program({QStringLiteral("--records"), records, QStringLiteral("--import-class"), list});
  QVERIFY2(run.code == 0, qPrintable(run.err));
  QCOMPARE(run.out.count(QLatin1Char('\n')), 1);
  // The one line reports the four imported pupils.
  QVERIFY2(run.out.contains(QStringLiteral("4 位")), qPrintable(run.out));
  {
    Store store;
    QVERIFY(store.openSqlite(records).canWrite());
    const auto pupils = store.pupils();
    QVERIFY(pupils);
    QStringList kept;
    for (const Pupil &p : *pupils) kept << p.name;
    QCOMPARE(kept, names);
    // Two answers are written straight through Store, for the first and the last name, so the
    // export must have exactly two data rows.
    QVERIFY(store.writeAnswer(sampleAnswer(names[0], 1)));
    QVERIFY(store.writeAnswer(sampleAnswer(names[3], 2)));
  }

  const QString csv = file(QStringLiteral("out.csv"));
  run = program({QStringLiteral("--records"), records, QStringLiteral("--export-csv"), csv});
  QVERIFY2(run.code == 0, qPrintable(run.err));
  QCOMPARE(run.out.count(QLatin1Char('\n')), 1);
  QVERIFY2(run.out.contains(QStringLiteral("2 筆")), qPrintable(run.out));
  QFile exported(csv);
  QVERIFY(exported.open(QIODevice::ReadOnly));
  const QByteArray bytes = exported.readAll();
  // The export starts with the UTF-8 byte order mark, which mid(3) strips before splitting.
  QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
  // Each line ends in CRLF, so the split gives header, two rows and an empty string after the last
  // CRLF.
  QCOMPARE(lines.size(), 4);  // header, two answers, and the end of the last line
  QVERIFY(lines[0].startsWith(QStringLiteral("姓名,時間,練習")));
  // The second data row is the answer for names[3].
  QVERIFY(lines[2].contains(QStringLiteral("𠮷")));
  // Nothing left beside it from writing it.
  QCOMPARE(QDir(dir_->path()).entryList({QStringLiteral("out.csv*")}, QDir::Files).size(), 1);
}

void TestCommandLine::importIntoDefaultRecords() {
#ifdef Q_OS_WIN
  QSKIP(
      "Windows names the user's application data folder itself (not from the environment): "
      "the program would import into the real user's records");
#endif
  // Two names are imported with no --records, so the program must pick its default records file.
  const QString list = file(QStringLiteral("list.txt"), QByteArray("小明\n小華\n"));
  const Run run = program({QStringLiteral("--import-class"), list});
  QVERIFY2(run.code == 0, qPrintable(run.err));
  // The user's application data folder, made for it.
  const QString records = dir_->filePath(QStringLiteral("data/P2_Vantor/records.sqlite"));
  QVERIFY(QFile::exists(records));
  Store store;
  QVERIFY(store.openSqlite(records).canWrite());
  // store.pupils() is dereferenced without a check; the QVERIFY above has already shown the file
  // opens.
  QCOMPARE(store.pupils()->size(), 2);
}

// The school's lists as they come, written by Debian's writers (tests/records/
// write_class_lists.py): each kind imported; a password-protected one refused by its name, with
// nothing added.
void TestCommandLine::importSpreadsheets() {
#if !defined(VANTOR_SPREADSHEETS) || !defined(VANTOR_LIST_WRITER)
  QSKIP("this build reads no spreadsheets, or their writers are missing");
#else
  QProcess writer;
  // The script writes the class lists into the test folder.
  writer.start(QStringLiteral(VANTOR_PYTHON3), {QStringLiteral(VANTOR_LIST_WRITER), dir_->path()});
  QVERIFY(writer.waitForFinished(120000));
  QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
  const QString records = file(QStringLiteral("class.sqlite"));

  const Run refused =
      program({QStringLiteral("--records"), records, QStringLiteral("--import-class"),
               dir_->filePath(QStringLiteral("password.xlsx"))});
  // A password-protected list gives exit status 1, and no records file is created at all.
  QCOMPARE(refused.code, 1);
  QVERIFY2(refused.err.contains(QStringLiteral("「password.xlsx」有密碼保護")),
           qPrintable(refused.err));
  QVERIFY(!QFile::exists(records));

  // The three lists are imported one after another into the same records file.
  for (const char *list : {"seats.xlsx", "list.ods", "list.xls"}) {
    const Run run = program({QStringLiteral("--records"), records, QStringLiteral("--import-class"),
                             dir_->filePath(QLatin1String(list))});
    QVERIFY2(run.code == 0, qPrintable(run.err));
  }
  Store store;
  QVERIFY(store.openSqlite(records).canWrite());
  const auto pupils = store.pupils();
  QVERIFY(pupils);
  QStringList kept;
  for (const Pupil &p : *pupils) kept << p.name;
  // The list is sorted, so the order of import inside each file is not tested; the union must be
  // exactly these four names.
  kept.sort();
  QCOMPARE(kept, QStringList({"Amy Chen", "林志豪", "王小明", "陳美玲"}));
#endif
}

void TestCommandLine::refusedWithMessage_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("message");
  // notMade is a path relative to the test folder that must not exist after the refusal; an empty
  // string skips that check.
  QTest::addColumn<QString>("notMade");
  // Paths are relative to the test's folder; a list with a duplicate and an existing record file
  // are made by the test.
  QTest::newRow("class list with a duplicate")
      << QStringList{QStringLiteral("--records"), QStringLiteral("r.sqlite"),
                     QStringLiteral("--import-class"), QStringLiteral("dup.txt")}
      << QStringLiteral("第 3 行") << QString();
  // The test removes r.sqlite for this row, so the failed import must not create it.
  QTest::newRow("class list missing")
      << QStringList{QStringLiteral("--records"), QStringLiteral("r.sqlite"),
                     QStringLiteral("--import-class"), QStringLiteral("none.txt")}
      << QStringLiteral("讀不到名單") << QStringLiteral("r.sqlite");
  QTest::newRow("records missing")
      << QStringList{QStringLiteral("--records"), QStringLiteral("none.sqlite"),
                     QStringLiteral("--export-csv"), QStringLiteral("out.csv")}
      << QStringLiteral("找不到紀錄檔") << QStringLiteral("out.csv");
  QTest::newRow("records damaged")
      << QStringList{QStringLiteral("--records"), QStringLiteral("damaged.sqlite"),
                     QStringLiteral("--export-csv"), QStringLiteral("out.csv")}
      << QStringLiteral("損壞") << QStringLiteral("out.csv");
  // The missing folder "no" must not be created by the export.
  QTest::newRow("export into a missing folder")
      << QStringList{QStringLiteral("--records"), QStringLiteral("r.sqlite"),
                     QStringLiteral("--export-csv"), QStringLiteral("no/such/out.csv")}
      << QStringLiteral("沒有匯出") << QStringLiteral("no");
  // With no value given, the message must name the option.
  QTest::newRow("option without its value")
      << QStringList{QStringLiteral("--export-csv")} << QStringLiteral("export-csv") << QString();
}

void TestCommandLine::refusedWithMessage() {
  QFETCH(QStringList, args);
  QFETCH(QString, message);
  QFETCH(QString, notMade);
  // Fixtures are written for every row: dup.txt repeats 小明 on its third line, which is why the
  // duplicate row expects "第 3 行", and damaged.sqlite is 100 copies of a line of text.
  file(QStringLiteral("dup.txt"), QByteArray("小明\n小華\n小明\n"));
  file(QStringLiteral("damaged.sqlite"), QByteArray("not a database at all\n").repeated(100));
  {
    Store store;
    // r.sqlite starts as an empty store that Store can write.
    QVERIFY(store.openSqlite(file(QStringLiteral("r.sqlite"))).canWrite());
  }
  if (notMade == QLatin1String("r.sqlite")) QFile::remove(file(notMade));
  // Each argument not starting with '-' becomes a path in the test folder, so the program's
  // working directory does not matter.
  for (QString &arg : args)
    if (!arg.startsWith(QLatin1Char('-'))) arg = dir_->filePath(arg);

  const Run run = program(args);
  // The check code > 0 rules out success (0), a timeout (-1) and an abnormal end (-2).
  QVERIFY2(run.code > 0, qPrintable(QString::number(run.code)));
  QVERIFY2(run.err.contains(message), qPrintable(run.err));
  // A refused action prints nothing on standard output.
  QVERIFY(run.out.isEmpty());
  if (!notMade.isEmpty()) QVERIFY(!QFileInfo::exists(dir_->filePath(notMade)));
  // A refused class list adds nobody.
  Store store;
  // The pupil count is checked only when r.sqlite opens; a refused import, such as the duplicate
  // list, must leave it with no pupils.
  if (store.openSqlite(dir_->filePath(QStringLiteral("r.sqlite"))).canWrite())
    QCOMPARE(store.pupils()->size(), 0);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
