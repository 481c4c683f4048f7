#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "progress/ClassSummary.h"
#include "records/RecordsTarget.h"
#include "records/Store.h"
#include "records/StoreStatus.h"

// The records as the teacher's view reads them. The store does the changes (pupils, settings)
// and answers the class page and a pupil's page with a few aggregate queries, so that a year of
// a school's answers is never read row by row. The results are the same as summarisePupil,
// dailyShares, nextLevels and lastAnswers give over all the answers.
namespace teacher {

struct PupilPage {
  QString pupil;
  std::vector<DailySeries> daily;
  std::vector<PracticeNext> nextLevels;  // every practice's, in the order of allPractices
  std::vector<AnswerLine> lastAnswers;   // newest first, at most 20
};

class ViewRecords {
 public:
  ViewRecords() = default;
  ViewRecords(const ViewRecords &) = delete;
  ViewRecords &operator=(const ViewRecords &) = delete;

  records::StoreStatus open(const records::RecordsTarget &target);

  records::Store &store() { return store_; }
  QString lastError() const { return lastError_; }

  // One row of the practice for every pupil still in the class, in seat order (those without a
  // seat after them, in the class list's order), with today's round where one is set.
  std::optional<std::vector<PupilSummary>> classSummary(
      const QDateTime &now, records::Practice practice = records::Practice::Reading);
  // The chart of the last 30 days, the next level of every practice and the last 20 answers of
  // one pupil.
  std::optional<PupilPage> pupilPage(const QString &pupil, const QDateTime &now);

 private:
  bool fail(const QString &error);
  // For each pupil in the class (or the one pupil), the right ones among the last levelWindow
  // counted answers at each level of the practice's ladder (by the level's index), where the
  // pupil has levelNeeded right ones there at all.
  bool rightOfLast(records::Practice practice, std::optional<qint64> pupil,
                   const std::function<void(qint64 pupil, int level, int right)> &take);
  std::optional<std::vector<records::AnswerRecord>> answers(const QString &where,
                                                            const QVariantList &values,
                                                            records::Store::Order order,
                                                            int limit = 0);

  records::Store store_;
  QString lastError_;
};

}  // namespace teacher
