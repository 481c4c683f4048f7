// The class page's and a pupil page's queries give what the plain rules give over all the
// answers, on SQLite and on a real PostgreSQL server.
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <memory>

#include "Answers.h"
#include "PgServer.h"
#include "exercise/Levels.h"
#include "progress/PracticeLevels.h"
#include "progress/ViewRecords.h"
#include "records/Schema.h"

using namespace teacher;

namespace {

const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 30));

const QStringList kNames{QStringLiteral("王小明"),   QStringLiteral("𠮷田"),
                         QStringLiteral("陳大文"),   QStringLiteral("林"),
                         QStringLiteral("還沒練習"), QStringLiteral("走了")};

// Four pupils who practised over 40 days, one who never did, one retired; every kind of
// answer: right, wrong with a kind, wrong kept without a kind (an older record), after moving
// the hands, every practice (or, as an older program kept them, reading and setting alone) at
// every one of its levels, with the texts and part of the day's mark of those that have them.
QVector<records::AnswerRecord> practice(int count, quint32 seed, bool everyPractice = true) {
  const QStringList kinds{QStringLiteral("長短針弄反"), QStringLiteral("差五分"),
                          QStringLiteral("分針讀成數字"), QString()};
  const QStringList newKinds{QStringLiteral("上午下午弄反"), QStringLiteral("少加 12"),
                             QStringLiteral("一小時當一百分"), QString()};
  QRandomGenerator random(seed);
  QVector<records::AnswerRecord> all;
  for (int i = 0; i < count; ++i) {
    const QString pupil = i % 40 == 0 ? kNames[5] : kNames[int(random.bounded(4))];
    const QDateTime when = kNow.addSecs(-qint64(random.bounded(40 * 24 * 3600)));
    const records::Practice practice =
        everyPractice
            ? records::allPractices[random.bounded(6)]
            : (random.bounded(3) ? records::Practice::Reading : records::Practice::Setting);
    const QStringList levels = practiceLevels(practice);
    const QString level = levels[int(random.bounded(quint32(levels.size())))];
    const int hour = 1 + int(random.bounded(12));
    const int minute = int(random.bounded(12)) * 5;
    // Pupils differ: the first is nearly always right, so levels are mastered.
    const bool right = random.bounded(100) < (pupil == kNames[0] ? 95 : 55);
    const bool clock =
        practice == records::Practice::Reading || practice == records::Practice::Setting;
    const bool minuteRight = right || random.bounded(2);
    const QString kind = right ? QString() : (clock ? kinds : newKinds)[int(random.bounded(4))];
    records::AnswerRecord a =
        answerOf(pupil, when, level, hour, minute, QString::number(right ? hour : hour % 12 + 1),
                 QString::number(minute), right || !minuteRight, minuteRight, kind,
                 random.bounded(10) == 0, practice);
    if (!clock) {
      a.questionText = QStringLiteral("下午 %1").arg(timeText(hour, minute));
      a.answerText = timeText(hour + 12, minute);
    }
    if (practice == records::Practice::TimeOfDay || practice == records::Practice::TwentyFour) {
      // Wrong in the part of the day alone, now and then.
      a.partRight = right || random.bounded(2);
      if (!right && !*a.partRight) a.hourRight = a.minuteRight = true;
    }
    all.push_back(a);
  }
  return all;
}

QStringList activeNames() {
  QStringList active = kNames;
  active.removeAll(QStringLiteral("走了"));
  return active;
}

