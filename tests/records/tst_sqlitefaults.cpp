// Faults of an SQLite records file: a damaged file, a program killed while writing, two programs
// on one file, a folder that a pupil's account cannot write, and a full disk.
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "SampleAnswers.h"
#include "records/Store.h"

using namespace records;

class TestSqliteFaults : public QObject {
  Q_OBJECT

 private slots:
  void damagedFileMovedAside_data();
  void damagedFileMovedAside();
  void killedWhileWritingLosesNothing();
  void twoProgramsOnOneFile();
  void readerNeverHoldsUpAWriter();
  void unwritableFolderHeldAndRetried_data();
  void unwritableFolderHeldAndRetried();
  void fullDiskHeldAndRetried();
};

namespace {

QByteArray readAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A records file with answers, closed (its write-ahead log folded in).
QByteArray recordsWithAnswers(const QString &path, int count) {
  {
    Store store;
    store.openSqlite(path);
    for (int i = 0; i < count; ++i) store.writeAnswer(sampleAnswer(QStringLiteral("小明"), i));
  }
  const QByteArray bytes = readAll(path);
  QFile::remove(path);
  return bytes;
}

}  // namespace

void TestSqliteFaults::damagedFileMovedAside_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTemporaryDir dir;
  const QByteArray good = recordsWithAnswers(dir.filePath(QStringLiteral("good.sqlite")), 400);
  QVERIFY(good.size() > 8 * 4096);

  QTest::newRow("not a database") << QByteArray("Klasse 2b\n", 10).repeated(500);
  QByteArray header = good;
  header.replace(0, 6, "SQLita");
  QTest::newRow("broken header") << header;
  QByteArray pages = good;
  // Pages of the answers' table overwritten with noise, as a failing disk leaves them.
  for (int i = 2 * 4096; i < 6 * 4096; ++i) pages[i] = char((i * 7919) % 251);
  QTest::newRow("damaged pages") << pages;
}

void TestSqliteFaults::damagedFileMovedAside() {
  QFETCH(QByteArray, bytes);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("records.sqlite"));
  QVERIFY(writeAll(path, bytes));

  Store store;
  const StoreStatus status = store.openSqlite(path);
  QCOMPARE(status.state, StoreState::MovedAside);

  // Moved aside with the date and time in its name, byte for byte, and the message says where.
  const QStringList aside =
      QDir(dir.path()).entryList({QStringLiteral("records.sqlite.damaged-*")}, QDir::Files);
  QCOMPARE(aside.size(), 1);
  QVERIFY2(QRegularExpression(QStringLiteral("^records\\.sqlite\\.damaged-\\d{8}-\\d{6}$"))
               .match(aside.first())
               .hasMatch(),
           qPrintable(aside.first()));
  QCOMPARE(readAll(dir.filePath(aside.first())), bytes);
  QVERIFY2(status.message.contains(dir.filePath(aside.first())), qPrintable(status.message));

  // A fresh file in its place takes answers.
  QVERIFY(status.canWrite());
  QVERIFY(store.writeAnswer(sampleAnswer(QStringLiteral("小明"), 1)));
  QCOMPARE(store.answerCount(), std::optional<qint64>(1));
}

void TestSqliteFaults::killedWhileWritingLosesNothing() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("records.sqlite"));
  QProcess child;
  child.start(QStringLiteral(RECORDS_CHILD), {QStringLiteral("write-until-killed"), path});
  QVERIFY(child.waitForStarted());
  QStringList written;
  // Killed while it goes on writing, once it has reported 25 answers written.
  while (written.size() < 25) {
    QVERIFY2(child.waitForReadyRead(20000), "the writer reported nothing");
    while (child.canReadLine()) written << QString::fromUtf8(child.readLine()).trimmed();
  }
  child.kill();  // SIGKILL; on Windows TerminateProcess
  QVERIFY(child.waitForFinished(20000));
  QCOMPARE(child.exitStatus(), QProcess::CrashExit);
  for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
    if (!line.trimmed().isEmpty()) written << QString::fromUtf8(line.trimmed());

  Store store;
  QCOMPARE(store.openSqlite(path).state, StoreState::Ready);  // opens clean, nothing moved aside
  QSet<QString> kept;
  QVERIFY(store.forEachAnswer([&](const AnswerRecord &r) {
    kept.insert(r.id.toString(QUuid::WithoutBraces));
    return true;
  }));
  for (const QString &id : written) QVERIFY2(kept.contains(id), qPrintable(id));
}

