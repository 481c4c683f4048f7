#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <array>

#include "progress/ClassSummary.h"

class QPainter;

// The teacher's two pictures, drawn with QPainter on any paint device: on screen, on a QImage,
// into a PDF for a parents' meeting. Colour is never the only carrier: the Okabe–Ito colours,
// which colour-blind readers tell apart, plus a percentage beside every bar, a hatched track for
// a level without answers, and in the chart a solid line with round marks for reading and a
// dashed one with square marks for setting. The caller gives the font, so that names and labels
// are drawn with the view's full Chinese face.
namespace teacher {

namespace chartColours {
inline const QColor reading(0x00, 0x72, 0xB2);  // Okabe–Ito blue: the bars, the reading line
inline const QColor setting(0xE6, 0x9F, 0x00);  // Okabe–Ito orange: the setting line
inline const QColor track(0xDD, 0xDD, 0xDD);    // the empty part of a bar
inline const QColor hatch(0x88, 0x88, 0x88);    // the track of a level without answers
inline const QColor grid(0xCC, 0xCC, 0xCC);
inline const QColor ink(0x20, 0x20, 0x20);  // text and axes
}  // namespace chartColours

// The text beside a bar, also its accessible text: "75%", or "—" for a level without answers.
QString shareText(const LevelShare &share);

// A level bar: the track on the left, the share's text on the right.
struct BarLayout {
  QRectF track;
  QRectF text;
};
BarLayout barLayout(const QRectF &rect, const QFont &font);

// A small bar for one level's right share, filling `rect`.
void paintLevelBar(QPainter &painter, const QRectF &rect, const LevelShare &share,
                   const QFont &font);

// Where the chart puts its days and shares: the plot area inside the axis labels and the
// legend, day 0 (the oldest) at its left edge, day 29 (today) at its right, 0% at its bottom
// and 100% at its top.
struct ChartLayout {
  QRectF plot;
  QPointF point(int day, double share) const;
};
ChartLayout chartLayout(const QRectF &rect, const QFont &font);

// The right share per day over the last 30 days, one line per practice, filling `rect`. A day
// without answers breaks the line; a chart without any answers says so.
void paintDailyChart(QPainter &painter, const QRectF &rect,
                     const std::array<DailySeries, 2> &series, const QFont &font);

}  // namespace teacher