// The class page of every practice as read from the records is what the plain rules give over
// `answers`.
void compareClassPage(ViewRecords &records, const std::vector<records::AnswerRecord> &answers) {
  for (records::Practice practice : records::allPractices) {
    const std::vector<PupilSummary> want = summariseClass(activeNames(), answers, kNow, practice);
    const auto got = records.classSummary(kNow, practice);
    QVERIFY2(got, qPrintable(records.lastError()));
    QCOMPARE(got->size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      const PupilSummary &g = (*got)[i];
      const PupilSummary &w = want[i];
      QCOMPARE(g.pupil, w.pupil);
      QCOMPARE(g.practice, practice);
      QCOMPARE(g.lastPractised, w.lastPractised);
      QCOMPARE(g.answersThisWeek, w.answersThisWeek);
      QCOMPARE(g.levels.size(), w.levels.size());
      for (size_t l = 0; l < w.levels.size(); ++l) {
        QCOMPARE(g.levels[l].level, w.levels[l].level);
        QCOMPARE(g.levels[l].right, w.levels[l].right);
        QCOMPARE(g.levels[l].total, w.levels[l].total);
      }
      QCOMPARE(g.nextLevel, w.nextLevel);
      QCOMPARE(g.commonMistake.kind, w.commonMistake.kind);
      QCOMPARE(g.commonMistake.count, w.commonMistake.count);
      QCOMPARE(g.commonMistake.example, w.commonMistake.example);
    }
  }
}

// One pupil's page as read from the records is what the plain rules give over `answers`.
void comparePupilPage(ViewRecords &records, const std::vector<records::AnswerRecord> &answers,
                      const QString &pupil) {
  std::vector<records::AnswerRecord> own;
  for (const records::AnswerRecord &a : answers)
    if (a.pupil == pupil) own.push_back(a);
  const auto page = records.pupilPage(pupil, kNow);
  QVERIFY2(page, qPrintable(records.lastError()));
  const auto daily = dailyShares(own, kNow.date());
  QCOMPARE(page->daily.size(), daily.size());
  for (size_t s = 0; s < daily.size(); ++s) {
    QCOMPARE(page->daily[s].practice, daily[s].practice);
    QCOMPARE(page->daily[s].days.size(), daily[s].days.size());
    for (size_t d = 0; d < daily[s].days.size(); ++d) {
      QCOMPARE(page->daily[s].days[d].day, daily[s].days[d].day);
      QCOMPARE(page->daily[s].days[d].right, daily[s].days[d].right);
      QCOMPARE(page->daily[s].days[d].total, daily[s].days[d].total);
    }
  }
  const auto next = nextLevels(own);
  QCOMPARE(page->nextLevels.size(), next.size());
  for (size_t p = 0; p < next.size(); ++p) {
    QCOMPARE(page->nextLevels[p].practice, next[p].practice);
    QCOMPARE(page->nextLevels[p].level, next[p].level);
  }
  const auto last = lastAnswers(own);
  QCOMPARE(page->lastAnswers.size(), last.size());
  for (size_t k = 0; k < last.size(); ++k) {
    QCOMPARE(page->lastAnswers[k].answer.id, last[k].answer.id);
    QCOMPARE(page->lastAnswers[k].asked, last[k].asked);
    QCOMPARE(page->lastAnswers[k].mistake, last[k].mistake);
    QCOMPARE(page->lastAnswers[k].given, last[k].given);
  }
}

}  // namespace

class TestViewRecords : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void agreesWithThePlainRules_data();
  void agreesWithThePlainRules();
  void agreesAfterAnOlderVersion_data();
  void agreesAfterAnOlderVersion();
  void answersOfOneMomentAsKept_data() { agreesWithThePlainRules_data(); }
  void answersOfOneMomentAsKept();
  void timesReadBackAlike_data() { agreesWithThePlainRules_data(); }
  void timesReadBackAlike();

 private:
  // Opens `records` on a fresh SQLite file or server database called `name`.
  bool openFresh(ViewRecords &records, bool onServer, const QString &name);

  std::unique_ptr<PgServer> server_;
  QString serverError_;
  QTemporaryDir dir_;
};

void TestViewRecords::initTestCase() {
  QVERIFY(dir_.isValid());
  if (!PgServer::available()) {
    serverError_ = PgServer::missing();
    return;
  }
  server_ = std::make_unique<PgServer>();
  if (!server_->start(&serverError_)) server_.reset();
}

void TestViewRecords::agreesWithThePlainRules_data() {
  QTest::addColumn<bool>("onServer");
  QTest::newRow("sqlite") << false;
  QTest::newRow("postgresql") << true;
}

