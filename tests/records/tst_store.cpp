// The records store against both databases: a fresh SQLite file and a fresh database on a real
// PostgreSQL server that this test starts itself.
#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "PgServer.h"
#include "SampleAnswers.h"
#include "records/CsvFormat.h"
#include "records/Export.h"
#include "records/RoomSettings.h"
#include "records/RoundId.h"
#include "records/Schema.h"
#include "records/Store.h"

using namespace records;

// Each slot whose `_data` calls backends() runs twice, on a fresh SQLite file and on a fresh
// PostgreSQL database. migratesFromAnOlderVersion builds its own rows with the same "backend"
// column, so freshStore can read it the same way.
class TestStore : public QObject {
  Q_OBJECT

 private slots:
  // Starts the server once for the whole run, and only when PgServer::available() says it can. A
  // failed start is kept in serverError_ instead of failing here, so the SQLite rows still run and
  // each PostgreSQL row reports the reason.
  void initTestCase();
  void answersKeptAndReadBack_data() { backends(); }
  void answersKeptAndReadBack();
  void answersOfOneMomentInTheOrderKept_data() { backends(); }
  void answersOfOneMomentInTheOrderKept();
  void sameAnswerKeptOnce_data() { backends(); }
  void sameAnswerKeptOnce();
  void classListAllOrNothing_data() { backends(); }
  void classListAllOrNothing();
  void renameAndRetire_data() { backends(); }
  void renameAndRetire();
  void seatsKeptThroughImportRenameAndRetire_data() { backends(); }
  void seatsKeptThroughImportRenameAndRetire();
  void roundIdsKeptFoundAndExported_data() { backends(); }
  void roundIdsKeptFoundAndExported();
  void settingsKeyValue_data() { backends(); }
  void settingsKeyValue();
  void migratesFromAnOlderVersion_data();
  void migratesFromAnOlderVersion();
  void roomSettingsRoundTrip_data() { backends(); }
  void roomSettingsRoundTrip();
  void newerVersionOnlyRead_data() { backends(); }
  void newerVersionOnlyRead();
  void exportWritesEachAnswerAsItsRow_data() { backends(); }
  void exportWritesEachAnswerAsItsRow();

 private:
  // The two-row table shared by most `_data` slots. freshStore reads the row's "backend" value by
  // QFETCH, so freshStore must be called from the test function of a row made here or with the
  // same column.
  void backends();
  // A store on an empty database of the row's kind; `raw` first sees the empty database.
  std::unique_ptr<Store> freshStore(const std::function<void(QSqlDatabase &)> &raw = {});
  // Each call bumps databases_, giving records1, records2 and so on. SQLite files, PostgreSQL
  // databases and CSV files all take their names from here, so no test meets another's data in the
  // shared dir_ or on the shared server.
  QString nextName() { return QStringLiteral("records%1").arg(++databases_); }

  // Holds every SQLite file and CSV of the whole run and lives as long as the test object, so
  // files stay readable after the store that made them is gone.
  QTemporaryDir dir_;
  PgServer server_;
  // Stays false when the server is unavailable or failed to start; every PostgreSQL row then gets
  // no store.
  bool serverUp_ = false;
  QString serverError_;
  int databases_ = 0;
  // The file behind the latest SQLite store, for tests that reach past the store with a raw
  // connection or a hash. A PostgreSQL row does not change it, so only SQLite rows may rely on it.
  QString lastSqlitePath_;
  // Status of the latest open, kept even when a store is returned, so a test can tell Ready from
  // NewerVersion after FRESH_STORE.
  StoreStatus lastStatus_;
};

void TestStore::initTestCase() {
  QVERIFY(dir_.isValid());
  if (PgServer::available()) serverUp_ = server_.start(&serverError_);
}

void TestStore::backends() {
  QTest::addColumn<QString>("backend");
  QTest::newRow("sqlite") << QStringLiteral("sqlite");
  QTest::newRow("postgres") << QStringLiteral("postgres");
}