void TestSqliteFaults::twoProgramsOnOneFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("records.sqlite"));
  // Both start together, so they meet at creating the schema as well as at every answer.
  QProcess first, second;
  first.start(QStringLiteral(RECORDS_CHILD),
              {QStringLiteral("write-n"), path, QStringLiteral("150"), QStringLiteral("小明")});
  second.start(QStringLiteral(RECORDS_CHILD),
               {QStringLiteral("write-n"), path, QStringLiteral("150"), QStringLiteral("小華")});
  QVERIFY(first.waitForFinished(60000));
  QVERIFY(second.waitForFinished(60000));
  QVERIFY2(first.exitCode() == 0, first.readAllStandardOutput().constData());
  QVERIFY2(second.exitCode() == 0, second.readAllStandardOutput().constData());

  Store store;
  QCOMPARE(store.openSqlite(path).state, StoreState::Ready);
  QCOMPARE(store.answersOf(QStringLiteral("小明"))->size(), 150);
  QCOMPARE(store.answersOf(QStringLiteral("小華"))->size(), 150);
}

// A teacher's view or an export on the file a pupil is writing to: opening it takes no lock that
// the writer would wait for, and a long read does not hold up the answers being kept.
void TestSqliteFaults::readerNeverHoldsUpAWriter() {
  QTemporaryDir dir;
  const RecordsTarget target = RecordsTarget::file(dir.filePath(QStringLiteral("records.sqlite")));
  Store pupil;
  QVERIFY(pupil.open(target).canWrite());
  for (int i = 0; i < 3; ++i) QVERIFY(pupil.writeAnswer(sampleAnswer(QStringLiteral("小明"), i)));

  {
    // The view opens while an answer is being written, its transaction not yet committed.
    QSqlDatabase writing =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writing"));
    writing.setDatabaseName(target.sqlitePath);
    QVERIFY(writing.open());
    QSqlQuery write(writing);
    QVERIFY(write.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(write.exec(QStringLiteral("INSERT INTO settings (key, value) VALUES ('k', 'v')")));
    Store view;
    const StoreStatus status = view.open(target, IfMissing::Refuse);
    QVERIFY2(status.state == StoreState::Ready, qPrintable(status.detail));
    QCOMPARE(view.answerCount(), std::optional<qint64>(3));
    QVERIFY(write.exec(QStringLiteral("COMMIT")));
    writing.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("writing"));

  // The export's pass over the answers, with the pupil answering in the middle of it.
  Store view;
  QVERIFY(view.open(target, IfMissing::Refuse).canWrite());
  int read = 0;
  QVERIFY(view.forEachAnswerRow([&](const AnswerRow &) {
    if (read++ == 1) {
      const bool kept = pupil.writeAnswer(sampleAnswer(QStringLiteral("小明"), 3));
      if (!kept) qWarning("%s", qPrintable(pupil.lastError()));
      return kept;
    }
    return true;
  }));
  QCOMPARE(read, 3);  // what the pass began with
  QCOMPARE(pupil.answerCount(), std::optional<qint64>(4));
  QCOMPARE(view.answerCount(), std::optional<qint64>(4));
}

void TestSqliteFaults::unwritableFolderHeldAndRetried_data() {
  QTest::addColumn<QString>("relativePath");
  QTest::addColumn<QString>("lockedFolder");
  QTest::newRow("read-only folder")
      << QStringLiteral("class/records.sqlite") << QStringLiteral("class");
  QTest::newRow("missing folder that cannot be made")
      << QStringLiteral("class/2b/records.sqlite") << QStringLiteral("class");
}

// As a pupil's account meets it: the writer runs as nobody when the tests run as root.
void TestSqliteFaults::unwritableFolderHeldAndRetried() {
#ifdef _WIN32
  QSKIP(
      "Windows has no folder that its owner cannot write into: a folder's read-only "
      "attribute does not stop new files, and who may write is the folder's access list");
#else
  QFETCH(QString, relativePath);
  QFETCH(QString, lockedFolder);
  QTemporaryDir dir;
  QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther |
                                                QFile::ReadGroup | QFile::ExeGroup));
  const QString locked = dir.filePath(lockedFolder);
  QVERIFY(QDir().mkpath(locked));
  QCOMPARE(::chmod(qPrintable(locked), 0555), 0);
  const QString path = dir.filePath(relativePath);

  QProcess child;
  if (geteuid() == 0) {
    child.start(QStringLiteral("runuser"),
                {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                 QStringLiteral(RECORDS_CHILD), QStringLiteral("write-retry"), path});
  } else {
    child.start(QStringLiteral(RECORDS_CHILD), {QStringLiteral("write-retry"), path});
  }
  QVERIFY(child.waitForStarted());
  QVERIFY2(child.waitForReadyRead(20000), child.readAllStandardError().constData());
  const QString first = QString::fromUtf8(child.readLine()).trimmed();
  QVERIFY2(first.startsWith(QStringLiteral("state %1 held 1 ").arg(int(StoreState::Unwritable))),
           qPrintable(first));
  QVERIFY2(first.contains(QStringLiteral("答案沒有保存")), qPrintable(first));

  // The folder can be written again: the held answer and the next one are both kept.
  QCOMPARE(::chmod(qPrintable(locked), 0777), 0);
  child.write("go\n");
  QVERIFY(child.waitForFinished(20000));
  const QString second = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
  QVERIFY2(second.startsWith(QStringLiteral("state 0 held 0")), qPrintable(second));
  Store store;
  QCOMPARE(store.openSqlite(path).state, StoreState::Ready);
  QCOMPARE(store.answerCount(), std::optional<qint64>(2));