bool TestViewRecords::openFresh(ViewRecords &records, bool onServer, const QString &name) {
  if (onServer) {
    if (!server_) {
      QTest::qSkip(qPrintable(QStringLiteral("no PostgreSQL server: ") + serverError_), __FILE__,
                   __LINE__);
      return false;
    }
    QString error;
    if (!server_->createDatabase(name, &error)) {
      qWarning("%s", qPrintable(error));
      return false;
    }
    return records.store().openServer(server_->settings(name)).canWrite();
  }
  return records.store().openSqlite(dir_.filePath(name + QStringLiteral(".sqlite"))).canWrite();
}

void TestViewRecords::agreesWithThePlainRules() {
  QFETCH(bool, onServer);
  ViewRecords records;
  if (!openFresh(records, onServer, QStringLiteral("view"))) {
    if (!QTest::currentTestFailed() && !onServer) QFAIL("the records did not open");
    return;
  }

  QVERIFY(records.store().addPupils(kNames));
  QVERIFY(records.store().setPupilRetired(QStringLiteral("走了"), true));
  const QVector<records::AnswerRecord> all = practice(2400, 1717);
  QVERIFY2(records.store().writeAnswers(all), qPrintable(records.store().lastError()));
  std::vector<records::AnswerRecord> answers(all.begin(), all.end());
  compareClassPage(records, answers);
  // The fixture shows what it should: a pupil with a level to practise beyond the first in
  // every practice, one who never practised, the part of the day's mark deciding answers.
  for (records::Practice p : records::allPractices) {
    const std::vector<PupilSummary> want = summariseClass(activeNames(), answers, kNow, p);
    QVERIFY2(want[0].nextLevel != practiceLevels(p).front(),
             qPrintable(records::practiceName(p) + want[0].nextLevel.value_or("-")));
    QVERIFY(!want[4].lastPractised.isValid());
  }
  QVERIFY(std::any_of(answers.begin(), answers.end(), [](const records::AnswerRecord &a) {
    return a.hourRight && a.minuteRight && a.partRight == false && !a.movedHands;
  }));
  for (const QString &pupil : {kNames[0], kNames[1], kNames[4]}) {
    comparePupilPage(records, answers, pupil);
    if (QTest::currentTestFailed()) return;
  }
}

void TestViewRecords::agreesAfterAnOlderVersion_data() {
  QTest::addColumn<bool>("onServer");
  QTest::addColumn<int>("version");
  QTest::newRow("sqlite, first version") << false << 1;
  QTest::newRow("sqlite, kinds kept") << false << 2;
  QTest::newRow("sqlite, version 4") << false << 4;
  QTest::newRow("postgresql, first version") << true << 1;
  QTest::newRow("postgresql, kinds kept") << true << 2;
  QTest::newRow("postgresql, version 4") << true << 4;
}