// Makes an empty database of the row's kind, lets `raw` shape it through a separate connection,
// then opens the Store on it. It returns null, after a warning or skip, for a missing or failed
// server, a database that cannot be created, or an open that is neither Ready nor NewerVersion.
std::unique_ptr<Store> TestStore::freshStore(const std::function<void(QSqlDatabase &)> &raw) {
  QFETCH(QString, backend);
  const QString name = nextName();
  auto store = std::make_unique<Store>();
  StoreStatus status;
  if (backend == QLatin1String("sqlite")) {
    lastSqlitePath_ = dir_.filePath(name + QStringLiteral(".sqlite"));
    // The raw connection lives in an inner scope so that its QSqlDatabase handle is gone before
    // removeDatabase. Qt warns about removing a connection that is still in use. If db.open()
    // fails, `raw` is never called and the store still opens the empty file.
    if (raw) {
      {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(lastSqlitePath_);
        if (db.open()) raw(db);
        db.close();
      }
      QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }
    // Opened only after `raw` has closed, so the store sees whatever older or newer schema `raw`
    // left behind.
    status = store->openSqlite(lastSqlitePath_);
  } else {
    // No server program on this machine: the PostgreSQL row is marked skipped instead of failed.
    if (!PgServer::available()) {
      QTest::qSkip(qPrintable(PgServer::missing()), __FILE__, __LINE__);
      return nullptr;
    }
    if (!serverUp_) {
      qWarning("%s", qPrintable(serverError_));
      return nullptr;
    }
    QString error;
    // A new database for every call, named like the SQLite files, so PostgreSQL rows never share
    // tables.
    if (!server_.createDatabase(name, &error)) {
      qWarning("%s", qPrintable(error));
      return nullptr;
    }
    if (raw) {
      {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("raw"));
        // The same settings serve the raw connection and the store, so both reach the one new
        // database.
        const ServerSettings s = server_.settings(name);
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setDatabaseName(s.database);
        db.setUserName(s.user);
        db.setPassword(s.password);
        if (db.open()) raw(db);
        db.close();
      }
      QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }
    status = store->openServer(server_.settings(name));
  }
  lastStatus_ = status;
  // NewerVersion counts as opened because such a store can still be read; newerVersionOnlyRead
  // depends on getting it back. Any other state prints the message and detail and yields no store.
  if (status.state != StoreState::Ready && status.state != StoreState::NewerVersion) {
    qWarning("%s %s", qPrintable(status.message), qPrintable(status.detail));
    return nullptr;
  }
  return store;
}

// Declares `store` in the calling test. A QVERIFY inside the `raw` lambda returns only from the
// lambda, so its failure shows up here through currentTestFailed(), and the test returns before
// using the store.
#define FRESH_STORE(...)                                  \
  std::unique_ptr<Store> store = freshStore(__VA_ARGS__); \
  if (QTest::currentTestFailed() || !store) {             \
    if (!store) QFAIL("the records did not open");        \
    return;                                               \
  }

// Pupil names that are awkward for SQL, text encoding or spreadsheets must come back unchanged,
// and in time order.
void TestStore::answersKeptAndReadBack() {
  FRESH_STORE();
  // Names of any script, beyond the BMP, and ones that look like SQL or a formula.
  const QStringList names{QStringLiteral("𠮷田"), QStringLiteral("'); DROP TABLE answers;--"),
                          QStringLiteral("=1+2"),
                          QStringLiteral("一二三四五六七八九十一二三四五六七八九十")};
  QVector<AnswerRecord> written;
  for (int i = 0; i < 12; ++i) {
    // Four names over 12 answers gives each name exactly 3 answers, which answersOf checks below.
    // The answers are written in the reverse of their index order.
    written.append(sampleAnswer(names[i % names.size()], 11 - i));  // kept out of time order
    QVERIFY2(store->writeAnswer(written.last()), qPrintable(store->lastError()));
  }
  // The expected order is by answeredAt, which forEachAnswer must produce whatever order the
  // writes came in.
  std::sort(written.begin(), written.end(), [](const AnswerRecord &a, const AnswerRecord &b) {
    return a.answeredAt < b.answeredAt;
  });

  QVector<AnswerRecord> all;
  QVERIFY(store->forEachAnswer([&](const AnswerRecord &r) {
    all.append(r);
    return true;
  }));
  QCOMPARE(all.size(), written.size());
  for (int i = 0; i < all.size(); ++i) {
    compareAnswers(all[i], written[i]);
    if (QTest::currentTestFailed()) return;
  }

  const auto mine = store->answersOf(names[0]);
  QVERIFY(mine);
  QCOMPARE(mine->size(), 3);
  for (const AnswerRecord &r : *mine) QCOMPARE(r.pupil, names[0]);

  // Pupils exist here only because answers named them; no addPupils was called. Both lists are
  // sorted, because this check is about which names were kept, not their order.
  const auto pupils = store->pupils(PupilFilter::All);
  QVERIFY(pupils);
  QStringList kept;
  for (const Pupil &p : *pupils) kept << p.name;
  kept.sort();
  QStringList expected = names;
  expected.sort();
  QCOMPARE(kept, expected);
}

