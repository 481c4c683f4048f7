// --set-teacher-pin and --reset-teacher-pin: only the hash is kept, a faulty PIN changes
// nothing, and a reset lets the view set a new PIN.
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include "entry/PinCommands.h"
#include "records/Pin.h"
#include "records/PinLock.h"
#include "records/Store.h"

using namespace teacher;

namespace {

// What one command run gave back: the exit code, or no code at all when the arguments were not a
// PIN command, plus everything written to standard output and standard error.
struct Run {
  std::optional<int> code;
  QString out;
  QString err;
};

// Runs the command as the program would, with a program name in front of the options, the given
// text as standard input, and the two output streams writing into the Run's strings.
Run runPin(const QStringList &options, const QString &input) {
  QString in = input;
  Run run;
  QTextStream inStream(&in);
  QTextStream outStream(&run.out);
  QTextStream errStream(&run.err);
  run.code = runPinCommand(QStringList{QStringLiteral("P2_Vantor")} + options, inStream, outStream,
                           errStream);
  return run;
}

// Opens the records file anew for each read, so the value is what the command left on disk. A
// missing key gives "?", so the empty string the reset test expects means the key is still there
// with an empty value.
QString kept(const QString &path, const QString &key) {
  records::Store store;
  store.openSqlite(path);
  return store.setting(key).value_or(QStringLiteral("?"));
}

}  // namespace

// QtTest runs these slots in the order declared. Each slot makes its own temporary folder, so none
// of them leans on another's file.
class TestPinCommands : public QObject {
  Q_OBJECT

 private slots:
  void setKeepsOnlyTheHash();
  void faultyPinChangesNothing_data();
  void faultyPinChangesNothing();
  void resetRemovesPinAndLock();
  void otherArgumentsAreNotOurs();
};

void TestPinCommands::setKeepsOnlyTheHash() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("records.sqlite"));
  const Run run = runPin({QStringLiteral("--records"), file, QStringLiteral("--set-teacher-pin")},
                         QStringLiteral("739184\n"));
  QCOMPARE(run.code, std::optional<int>(0));
  QVERIFY(run.out.contains(QStringLiteral("PIN")));
  // The stored hash must accept the PIN and refuse one that differs only in the last digit.
  QVERIFY(pinMatches(QStringLiteral("739184"), kept(file, pinHashKey)));
  QVERIFY(!pinMatches(QStringLiteral("739185"), kept(file, pinHashKey)));
  // Not in the clear anywhere in the records' files (the database, its log, its index).
  QDirIterator files(dir.path(), QDir::Files);
  // Counts the files scanned, so an empty folder cannot pass the scan without checking anything.
  int read = 0;
  while (files.hasNext()) {
    QFile bytes(files.next());
    QVERIFY(bytes.open(QIODevice::ReadOnly));
    const QByteArray all = bytes.readAll();
    QVERIFY2(!all.contains("739184"), qPrintable(bytes.fileName()));
    // The PIN's Base64 form is checked as well, not just the plain digits.
    QVERIFY2(!all.contains(QStringLiteral("739184").toUtf8().toBase64()),
             qPrintable(bytes.fileName()));
    ++read;
  }
  QVERIFY(read > 0);
}

// Three digits and nine are both refused, while four ("2468") and six ("739184") are taken
// elsewhere in this file. The last row gives no line at all.
void TestPinCommands::faultyPinChangesNothing_data() {
  QTest::addColumn<QString>("input");
  QTest::newRow("letters") << QStringLiteral("12ab\n");
  QTest::newRow("too short") << QStringLiteral("123\n");
  QTest::newRow("too long") << QStringLiteral("123456789\n");
  QTest::newRow("nothing typed") << QString();
}

void TestPinCommands::faultyPinChangesNothing() {
  QFETCH(QString, input);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("records.sqlite"));
  // A good PIN is set first, so there is a hash for the faulty run to leave alone.
  QCOMPARE(runPin({QStringLiteral("--records"), file, QStringLiteral("--set-teacher-pin")},
                  QStringLiteral("2468\n"))
               .code,
           std::optional<int>(0));
  const QString before = kept(file, pinHashKey);
  const Run run =
      runPin({QStringLiteral("--records"), file, QStringLiteral("--set-teacher-pin")}, input);
  QCOMPARE(run.code, std::optional<int>(1));
  QVERIFY(run.err.contains(QStringLiteral("沒有改變")));
  QCOMPARE(kept(file, pinHashKey), before);
}

void TestPinCommands::resetRemovesPinAndLock() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("records.sqlite"));
  // A missing file is not made by a reset.
  const Run missing =
      runPin({QStringLiteral("--records"), file, QStringLiteral("--reset-teacher-pin")}, {});
  QCOMPARE(missing.code, std::optional<int>(1));
  QVERIFY(!QFile::exists(file));

  QCOMPARE(runPin({QStringLiteral("--records"), file, QStringLiteral("--set-teacher-pin")},
                  QStringLiteral("2468\n"))
               .code,
           std::optional<int>(0));
  {
    records::Store store;
    store.openSqlite(file);
    // A lock time one minute ahead, so the reset has a live lock to clear.
    store.setSetting(PinLock::lockedUntilKey,
                     QString::number(QDateTime::currentMSecsSinceEpoch() + 60000));
  }
  const Run run =
      runPin({QStringLiteral("--records"), file, QStringLiteral("--reset-teacher-pin")}, {});
  QCOMPARE(run.code, std::optional<int>(0));
  QVERIFY(run.out.contains(QStringLiteral("清除")));
  QCOMPARE(kept(file, pinHashKey), QString());
  // The clock is the real one, so a lock time still in the future would show as locked here.
  PinLock lock([] { return QDateTime::currentMSecsSinceEpoch(); });
  lock.load({{PinLock::lockedUntilKey, kept(file, PinLock::lockedUntilKey)}});
  QVERIFY(!lock.locked());
}

void TestPinCommands::otherArgumentsAreNotOurs() {
  // Options that are not a PIN command give no code, so the caller handles them some other way.
  // Asking for both actions at once gives 2.
  QCOMPARE(runPin({QStringLiteral("--export-csv"), QStringLiteral("x.csv")}, {}).code,
           std::optional<int>());
  const Run both =
      runPin({QStringLiteral("--set-teacher-pin"), QStringLiteral("--reset-teacher-pin")}, {});
  QCOMPARE(both.code, std::optional<int>(2));
}

QTEST_GUILESS_MAIN(TestPinCommands)
#include "tst_pincommands.moc"