// Records an older program kept are brought up to date on opening, their running totals
// counted from the answers already there; answers written, resent and deleted afterwards keep
// the totals right.
void TestViewRecords::agreesAfterAnOlderVersion() {
  QFETCH(bool, onServer);
  QFETCH(int, version);
  const QString name = QStringLiteral("older%1%2").arg(version).arg(onServer ? "pg" : "");
  const QString path = dir_.filePath(name + QStringLiteral(".sqlite"));
  records::ServerSettings settings;
  const records::Dialect dialect = onServer ? records::Dialect::Postgres : records::Dialect::Sqlite;
  if (onServer) {
    if (!server_) QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + serverError_));
    QString error;
    QVERIFY2(server_->createDatabase(name, &error), qPrintable(error));
    settings = server_->settings(name);
  }

  // The older program's records, written as it wrote them.
  QVector<records::AnswerRecord> older = practice(900, 2024 + version, false);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(
        onServer ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), QStringLiteral("older"));
    if (onServer) {
      db.setHostName(settings.host);
      db.setPort(settings.port);
      db.setDatabaseName(settings.database);
      db.setUserName(settings.user);
      db.setPassword(settings.password);
    } else {
      db.setDatabaseName(path);
    }
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    QString error;
    QVERIFY2(records::migrate(db, dialect, &error, version), qPrintable(error));
    // One transaction, as the older program's batches were kept: far fewer waits for the disk.
    QVERIFY(db.transaction());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO pupils (name, retired, created) VALUES (?, ?, ?)"));
    for (const QString &pupil : kNames) {
      q.addBindValue(pupil);
      q.addBindValue(pupil == QStringLiteral("走了") ? 1 : 0);
      q.addBindValue(QStringLiteral("2025-09-01T08:00:00.000+08:00"));
      QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    q.prepare(
        QStringLiteral(
            "INSERT INTO answers (id, pupil_id, answered_at, answered_ms, practice, level, "
            "asked_hour, "
            "asked_minute, answer_hour, answer_minute, hour_right, minute_right, seconds, "
            "hour_hint, "
            "minute_hint, moved_hands%1) SELECT ?, id, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?%2 "
            "FROM pupils WHERE name = ?")
            .arg(version >= 2 ? QStringLiteral(", mistake") : QString(),
                 version >= 2 ? QStringLiteral(", ?") : QString()));
    for (records::AnswerRecord &a : older) {
      if (version < 2) a.mistake.clear();  // the first version kept no kinds
      const QVariantList values{
          a.id.toString(QUuid::WithoutBraces),
          a.answeredAt.toOffsetFromUtc(a.answeredAt.offsetFromUtc()).toString(Qt::ISODateWithMs),
          a.answeredAt.toMSecsSinceEpoch(),
          a.practice == records::Practice::Setting ? 1 : 0,
          a.level,
          a.askedHour,
          a.askedMinute,
          a.answerHour,
          a.answerMinute,
          a.hourRight ? 1 : 0,
          a.minuteRight ? 1 : 0,
          a.seconds,
          a.movedHands ? 1 : 0};
      for (const QVariant &value : values) q.addBindValue(value);
      if (version >= 2) q.addBindValue(a.mistake.isNull() ? QStringLiteral("") : a.mistake);
      q.addBindValue(a.pupil);
      QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    QVERIFY2(db.commit(), qPrintable(db.lastError().text()));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("older"));

  ViewRecords records;
  const records::StoreStatus status =
      onServer ? records.store().openServer(settings) : records.store().openSqlite(path);
  QVERIFY2(status.canWrite(), qPrintable(status.detail));
  std::vector<records::AnswerRecord> answers(older.begin(), older.end());
  compareClassPage(records, answers);

  // New answers of every practice, one of them sent twice, then the oldest hundred deleted.
  const QVector<records::AnswerRecord> newer = practice(300, 99);
  QVERIFY2(records.store().writeAnswers(newer), qPrintable(records.store().lastError()));
  QVERIFY(records.store().writeAnswer(newer.front()));
  answers.insert(answers.end(), newer.begin(), newer.end());
  std::sort(answers.begin(), answers.end(),
            [](const auto &x, const auto &y) { return x.answeredAt < y.answeredAt; });
  QVector<QUuid> gone;
  for (size_t i = 0; i < 100; ++i) gone.append(answers[i].id);
  QVERIFY2(records.store().deleteAnswers(gone), qPrintable(records.store().lastError()));
  answers.erase(answers.begin(), answers.begin() + 100);
  compareClassPage(records, answers);
}