// Answers checked within one millisecond come back in the order they were kept, whichever way
// they are read, one by one or several in a transaction; before and after them, by time.
void TestStore::answersOfOneMomentInTheOrderKept() {
  // Answers with equal times must come back in the order they were written, by every read path.
  // Answers with different times must be sorted by time.
  FRESH_STORE();
  const QString pupil = QStringLiteral("小明");
  const QDateTime moment = sampleAnswer(pupil, 0).answeredAt;
  int made = 0;
  auto answerAt = [&](const QDateTime &when) {
    AnswerRecord r = sampleAnswer(pupil, made);
    r.answeredAt = when;
    // AnswerRow carries no id, so seconds marks each answer. later gets 0, earlier gets 1 and the
    // sixteen of one moment get 2 to 17, so wantRows is 1, 2 … 17, 0.
    r.seconds = made++;  // tells the light rows of the export apart
    return r;
  };
  const AnswerRecord later = answerAt(moment.addMSecs(1));
  const AnswerRecord earlier = answerAt(moment.addMSecs(-1));
  QVector<AnswerRecord> same;
  for (int i = 0; i < 16; ++i) same.append(answerAt(moment));
  // later is written first and earlier last, so a store that returned write order alone would
  // fail. Eight answers go singly and eight in one batch, so both write paths must keep the order.
  QVERIFY(store->writeAnswer(later));
  for (int i = 0; i < 8; ++i) QVERIFY(store->writeAnswer(same[i]));
  QVERIFY(store->writeAnswers(same.mid(8)));
  QVERIFY(store->writeAnswer(earlier));
  const QVector<AnswerRecord> written =
      QVector<AnswerRecord>{earlier} + same + QVector<AnswerRecord>{later};

  auto ids = [](const QVector<AnswerRecord> &answers) {
    QList<QUuid> list;
    for (const AnswerRecord &r : answers) list.append(r.id);
    return list;
  };
  const QList<QUuid> want = ids(written);
  QCOMPARE(ids(*store->answersOf(pupil)), want);
  // 100 is more than the 18 answers, so firstAnswers must return them all.
  QCOMPARE(ids(*store->firstAnswers(100)), want);
  QList<QUuid> visited;
  QVERIFY(store->forEachAnswer([&](const AnswerRecord &r) {
    visited.append(r.id);
    return true;
  }));
  QCOMPARE(visited, want);
  // With an empty condition and no values, every answer is expected. Reversed newest-first must
  // equal oldest-first, so answers of one moment must be reversed too, not kept in write order.
  QList<QUuid> newest = ids(*store->answersWhere(QString(), {}, Store::Order::NewestFirst));
  std::reverse(newest.begin(), newest.end());
  QCOMPARE(newest, want);
  QList<double> rows;
  QVERIFY(store->forEachAnswerRow([&](const AnswerRow &row) {
    rows.append(row.seconds);
    return true;
  }));
  QList<double> wantRows;
  for (const AnswerRecord &r : written) wantRows.append(r.seconds);
  QCOMPARE(rows, wantRows);
}

// The same id written three times, once inside a batch, plus one other answer, must leave a count
// of 2. The batch holding the repeat must still succeed.
void TestStore::sameAnswerKeptOnce() {
  FRESH_STORE();
  // A resend after a lost reply, alone or within a batch, is not counted twice.
  const AnswerRecord answer = sampleAnswer(QStringLiteral("小明"), 1);
  QVERIFY(store->writeAnswer(answer));
  QVERIFY(store->writeAnswer(answer));
  QVERIFY(store->writeAnswers({sampleAnswer(QStringLiteral("小明"), 2), answer}));
  QCOMPARE(store->answerCount(), std::optional<qint64>(2));
}

// addPupils reports how many names were new: 2, then 1, because 𠮷 is already there. The empty name
// makes the whole list fail, so 小美 is not added either.
void TestStore::classListAllOrNothing() {
  FRESH_STORE();
  QCOMPARE(store->addPupils({QStringLiteral("小明"), QStringLiteral("𠮷")}), std::optional<int>(2));
  // Imported again with one more: the two kept are left as they are.
  QCOMPARE(store->addPupils({QStringLiteral("𠮷"), QStringLiteral("小華")}), std::optional<int>(1));
  // A name the database refuses half-way: none of the list is added.
  QVERIFY(!store->addPupils({QStringLiteral("小美"), QString()}));
  QVERIFY(!store->lastError().isEmpty());
  // Compared without sorting: pupils() is expected in the order the names were first added.
  const auto pupils = store->pupils();
  QVERIFY(pupils);
  QStringList names;
  for (const Pupil &p : *pupils) names << p.name;
  QCOMPARE(names,
           (QStringList{QStringLiteral("小明"), QStringLiteral("𠮷"), QStringLiteral("小華")}));
}