#endif
}

// A disk with no room left: the answer is held, the message says it is not kept, and once there
// is room again the held answer and the next one are both written. The full disk is a small
// memory file system of its own, which only root may mount.
void TestSqliteFaults::fullDiskHeldAndRetried() {
#ifdef _WIN32
  QSKIP("a small file system to fill is mounted on Linux only");
#else
  if (geteuid() != 0) QSKIP("mounting a small file system to fill needs root");
  QTemporaryDir dir;
  const QString disk = dir.filePath(QStringLiteral("disk"));
  QVERIFY(QDir().mkpath(disk));
  if (::mount("tmpfs", qPrintable(disk), "tmpfs", 0, "size=512k") != 0)
    QSKIP("this machine lets no small file system be mounted");
  struct Unmount {
    QString path;
    ~Unmount() { ::umount2(qPrintable(path), MNT_DETACH); }
  } unmount{disk};

  const QString path = disk + QStringLiteral("/records.sqlite");
  QProcess before;
  before.start(QStringLiteral(RECORDS_CHILD),
               {QStringLiteral("write-n"), path, QStringLiteral("3"), QStringLiteral("小華")});
  QVERIFY(before.waitForFinished(20000));
  QCOMPARE(before.exitCode(), 0);

  // Fill what is left of the disk.
  const QString filler = disk + QStringLiteral("/filler");
  {
    QFile file(filler);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (file.write(block) == block.size() && file.flush()) {
    }
  }

  QProcess child;
  child.start(QStringLiteral(RECORDS_CHILD), {QStringLiteral("write-retry"), path});
  QVERIFY(child.waitForStarted());
  QVERIFY2(child.waitForReadyRead(20000), child.readAllStandardError().constData());
  const QString first = QString::fromUtf8(child.readLine()).trimmed();
  QVERIFY2(first.contains(QStringLiteral(" held 1 ")), qPrintable(first));
  QVERIFY2(first.contains(QStringLiteral("答案沒有保存")), qPrintable(first));

  // Room again: both answers are kept, and the three from before are still there.
  QVERIFY(QFile::remove(filler));
  child.write("go\n");
  QVERIFY(child.waitForFinished(20000));
  const QString second = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
  QVERIFY2(second.startsWith(QStringLiteral("state 0 held 0")), qPrintable(second));
  Store store;
  QCOMPARE(store.openSqlite(path).state, StoreState::Ready);
  QCOMPARE(store.answerCount(), std::optional<qint64>(5));
#endif
}

QTEST_GUILESS_MAIN(TestSqliteFaults)
#include "tst_sqlitefaults.moc"
