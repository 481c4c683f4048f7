#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "progress/ViewRecords.h"

// The class page and a pupil's page as A4 PDFs for a parents' meeting, drawn with the view's own
// painter code (the level bars, the 30-day chart) and names in the full Chinese face; Qt embeds
// the fonts. Written to a temporary file that replaces `path` only when complete.
namespace teacher {

// The class's rows of one practice, a bar for each of its levels.
bool writeClassPdf(const QString &path, records::Practice practice,
                   const std::vector<PupilSummary> &rows, const QDateTime &now, QString *error);
bool writePupilPdf(const QString &path, const PupilPage &page, const QDateTime &now,
                   QString *error);

}  // namespace teacher