// A rename onto a name already taken, or from a name that does not exist, must fail. Retiring only
// moves a pupil between the Active and Retired lists, and All still counts both.
void TestStore::renameAndRetire() {
  FRESH_STORE();
  QVERIFY(store->addPupils({QStringLiteral("小明"), QStringLiteral("小華")}));
  QVERIFY(store->writeAnswer(sampleAnswer(QStringLiteral("小明"), 1)));

  QVERIFY(store->renamePupil(QStringLiteral("小明"), QStringLiteral("王小明")));
  QVERIFY2(!store->renamePupil(QStringLiteral("小華"), QStringLiteral("王小明")),
           "two pupils of one name");
  QVERIFY(!store->renamePupil(QStringLiteral("沒有這個人"), QStringLiteral("誰")));
  // The answers follow the pupil to the new name.
  QCOMPARE(store->answersOf(QStringLiteral("王小明"))->size(), 1);

  QVERIFY(store->setPupilRetired(QStringLiteral("小華"), true));
  QCOMPARE(store->pupils(PupilFilter::Active)->size(), 1);
  QCOMPARE(store->pupils(PupilFilter::Retired)->first().name, QStringLiteral("小華"));
  QCOMPARE(store->pupils(PupilFilter::All)->size(), 2);
  QVERIFY(store->setPupilRetired(QStringLiteral("小華"), false));
  QCOMPARE(store->pupils(PupilFilter::Active)->size(), 2);
}

// The seat comes from the class list; a later list moves it, one without seats leaves it; a
// new name and retiring leave it where it was.
void TestStore::seatsKeptThroughImportRenameAndRetire() {
  FRESH_STORE();
  // value_or turns a failed query into an empty map, so the QCOMPARE that follows fails instead of
  // dereferencing nothing.
  auto seats = [&](PupilFilter filter) {
    QMap<QString, std::optional<int>> found;
    const std::optional<QVector<Pupil>> pupils = store->pupils(filter);
    for (const Pupil &p : pupils.value_or(QVector<Pupil>())) found.insert(p.name, p.seat);
    return found;
  };
  // ListedPupil pairs a name with an optional seat. All three are new, so 3 is returned.
  QCOMPARE(store->addPupils(QList<ListedPupil>{{QStringLiteral("王小明"), 17},
                                               {QStringLiteral("林小華"), std::nullopt},
                                               {QStringLiteral("陳美美"), 3}}),
           std::optional<int>(3));
  QCOMPARE(seats(PupilFilter::All),
           (QMap<QString, std::optional<int>>{{QStringLiteral("王小明"), 17},
                                              {QStringLiteral("林小華"), std::nullopt},
                                              {QStringLiteral("陳美美"), 3}}));
  // Again with new seats for two and none for the third: nobody new.
  QCOMPARE(store->addPupils(QList<ListedPupil>{{QStringLiteral("王小明"), 5},
                                               {QStringLiteral("林小華"), 9},
                                               {QStringLiteral("陳美美"), std::nullopt}}),
           std::optional<int>(0));
  // A plain name list without seats must not clear 王小明's seat 5, which reappears under the new
  // name 王大明.
  QCOMPARE(store->addPupils(QStringList{QStringLiteral("王小明")}), std::optional<int>(0));
  QVERIFY(store->renamePupil(QStringLiteral("王小明"), QStringLiteral("王大明")));
  QVERIFY(store->setPupilRetired(QStringLiteral("陳美美"), true));
  QCOMPARE(seats(PupilFilter::Active),
           (QMap<QString, std::optional<int>>{{QStringLiteral("王大明"), 5},
                                              {QStringLiteral("林小華"), 9}}));
  QCOMPARE(seats(PupilFilter::Retired),
           (QMap<QString, std::optional<int>>{{QStringLiteral("陳美美"), 3}}));
  QVERIFY(store->setPupilRetired(QStringLiteral("陳美美"), false));
  QCOMPARE(seats(PupilFilter::Active).value(QStringLiteral("陳美美")), std::optional<int>(3));
}

