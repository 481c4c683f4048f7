#include "progress/ViewRecords.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

#include "progress/LevelRule.h"
#include "progress/PracticeLevels.h"
#include "records/RoomSettings.h"
#include "records/RoundId.h"

namespace teacher {

using records::AnswerRecord;
using records::Practice;
using records::StoreStatus;

namespace {

// A wrong answer that counts: a box (or the part of the day) not right, and not given after
// moving the hands.
const char kCountedWrong[] =
    "a.moved_hands = 0 AND (a.hour_right = 0 OR a.minute_right = 0 OR a.part_right = 0)";

qint64 startOfDay(const QDate &day) {
  return QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch();
}

// The practices whose answers count at the levels of the practice's ladder: two numbers, the
// same one twice for a practice of its own ladder.
QVariantList ladderNumbers(Practice practice) {
  const Practice ladder = ladderOf(practice);
  const int other =
      ladder == Practice::Reading ? static_cast<int>(Practice::Setting) : static_cast<int>(ladder);
  return {static_cast<int>(ladder), other};
}

// The first of the practice's levels whose right ones among the last are too few.
std::optional<QString> firstNotHad(const QStringList &levels, const std::vector<int> &rightOfLast) {
  for (int i = 0; i < levels.size(); ++i) {
    if (rightOfLast[static_cast<size_t>(i)] < levelNeeded) return levels[i];
  }
  return std::nullopt;
}

struct MistakeTally {
  int count = 0;
  qint64 latest = 0;
  std::optional<AnswerRecord> example;  // known only for kinds worked out here
};

}  // namespace

bool ViewRecords::fail(const QString &error) {
  lastError_ = error;
  return false;
}

StoreStatus ViewRecords::open(const records::RecordsTarget &target) {
  return store_.open(target);
}

std::optional<std::vector<AnswerRecord>> ViewRecords::answers(const QString &where,
                                                              const QVariantList &values,
                                                              records::Store::Order order,
                                                              int limit) {
  const auto found = store_.answersWhere(where, values, order, limit);
  if (!found) return fail(store_.lastError()), std::nullopt;
  return std::vector<AnswerRecord>(found->cbegin(), found->cend());
}

bool ViewRecords::rightOfLast(Practice practice, std::optional<qint64> pupil,
                              const std::function<void(qint64, int, int)> &take) {
  // Each pupil's levels are read at once, a few index entries a level; a level with too few
  // right answers in all is not looked at.
  const QVariantList ladder = ladderNumbers(practice);
  QVariantList values = ladder;
  values << levelWindow << ladder;
  if (pupil) values << *pupil;
  values << levelNeeded;
  const QStringList levels = practiceLevels(practice);
  return store_.select(
             QStringLiteral(
                 "SELECT t.pupil_id, t.level, (SELECT sum(CASE WHEN r.hour_right <> 0 AND "
                 "r.minute_right <> 0 AND coalesce(r.part_right, 1) <> 0 THEN 1 ELSE 0 END) "
                 "FROM (SELECT a.hour_right, a.minute_right, a.part_right FROM answers a "
                 "WHERE a.pupil_id = t.pupil_id AND a.level = t.level AND a.moved_hands = 0 AND "
                 "a.practice IN (?, ?) ORDER BY a.answered_ms DESC, %1 DESC LIMIT ?) r) "
                 "FROM (SELECT pupil_id, level, sum(counted_right) AS counted_right "
                 "FROM level_totals WHERE practice IN (?, ?)%2 GROUP BY pupil_id, level) t "
                 "WHERE t.counted_right >= ?")
                 .arg(records::keptOrder(store_.dialect()),
                      pupil ? QStringLiteral(" AND pupil_id = ?") : QString()),
             values,
             [&](const QSqlQuery &query) {
               const int level = int(levels.indexOf(query.value(1).toString()));
               if (level >= 0) take(query.value(0).toLongLong(), level, query.value(2).toInt());
             }) ||
         fail(store_.lastError());
}

std::optional<std::vector<PupilSummary>> ViewRecords::classSummary(const QDateTime &now,
                                                                   Practice practice) {
  std::optional<QVector<records::Pupil>> pupils = store_.pupils(records::PupilFilter::Active);
  if (!pupils) return fail(store_.lastError()), std::nullopt;
  // Seat order; those without a seat after them, in the list's order.
  std::stable_sort(pupils->begin(), pupils->end(),
                   [](const records::Pupil &a, const records::Pupil &b) {
                     return a.seat && (!b.seat || *a.seat < *b.seat);
                   });

  const QStringList levels = practiceLevels(practice);
  std::vector<PupilSummary> rows;
  QHash<qint64, size_t> rowOf;
  for (const records::Pupil &pupil : *pupils) {
    PupilSummary row;
    row.pupil = pupil.name;
    row.seat = pupil.seat;
    row.practice = practice;
    for (const QString &level : levels) row.levels.push_back(LevelShare{level, 0, 0});
    rowOf.insert(pupil.id, rows.size());
    rows.push_back(row);
  }
  // Runs `sql` and hands each result row of a pupil in the class, with that pupil's row index,
  // to `take`. Every query here returns a handful of rows a pupil, however many answers there
  // are: the running totals and the indexes do the counting.
  auto eachRow = [&](const QString &sql, const QVariantList &values,
                     const std::function<void(size_t, const QSqlQuery &)> &take) {
    return store_.select(sql, values, [&](const QSqlQuery &query) {
      const auto it = rowOf.constFind(query.value(0).toLongLong());
      if (it != rowOf.constEnd()) take(*it, query);
    }) || fail(store_.lastError());
  };

  // Last practised (every answer of every practice) and the right share per level (the answers
  // of the practice's ladder that count).
  bool ok = eachRow(
      QStringLiteral(
          "SELECT pupil_id, practice, level, counted, counted_right, last_ms FROM level_totals"),
      {}, [&](size_t at, const QSqlQuery &query) {
        PupilSummary &row = rows[at];
        if (!query.value(5).isNull()) {
          const qint64 latest = query.value(5).toLongLong();
          if (!row.lastPractised.isValid() || latest > row.lastPractised.toMSecsSinceEpoch())
            row.lastPractised = QDateTime::fromMSecsSinceEpoch(latest);
        }
        const std::optional<Practice> of = records::practiceNumbered(query.value(1).toInt());
        if (!of || !sameLadder(*of, practice)) return;
        const qsizetype level = levels.indexOf(query.value(2).toString());
        if (level < 0) return;
        LevelShare &share = row.levels[static_cast<size_t>(level)];
        share.total += query.value(3).toInt();
        share.right += query.value(4).toInt();
      });

  // This week's answers: a range of each pupil's (pupil_id, answered_ms) index.
  const QDate today = now.toLocalTime().date();
  const QDate monday = today.addDays(1 - today.dayOfWeek());
  ok = ok && eachRow(QStringLiteral("SELECT p.id, (SELECT count(*) FROM answers a WHERE "
                                    "a.pupil_id = p.id AND a.answered_ms >= ? AND "
                                    "a.answered_ms < ?) FROM pupils p WHERE p.retired = 0"),
                     {startOfDay(monday), startOfDay(monday.addDays(7))},
                     [&](size_t at, const QSqlQuery &query) {
                       rows[at].answersThisWeek = query.value(1).toInt();
                     });

  // The next level: the lowest one the pupil does not have by the level rule (LevelRule.h).
  std::vector<std::vector<int>> rightOfLastTen(rows.size(),
                                               std::vector<int>(size_t(levels.size()), 0));
  ok = ok && rightOfLast(practice, std::nullopt, [&](qint64 pupil, int level, int right) {
         const auto it = rowOf.constFind(pupil);
         if (it != rowOf.constEnd()) rightOfLastTen[*it][static_cast<size_t>(level)] = right;
       });

  // Today's round: each go of each pupil today, its questions and its right answers. Today's
  // answers come through the index by time; the goes are told apart by their round ids.
  if (const std::optional<RoundSetting> round = readRoomSettings(store_).round) {
    const QString prefix = records::roundIdPrefix(round->id);
    ok = ok &&
         eachRow(QStringLiteral("SELECT a.pupil_id, count(*), sum(CASE WHEN a.hour_right <> 0 AND "
                                "a.minute_right <> 0 AND coalesce(a.part_right, 1) <> 0 THEN 1 "
                                "ELSE 0 END) FROM answers a WHERE a.answered_ms >= ? AND "
                                "a.answered_ms < ? AND substr(a.round_id, 1, ?) = ? "
                                "GROUP BY a.pupil_id, a.round_id"),
                 {startOfDay(today), startOfDay(today.addDays(1)), prefix.size(), prefix},
                 [&](size_t at, const QSqlQuery &query) {
                   if (query.value(1).toInt() < round->questions) return;  // not finished
                   RoundDone &done = rows[at].todaysRound.emplace(
                       rows[at].todaysRound.value_or(RoundDone{0, 0, round->questions}));
                   ++done.finished;
                   done.bestRight = qMax(done.bestRight, query.value(2).toInt());
                 });
  }

  // The kinds of mistakes of the practice's answers: those kept with the answers, counted as
  // they were written...
  std::vector<QHash<QString, MistakeTally>> tallies(rows.size());
  ok = ok && eachRow(QStringLiteral("SELECT pupil_id, kind, wrong, last_ms FROM mistake_totals "
                                    "WHERE practice = ?"),
                     {static_cast<int>(practice)}, [&](size_t at, const QSqlQuery &query) {
                       MistakeTally &tally = tallies[at][query.value(1).toString()];
                       tally.count += query.value(2).toInt();
                       tally.latest = qMax(tally.latest, query.value(3).toLongLong());
                     });
  if (!ok) return std::nullopt;
  // ...and wrong answers kept without a kind (written before kinds were kept), worked out here.
  const auto unnamed = answers(
      QStringLiteral("a.mistake = '' AND %1 AND a.practice = ?").arg(QLatin1String(kCountedWrong)),
      {static_cast<int>(practice)}, records::Store::Order::OldestFirst);
  if (!unnamed) return std::nullopt;
  QHash<QString, size_t> rowOfName;
  for (size_t i = 0; i < rows.size(); ++i) rowOfName.insert(rows[i].pupil, i);
  for (const AnswerRecord &a : *unnamed) {
    const auto it = rowOfName.constFind(a.pupil);
    if (it == rowOfName.constEnd()) continue;
    MistakeTally &tally = tallies[*it][mistakeOf(a)];
    ++tally.count;
    const qint64 at = a.answeredAt.toMSecsSinceEpoch();
    if (at >= tally.latest) {
      tally.latest = at;
      tally.example = a;
    }
  }

  for (const records::Pupil &pupil : *pupils) {
    const size_t at = rowOf.value(pupil.id);
    PupilSummary &row = rows[at];
    // The most frequent kind; a tie goes to the kind met most recently.
    QString best;
    const QHash<QString, MistakeTally> &kinds = tallies[at];
    for (auto it = kinds.constBegin(); it != kinds.constEnd(); ++it) {
      const MistakeTally *current = best.isEmpty() ? nullptr : &*kinds.constFind(best);
      if (!current || it->count > current->count ||
          (it->count == current->count && it->latest > current->latest))
        best = it.key();
    }
    if (!best.isEmpty()) {
      const MistakeTally &tally = *kinds.constFind(best);
      std::optional<AnswerRecord> example = tally.example;
      if (!example) {
        // The most frequent kind is met often: walking the pupil's answers back from the
        // newest finds its latest one after a few.
        const auto found = answers(QStringLiteral("a.pupil_id = ? AND a.mistake = ? AND "
                                                  "a.practice = ? AND %1")
                                       .arg(QLatin1String(kCountedWrong)),
                                   {pupil.id, best, static_cast<int>(practice)},
                                   records::Store::Order::NewestFirst, 1);
        if (!found) return std::nullopt;
        if (!found->empty()) example = found->front();
      }
      row.commonMistake = {best, tally.count, example ? answerExample(*example) : QString()};
    }
    row.nextLevel = firstNotHad(levels, rightOfLastTen[at]);
  }
  return rows;
}

std::optional<PupilPage> ViewRecords::pupilPage(const QString &pupil, const QDateTime &now) {
  const QDate today = now.toLocalTime().date();
  PupilPage page;
  page.pupil = pupil;
  // One day more than the chart shows: an answer's own offset may put it on another local day.
  const auto month =
      answers(QStringLiteral("p.name = ? AND a.answered_ms >= ?"),
              {pupil, startOfDay(today.addDays(-chartDays))}, records::Store::Order::OldestFirst);
  if (!month) return std::nullopt;
  page.daily = dailyShares(*month, today);
  auto last =
      answers(QStringLiteral("p.name = ?"), {pupil}, records::Store::Order::NewestFirst, 20);
  if (!last) return std::nullopt;
  // Handed over oldest first: answers of one moment keep the order they were kept in.
  std::reverse(last->begin(), last->end());
  page.lastAnswers = teacher::lastAnswers(*last);

  // The next level of each practice, each ladder read once.
  std::optional<qint64> id;
  const bool found =
      store_.select(QStringLiteral("SELECT id FROM pupils WHERE name = ?"), {pupil},
                    [&](const QSqlQuery &query) { id = query.value(0).toLongLong(); });
  if (!found) return fail(store_.lastError()), std::nullopt;
  QHash<int, std::optional<QString>> nextOfLadder;
  for (Practice practice : records::allPractices) {
    const int ladder = static_cast<int>(ladderOf(practice));
    if (!nextOfLadder.contains(ladder)) {
      const QStringList levels = practiceLevels(practice);
      std::vector<int> right(size_t(levels.size()), 0);
      if (id && !rightOfLast(practice, id, [&](qint64, int level, int count) {
            right[static_cast<size_t>(level)] = count;
          }))
        return std::nullopt;
      nextOfLadder.insert(ladder, firstNotHad(levels, right));
    }
    page.nextLevels.push_back(PracticeNext{practice, nextOfLadder.value(ladder)});
  }
  return page;
}

}  // namespace teacher
