// The class page's and a pupil page's queries give what the plain rules give over all the
// answers, on SQLite and on a real PostgreSQL server.
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Answers.h"
#include "PgServer.h"
#include "exercise/Levels.h"
#include "teacher/ViewRecords.h"

using namespace teacher;

class TestViewRecords : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void agreesWithThePlainRules_data();
  void agreesWithThePlainRules();

 private:
  std::unique_ptr<PgServer> server_;
  QString serverError_;
  QTemporaryDir dir_;
};

void TestViewRecords::initTestCase() {
  QVERIFY(dir_.isValid());
  if (!PgServer::available()) return;
  server_ = std::make_unique<PgServer>();
  if (!server_->start(&serverError_)) server_.reset();
}

void TestViewRecords::agreesWithThePlainRules_data() {
  QTest::addColumn<bool>("onServer");
  QTest::newRow("sqlite") << false;
  QTest::newRow("postgresql") << true;
}

void TestViewRecords::agreesWithThePlainRules() {
  QFETCH(bool, onServer);
  ViewRecords records;
  if (onServer) {
    if (!server_) QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + serverError_));
    QString error;
    QVERIFY2(server_->createDatabase(QStringLiteral("view"), &error), qPrintable(error));
    QVERIFY(records.openServer(server_->settings(QStringLiteral("view"))).canWrite());
  } else {
    QVERIFY(records.openSqlite(dir_.filePath(QStringLiteral("view.sqlite"))).canWrite());
  }

  // Four pupils who practised over 40 days, one who never did, one retired; every kind of
  // answer: right, wrong with a kind, wrong kept without a kind (an older record), after moving
  // the hands, both practices, every level.
  const QStringList names{QStringLiteral("王小明"),   QStringLiteral("𠮷田"),
                          QStringLiteral("陳大文"),   QStringLiteral("林"),
                          QStringLiteral("還沒練習"), QStringLiteral("走了")};
  QVERIFY(records.store().addPupils(names));
  QVERIFY(records.store().setPupilRetired(QStringLiteral("走了"), true));
  const QDateTime now(QDate(2026, 12, 17), QTime(10, 30));
  const QStringList kinds{QStringLiteral("長短針弄反"), QStringLiteral("差五分"),
                          QStringLiteral("分針讀成數字"), QString()};
  QRandomGenerator random(1717);
  QVector<records::AnswerRecord> all;
  for (int i = 0; i < 1600; ++i) {
    const QString pupil = i % 40 == 0 ? QStringLiteral("走了") : names[int(random.bounded(4))];
    const QDateTime when = now.addSecs(-qint64(random.bounded(40 * 24 * 3600)));
    const exercise::Level level = exercise::allLevels[random.bounded(5)];
    const int hour = 1 + int(random.bounded(12));
    const int minute = int(random.bounded(12)) * 5;
    // Pupils differ: the first is nearly always right, so levels are mastered.
    const bool right = random.bounded(100) < (pupil == names[0] ? 95 : 55);
    const bool minuteRight = right || random.bounded(2);
    records::AnswerRecord a = answerOf(
        pupil, when, exercise::levelName(level), hour, minute,
        QString::number(right ? hour : hour % 12 + 1), QString::number(minute), right, minuteRight,
        right ? QString() : kinds[int(random.bounded(4))], random.bounded(10) == 0,
        random.bounded(3) ? records::Practice::Reading : records::Practice::Setting);
    all.push_back(a);
  }
  QVERIFY2(records.store().writeAnswers(all), qPrintable(records.store().lastError()));

  std::vector<records::AnswerRecord> answers(all.begin(), all.end());
  QStringList active = names;
  active.removeAll(QStringLiteral("走了"));
  const std::vector<PupilSummary> want = summariseClass(active, answers, now);
  const auto got = records.classSummary(now);
  QVERIFY2(got, qPrintable(records.lastError()));
  QCOMPARE(got->size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const PupilSummary &g = (*got)[i];
    const PupilSummary &w = want[i];
    QCOMPARE(g.pupil, w.pupil);
    QCOMPARE(g.lastPractised, w.lastPractised);
    QCOMPARE(g.answersThisWeek, w.answersThisWeek);
    for (size_t l = 0; l < 5; ++l) {
      QCOMPARE(g.levels[l].right, w.levels[l].right);
      QCOMPARE(g.levels[l].total, w.levels[l].total);
    }
    QCOMPARE(g.nextLevel, w.nextLevel);
    QCOMPARE(g.commonMistake.kind, w.commonMistake.kind);
    QCOMPARE(g.commonMistake.count, w.commonMistake.count);
    QCOMPARE(g.commonMistake.example, w.commonMistake.example);
  }
  // The fixture shows what it should: a pupil with a level to practise beyond the first, one
  // who never practised, a most frequent kind worked out from answers kept without one.
  QVERIFY(want[0].nextLevel != exercise::Level::OClock);
  QVERIFY(!want[4].lastPractised.isValid());

  for (const QString &pupil : {names[0], names[1]}) {
    std::vector<records::AnswerRecord> own;
    for (const records::AnswerRecord &a : answers)
      if (a.pupil == pupil) own.push_back(a);
    const auto page = records.pupilPage(pupil, now);
    QVERIFY2(page, qPrintable(records.lastError()));
    const auto daily = dailyShares(own, now.date());
    for (size_t s = 0; s < 2; ++s) {
      QCOMPARE(page->daily[s].days.size(), daily[s].days.size());
      for (size_t d = 0; d < daily[s].days.size(); ++d) {
        QCOMPARE(page->daily[s].days[d].day, daily[s].days[d].day);
        QCOMPARE(page->daily[s].days[d].right, daily[s].days[d].right);
        QCOMPARE(page->daily[s].days[d].total, daily[s].days[d].total);
      }
    }
    const auto last = lastAnswers(own);
    QCOMPARE(page->lastAnswers.size(), last.size());
    for (size_t k = 0; k < last.size(); ++k) {
      QCOMPARE(page->lastAnswers[k].answer.id, last[k].answer.id);
      QCOMPARE(page->lastAnswers[k].mistake, last[k].mistake);
      QCOMPARE(page->lastAnswers[k].given, last[k].given);
    }
  }
}

QTEST_GUILESS_MAIN(TestViewRecords)
#include "tst_viewrecords.moc"