// An answer's round comes back as kept, the round's answers are found by the round's id range
// (the class page's query) and the export has the round and the seat as its last two cells.
void TestStore::roundIdsKeptFoundAndExported() {
  // Even indexes go to 王小明 (seat 17) and odd ones to 林小華 (no seat). Answers 0 and 1 have no round,
  // 2 and 3 share firstGo, 4 has secondGo, and 5 has a round named "a1b", a leading part of
  // "a1b2".
  FRESH_STORE();
  QVERIFY(store->addPupils(QList<ListedPupil>{{QStringLiteral("王小明"), 17},
                                              {QStringLiteral("林小華"), std::nullopt}}));
  const QString round = QStringLiteral("a1b2");
  const QString firstGo = roundAnswerId(round, QUuid::createUuid());
  const QString secondGo = roundAnswerId(round, QUuid::createUuid());
  QVector<AnswerRecord> written;
  for (int i = 0; i < 6; ++i) {
    AnswerRecord r = sampleAnswer(i % 2 ? QStringLiteral("林小華") : QStringLiteral("王小明"), i);
    r.round = i < 2   ? QString()
              : i < 4 ? firstGo
              : i < 5 ? secondGo
                      : roundAnswerId(QStringLiteral("a1b"), {});
    written.append(r);
  }
  QVERIFY2(store->writeAnswers(written), qPrintable(store->lastError()));
  // 王小明's answers are indexes 0, 2 and 4, so at(1) is answer 2, which belongs to firstGo.
  QCOMPARE(store->answersOf(QStringLiteral("王小明"))->at(1).round, firstGo);
  QCOMPARE(roundOfAnswer(firstGo), round);

  QStringList found;
  const QString prefix = roundIdPrefix(round);
  // Matches the first prefix.size() characters of round_id against the prefix. Only answers 2, 3
  // and 4 may match; the "a1b" round must not, although its name starts "a1b2" but for the last
  // character.
  QVERIFY(store->select(QStringLiteral("SELECT a.round_id FROM answers a WHERE "
                                       "substr(a.round_id, 1, ?) = ? ORDER BY a.answered_ms"),
                        {prefix.size(), prefix},
                        [&](const QSqlQuery &q) { found << q.value(0).toString(); }));
  QCOMPARE(found, (QStringList{firstGo, firstGo, secondGo}));

  const QString path = dir_.filePath(nextName() + QStringLiteral(".csv"));
  QString error;
  QCOMPARE(exportCsv(*store, path, &error), std::optional<qint64>(6));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Seven records: one header and one row for each of the 6 answers. Cells from 13 on are the
  // round and the seat.
  const CsvReading read = readCsv(QString::fromUtf8(file.readAll().mid(3)));
  QCOMPARE(read.records.size(), 7);
  QCOMPARE(read.records[0].fields.mid(13),
           (QStringList{QStringLiteral("輪次"), QStringLiteral("座號")}));
  // Row 1 is answer 0 (王小明, no round, seat 17), row 2 is answer 1 (林小華, neither), and rows 3 and 5
  // are answers 2 and 4.
  QCOMPARE(read.records[1].fields.mid(13), (QStringList{QString(), QStringLiteral("17")}));
  QCOMPARE(read.records[2].fields.mid(13), (QStringList{QString(), QString()}));
  QCOMPARE(read.records[3].fields.mid(13), (QStringList{firstGo, QStringLiteral("17")}));
  QCOMPARE(read.records[5].fields.mid(13), (QStringList{secondGo, QStringLiteral("17")}));
}

void TestStore::settingsKeyValue() {
  FRESH_STORE();
  // A key never set reads as an engaged optional holding an empty string, not as nullopt.
  QCOMPARE(store->setting(QStringLiteral("teacher_pin")), std::optional<QString>(QString()));
  QVERIFY(store->setSetting(QStringLiteral("teacher_pin"), QStringLiteral("hash-1")));
  // Setting a key again replaces its value instead of adding a second row, so the later "hash-2"
  // is read back.
  QVERIFY(store->setSetting(QStringLiteral("teacher_pin"), QStringLiteral("hash-2")));
  QVERIFY(store->setSetting(QStringLiteral("level_by_itself"), QStringLiteral("1")));
  QCOMPARE(store->setting(QStringLiteral("teacher_pin")), std::optional<QString>("hash-2"));
  QCOMPARE(store->setting(QStringLiteral("level_by_itself")), std::optional<QString>("1"));
}

// Each backend is paired with schemas of version 1, 4 and 5, each then opened by the current
// program.
void TestStore::migratesFromAnOlderVersion_data() {
  QTest::addColumn<QString>("backend");
  QTest::addColumn<int>("version");
  for (const char *backend : {"sqlite", "postgres"}) {
    QTest::addRow("%s, first version", backend) << QString::fromLatin1(backend) << 1;
    QTest::addRow("%s, version 4", backend) << QString::fromLatin1(backend) << 4;
    QTest::addRow("%s, version 5", backend) << QString::fromLatin1(backend) << 5;
  }
}

