#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "progress/ClassSummary.h"
#include "records/RecordsTarget.h"
#include "records/Store.h"
#include "records/StoreStatus.h"

// The records as the teacher's view reads them. The store does the changes (pupils, settings)
// and answers the class page and a pupil's page with a few aggregate queries, so that a year of
// a school's answers is never read row by row. The results are the same as summarisePupil,
// dailyShares and lastAnswers give over all the answers.
namespace teacher {

struct PupilPage {
  QString pupil;
  std::array<DailySeries, 2> daily;
  std::vector<AnswerLine> lastAnswers;  // newest first, at most 20
};

class ViewRecords {
 public:
  ViewRecords() = default;
  ViewRecords(const ViewRecords &) = delete;
  ViewRecords &operator=(const ViewRecords &) = delete;

  records::StoreStatus open(const records::RecordsTarget &target);

  records::Store &store() { return store_; }
  QString lastError() const { return lastError_; }

  // One row for every pupil still in the class, in seat order (those without a seat after them,
  // in the class list's order), with today's round where one is set.
  std::optional<std::vector<PupilSummary>> classSummary(const QDateTime &now);
  // The chart of the last 30 days and the last 20 answers of one pupil.
  std::optional<PupilPage> pupilPage(const QString &pupil, const QDateTime &now);

 private:
  bool fail(const QString &error);
  std::optional<std::vector<records::AnswerRecord>> answers(const QString &where,
                                                            const QVariantList &values,
                                                            records::Store::Order order,
                                                            int limit = 0);

  records::Store store_;
  QString lastError_;
};

}  // namespace teacher