// Answers checked within one millisecond count in the order they were kept: a level is judged
// by its last ten so, and the pupil's page lists them newest first so.
void TestViewRecords::answersOfOneMomentAsKept() {
  QFETCH(bool, onServer);
  ViewRecords records;
  if (!openFresh(records, onServer, QStringLiteral("moment"))) {
    if (!QTest::currentTestFailed() && !onServer) QFAIL("the records did not open");
    return;
  }
  QVERIFY(records.store().addPupils(kNames));
  QVERIFY(records.store().setPupilRetired(QStringLiteral("走了"), true));
  const QString pupil = kNames[0];
  const QDateTime moment = kNow.addSecs(-3600);
  // 整點: ten wrong, then ten right (had); 半點: ten right, then ten wrong (not had).
  std::vector<records::AnswerRecord> answers;
  for (const auto &[level, rightFirst] :
       {std::pair{exercise::Level::OClock, false}, std::pair{exercise::Level::HalfHour, true}}) {
    const int minute = level == exercise::Level::OClock ? 0 : 30;
    for (int i = 0; i < 20; ++i) {
      const bool right = (i < 10) == rightFirst;
      answers.push_back(answerOf(pupil, moment, exercise::levelName(level), 3, minute,
                                 QString::number(right ? 3 : 9), QString::number(minute), right,
                                 true, right ? QString() : QStringLiteral("長短針弄反")));
    }
  }
  for (const records::AnswerRecord &a : answers)
    QVERIFY2(records.store().writeAnswer(a), qPrintable(records.store().lastError()));
  QCOMPARE(summariseClass(activeNames(), answers, kNow)[0].nextLevel,
           std::optional<QString>("半點"));
  compareClassPage(records, answers);

  const auto page = records.pupilPage(pupil, kNow);
  QVERIFY2(page, qPrintable(records.lastError()));
  const auto want = lastAnswers(answers);
  QCOMPARE(page->lastAnswers.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    QCOMPARE(page->lastAnswers[i].answer.id, want[i].answer.id);
}

// An answer's moment and the offset it was kept with come back alike through the store and
// through the teacher's view, whatever the offset.
void TestViewRecords::timesReadBackAlike() {
  QFETCH(bool, onServer);
  ViewRecords records;
  if (!openFresh(records, onServer, QStringLiteral("times"))) {
    if (!QTest::currentTestFailed() && !onServer) QFAIL("the records did not open");
    return;
  }
  const QString pupil = QStringLiteral("王小明");
  const QDate day(2026, 12, 17);
  const QList<QDateTime> times{
      QDateTime(day, QTime(9, 15, 2, 250), Qt::OffsetFromUTC, 8 * 3600),
      QDateTime(day, QTime(9, 15, 3, 1), Qt::OffsetFromUTC, -(3 * 3600 + 30 * 60)),
      QDateTime(day, QTime(9, 15, 4, 999), Qt::OffsetFromUTC, 5 * 3600 + 45 * 60),
      QDateTime(day, QTime(9, 15, 5), Qt::OffsetFromUTC, 14 * 3600),
      QDateTime(day, QTime(9, 15, 6), Qt::OffsetFromUTC, -10 * 3600),
      QDateTime(day, QTime(9, 15, 7, 500), Qt::UTC),
      QDateTime(day, QTime(9, 15, 8), Qt::LocalTime),
      QDateTime(day, QTime(9, 15, 9), QTimeZone("Asia/Taipei")),
      QDateTime(QDate(2026, 7, 1), QTime(9, 15, 10), QTimeZone("America/New_York")),  // summer
  };
  QHash<QUuid, QDateTime> written;
  for (const QDateTime &when : times) {
    const records::AnswerRecord a = rightAnswer(pupil, when, QStringLiteral("整點"), 9, 0);
    QVERIFY2(records.store().writeAnswer(a), qPrintable(records.store().lastError()));
    written.insert(a.id, when);
  }

  const auto fromStore = records.store().answersOf(pupil);
  QVERIFY(fromStore);
  const auto page = records.pupilPage(pupil, QDateTime(day, QTime(10, 0)));
  QVERIFY2(page, qPrintable(records.lastError()));
  QCOMPARE(fromStore->size(), times.size());
  QCOMPARE(int(page->lastAnswers.size()), times.size());
  QHash<QUuid, QDateTime> viewed;
  for (const AnswerLine &line : page->lastAnswers)
    viewed.insert(line.answer.id, line.answer.answeredAt);
  for (const records::AnswerRecord &a : *fromStore) {
    const QDateTime want = written.value(a.id);
    const QDateTime seen = viewed.value(a.id);
    QCOMPARE(a.answeredAt, want);
    QCOMPARE(a.answeredAt.offsetFromUtc(), want.offsetFromUtc());
    QCOMPARE(seen.toString(Qt::ISODateWithMs), a.answeredAt.toString(Qt::ISODateWithMs));
    QCOMPARE(seen.timeSpec(), a.answeredAt.timeSpec());
  }
}

QTEST_GUILESS_MAIN(TestViewRecords)
#include "tst_viewrecords.moc"