// Records an older program kept (reading and setting the clock, practices 0 and 1) are read
// back as they were, the new fields empty; new answers of every practice are kept beside them.
void TestStore::migratesFromAnOlderVersion() {
  QFETCH(QString, backend);
  QFETCH(int, version);
  const Dialect dialect = backend == QLatin1String("sqlite") ? Dialect::Sqlite : Dialect::Postgres;
  // migrate is stopped at `version`, then a pupil and two answers are written with plain SQL, as
  // an older program would have left them. The store opens the result afterwards.
  FRESH_STORE([&](QSqlDatabase &db) {
    QString error;
    QVERIFY2(migrate(db, dialect, &error, version), qPrintable(error));
    QSqlQuery q(db);
    QVERIFY(
        q.exec(QStringLiteral("INSERT INTO pupils (name, retired, created) VALUES "
                              "('小明', 0, '2025-09-01T08:00:00+08:00')")));
    // A right reading and a wrong setting, with the columns each version had.
    const QString mistake = version >= 2 ? QStringLiteral(", '長短針弄反'") : QString();
    const QString mistakeColumn = version >= 2 ? QStringLiteral(", mistake") : QString();
    QVERIFY2(
        q.exec(
            QStringLiteral(
                "INSERT INTO answers (id, pupil_id, answered_at, answered_ms, practice, level, "
                "asked_hour, asked_minute, answer_hour, answer_minute, hour_right, minute_right, "
                "seconds, hour_hint, minute_hint, moved_hands%1) VALUES "
                "('0b5e3c5e-8a4e-4f8e-9a55-3a1f3e0c9d11', 1, '2025-09-01T08:05:00.000+08:00', "
                "1756685100000, 0, '整點', 3, 0, '3', '0', 1, 1, 4.5, 0, 0, 0%2), "
                "('0b5e3c5e-8a4e-4f8e-9a55-3a1f3e0c9d12', 1, '2025-09-01T08:06:00.000+08:00', "
                "1756685160000, 1, '半點', 4, 30, '6', '20', 0, 0, 7.5, 0, 0, 0%2)")
                .arg(mistakeColumn, mistake)),
        qPrintable(q.lastError().text()));
  });
  // Opening an older schema must bring it up to date and report Ready, not NewerVersion.
  QCOMPARE(lastStatus_.state, StoreState::Ready);
  const auto older = store->answersOf(QStringLiteral("小明"));
  QVERIFY(older);
  QCOMPARE(older->size(), 2);
  const AnswerRecord &reading = older->at(0);
  const AnswerRecord &setting = older->at(1);
  QCOMPARE(reading.id, QUuid(QStringLiteral("0b5e3c5e-8a4e-4f8e-9a55-3a1f3e0c9d11")));
  // Practice 0 must read back as Reading and 1 as Setting.
  QCOMPARE(reading.practice, Practice::Reading);
  QCOMPARE(setting.practice, Practice::Setting);
  QCOMPARE(reading.askedHour, 3);
  QCOMPARE(reading.seconds, 4.5);
  QCOMPARE(setting.level, QStringLiteral("半點"));
  QCOMPARE(setting.answerHour, QStringLiteral("6"));
  QCOMPARE(setting.mistake, version >= 2 ? QStringLiteral("長短針弄反") : QString(""));
  // Fields the older rows never had come back empty, or as nullopt for partRight.
  for (const AnswerRecord &r : *older) {
    QCOMPARE(r.questionText, QString(""));
    QCOMPARE(r.answerText, QString(""));
    QCOMPARE(r.partRight, std::nullopt);
    QCOMPARE(r.round, QString(""));
  }
  QCOMPARE(store->pupils()->first().seat, std::optional<int>());
  // New answers of every practice, with the new fields, beside the older ones.
  QVector<AnswerRecord> newer;
  for (int i = 0; i < 6; ++i) newer.append(sampleAnswer(QStringLiteral("小明"), 100 + i));
  QVERIFY2(store->writeAnswers(newer), qPrintable(store->lastError()));
  const auto all = store->answersOf(QStringLiteral("小明"));
  QVERIFY(all);
  QCOMPARE(all->size(), 8);
  for (int i = 0; i < newer.size(); ++i) {
    // The six new answers are expected after the two older ones, each unchanged when read back.
    compareAnswers(all->at(2 + i), newer[i]);
    if (QTest::currentTestFailed()) return;
  }
  QCOMPARE(store->answerCount(), std::optional<qint64>(8));
}

// The room's choices come back as they were kept, on every machine on the same records; what
// another program may have left there reads as not fixed; a store that cannot be written keeps
// none of a change.
void TestStore::roomSettingsRoundTrip() {
  using teacher::RoomSettings;
  FRESH_STORE();
  // With nothing kept yet, every choice reads as off or not fixed.
  const RoomSettings none = teacher::readRoomSettings(*store);
  QVERIFY(!none.handsLockedWhileReading && !none.levelByItself);
  QCOMPARE(none.fixedPractice, std::nullopt);
  QCOMPARE(none.fixedLevel, QString());

  RoomSettings fixed;
  fixed.levelByItself = true;
  fixed.fixedPractice = Practice::Later;
  fixed.fixedLevel = QStringLiteral("跨中午");
  QVERIFY2(teacher::writeRoomSettings(*store, fixed), qPrintable(store->lastError()));
  RoomSettings read = teacher::readRoomSettings(*store);
  QVERIFY(read.levelByItself && !read.handsLockedWhileReading);
  QCOMPARE(read.fixedPractice, std::optional<Practice>(Practice::Later));
  QCOMPARE(read.fixedLevel, QStringLiteral("跨中午"));
  QCOMPARE(read.round.has_value(), false);

  // Today's round beside them: both kept, the round with an id of its own.
  RoomSettings withRound = fixed;
  // Written with an empty id; the read-back round must have an id of its own.
  withRound.round = teacher::RoundSetting{QString(), Practice::Elapsed, QStringLiteral("借位"), 5};
  QVERIFY2(teacher::writeRoomSettings(*store, withRound), qPrintable(store->lastError()));
  read = teacher::readRoomSettings(*store);
  QCOMPARE(read.fixedPractice, std::optional<Practice>(Practice::Later));
  QCOMPARE(read.fixedLevel, QStringLiteral("跨中午"));
  QVERIFY(read.round);
  QVERIFY(!read.round->id.isEmpty());
  QVERIFY(read.round->sameAs(*withRound.round));

  // The practice alone, without the round; then nothing fixed (a level without a practice is
  // not kept).
  fixed.fixedPractice = Practice::Reading;
  fixed.fixedLevel.clear();
  // Writing settings without a round clears the round kept before.
  QVERIFY(teacher::writeRoomSettings(*store, fixed));
  read = teacher::readRoomSettings(*store);
  QCOMPARE(read.fixedPractice, std::optional<Practice>(Practice::Reading));
  QCOMPARE(read.fixedLevel, QString());
  QCOMPARE(read.round.has_value(), false);
  fixed.fixedPractice.reset();
  fixed.fixedLevel = QStringLiteral("半點");
  // A level without a practice is not kept, so the earlier level must also read back empty.
  QVERIFY(teacher::writeRoomSettings(*store, fixed));
  read = teacher::readRoomSettings(*store);
  QCOMPARE(read.fixedPractice, std::nullopt);
  QCOMPARE(read.fixedLevel, QString());

  // A practice of no known number, or none, and a level kept without it: not fixed.
  for (const QString &number : {QStringLiteral("6"), QStringLiteral("-1"), QStringLiteral("二")}) {
    QVERIFY(store->setSetting(teacher::fixedPracticeKey, number));
    QVERIFY(store->setSetting(teacher::fixedLevelKey, QStringLiteral("整點")));
    read = teacher::readRoomSettings(*store);
    QCOMPARE(read.fixedPractice, std::nullopt);
    QCOMPARE(read.fixedLevel, QString());
  }

  // The records refuse the last of the choices: none of them is changed.
  QFETCH(QString, backend);
  // The refusing trigger needs a raw connection to the file, so only the SQLite row goes on.
  if (backend != QLatin1String("sqlite")) return;
  fixed.fixedPractice = Practice::TimeOfDay;
  fixed.fixedLevel = QStringLiteral("五分");
  // The known state that the refused change must leave in place.
  QVERIFY(teacher::writeRoomSettings(*store, fixed));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    db.setDatabaseName(lastSqlitePath_);
    QVERIFY(db.open());
    // The trigger aborts only an INSERT of the fixed-level key. writeRoomSettings is expected to
    // fail, so its write of that key must reach an INSERT. The unchanged hands lock and practice
    // show that the earlier writes of the same call were undone with it.
    QVERIFY(QSqlQuery(db).exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN new.key = "
                       "'room.fixed-level' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("raw"));
  RoomSettings changed = fixed;
  changed.handsLockedWhileReading = true;
  changed.fixedPractice = Practice::Elapsed;
  changed.fixedLevel = QStringLiteral("借位");
  QVERIFY(!teacher::writeRoomSettings(*store, changed));
  QVERIFY2(store->lastError().contains(QStringLiteral("refused")), qPrintable(store->lastError()));
  read = teacher::readRoomSettings(*store);
  QVERIFY(!read.handsLockedWhileReading);
  QCOMPARE(read.fixedPractice, std::optional<Practice>(Practice::TimeOfDay));
  QCOMPARE(read.fixedLevel, QStringLiteral("五分"));
}

void TestStore::newerVersionOnlyRead() {
  QFETCH(QString, backend);
  const Dialect dialect = backend == QLatin1String("sqlite") ? Dialect::Sqlite : Dialect::Postgres;
  // The schema is made current, then marked one version newer than this program knows, by
  // user_version on SQLite and by a schema_version row on PostgreSQL.
  FRESH_STORE([&](QSqlDatabase &db) {
    QString error;
    QVERIFY2(migrate(db, dialect, &error), qPrintable(error));
    QSqlQuery q(db);
    QVERIFY(q.exec((dialect == Dialect::Sqlite
                        ? QStringLiteral("PRAGMA user_version = %1")
                        : QStringLiteral("INSERT INTO schema_version (version) VALUES (%1)"))
                       .arg(kSchemaVersion + 1)));
    QVERIFY(
        q.exec(QStringLiteral("INSERT INTO pupils (name, retired, created) VALUES "
                              "('小明', 0, '2025-09-01T08:00:00+08:00')")));
  });
  QByteArray before;
  // SHA-256 of the whole SQLite file, or empty when it cannot be read.
  auto fileHash = [&] {
    QFile file(lastSqlitePath_);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
  };
  // Taken after the store has opened, so it shows that nothing from here to closing, including the
  // refused writes below, changes the file.
  if (dialect == Dialect::Sqlite) before = fileHash();
  QVERIFY(store->isReadOnly());
  QCOMPARE(lastStatus_.state, StoreState::NewerVersion);
  QVERIFY(lastStatus_.message.contains(QStringLiteral("較新版本")));
  // Read, but never written.
  QCOMPARE(store->pupils()->size(), 1);
  QVERIFY(!store->writeAnswer(sampleAnswer(QStringLiteral("小明"), 1)));
  QVERIFY(!store->addPupils({QStringLiteral("小華")}));
  QVERIFY(!store->setSetting(QStringLiteral("x"), QStringLiteral("y")));
  QVERIFY(!teacher::writeRoomSettings(*store, teacher::RoomSettings{}));
  // The refused writeAnswer left no answer behind.
  QCOMPARE(store->answerCount(), std::optional<qint64>(0));
  if (dialect == Dialect::Sqlite) {
    // Closing the store first, so anything it would write on closing is included in the second
    // hash.
    store.reset();
    QCOMPARE(fileHash(), before);
  }
}

// The export's fast pass over the records writes, byte for byte, what the CSV format makes of
// each answer read back in full: the cells that need quotes or the formula guard, answers as
// typed or as their texts, every practice and part of the day's mark, offsets east, west and
// none, seconds on a rounding edge, a retired pupil.
void TestStore::exportWritesEachAnswerAsItsRow() {
  FRESH_STORE();
  const QStringList names{QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("王,小\"明\""),
                          QStringLiteral("一二三四五六七八九十一二三四五六七八九十"),
                          QStringLiteral("-林"), QStringLiteral("走了")};
  // Offsets in seconds: +8:00, 0, −3:30, +5:45 and −10:00.
  const QList<int> offsets{8 * 3600, 0, -(3 * 3600 + 30 * 60), 5 * 3600 + 45 * 60, -10 * 3600};
  const QStringList hours{QStringLiteral("3"),   QString(),
                          QStringLiteral("-3"),  QStringLiteral("12"),
                          QStringLiteral("3,5"), QStringLiteral("+1")};
  const QStringList minutes{QStringLiteral("05"), QStringLiteral("40"),    QString(),
                            QStringLiteral("5"),  QStringLiteral("\"0\""), QStringLiteral("١٥")};
  const QList<double> seconds{0.25, 1.15, 0.05, 12.75, 3.0, 0.0, 100.96};
  QVector<AnswerRecord> written;
  for (int i = 0; i < 60; ++i) {
    AnswerRecord r = sampleAnswer(names[i % names.size()], i);
    // Years run 1960, 1962 … 2078, always one millisecond before midnight on 31 December, so with
    // most offsets the UTC date falls in another year. Years before 1970 give negative
    // milliseconds since the epoch.
    r.answeredAt = QDateTime(QDate(1960 + 2 * i, 12, 31), QTime(23, 59, 59, 999), Qt::OffsetFromUTC,
                             offsets[i % offsets.size()]);
    r.answerHour = hours[i % hours.size()];
    // Changing the minute every six answers pairs each of the 6 hours with each of the 6 minutes
    // over answers 0 to 35.
    r.answerMinute = minutes[i / hours.size() % minutes.size()];
    r.seconds = seconds[i % seconds.size()];
    // Level and mistake texts that start with @ or + are spread over answers 0, 9, 18 … and 0, 11,
    // 22 … Texts are replaced only where sampleAnswer gave one.
    r.level = i % 9 == 0 ? QStringLiteral("@級") : r.level;
    r.mistake = i % 11 == 0 ? QStringLiteral("+差五分") : r.mistake;
    if (!r.questionText.isEmpty() && i % 5 == 2) r.questionText = QStringLiteral("=3:00,\"→\"");
    if (!r.answerText.isEmpty() && i % 5 == 3) r.answerText = QStringLiteral("-1:00");
    if (!r.answerText.isEmpty() && i % 5 == 4) r.answerText = QStringLiteral(":");
    written.append(r);
  }
  QVERIFY2(store->writeAnswers(written), qPrintable(store->lastError()));
  // Retired after writing; the export must still count all 60 answers.
  QVERIFY(store->setPupilRetired(QStringLiteral("走了"), true));

  // The expected file is built from the full read path, header then csvRow for each answer, so
  // exportCsv must match it byte for byte.
  QByteArray want = csvHeader();
  QVERIFY(store->forEachAnswer([&](const AnswerRecord &r) {
    want += csvRow(r);
    return true;
  }));
  const QString path = dir_.filePath(nextName() + QStringLiteral(".csv"));
  QString error;
  QCOMPARE(exportCsv(*store, path, &error), std::optional<qint64>(written.size()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray got = file.readAll();
  // Row by row first, so that a difference shows where it is.
  const QList<QByteArray> gotRows = got.split('\n');
  const QList<QByteArray> wantRows = want.split('\n');
  QCOMPARE(gotRows.size(), wantRows.size());
  for (int i = 0; i < wantRows.size(); ++i) QCOMPARE(gotRows[i], wantRows[i]);
  QCOMPARE(got, want);
}

// Runs the slots under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
