#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>
#include <vector>

#include "progress/ClassSummary.h"

class QPainter;

// The teacher's two pictures, drawn with QPainter on any paint device: on screen, on a QImage,
// into a PDF for a parents' meeting. Colour is never the only carrier: the Okabe–Ito colours,
// which colour-blind readers tell apart, plus a percentage beside every bar, a hatched track for
// a level without answers, and in the chart a line of its own pattern and marks of their own
// shape for each practice (reading solid with round marks, setting dashed with square ones, the
// others dotted, dash-dotted and so on: seriesStyle), which tell the lines apart in grey too.
// The caller gives the font, so that names and labels are drawn with the view's full Chinese
// face.
namespace teacher {

namespace chartColours {
inline const QColor reading(0x00, 0x72, 0xB2);     // Okabe–Ito blue: the bars, the reading line
inline const QColor setting(0xE6, 0x9F, 0x00);     // Okabe–Ito orange: the setting line
inline const QColor timeOfDay(0x00, 0x9E, 0x73);   // bluish green: 一天的時間
inline const QColor twentyFour(0xD5, 0x5E, 0x00);  // vermilion: 24小時制
inline const QColor elapsed(0xCC, 0x79, 0xA7);     // reddish purple: 經過多久
inline const QColor later(0x56, 0xB4, 0xE9);       // sky blue: 再過多久
inline const QColor track(0xDD, 0xDD, 0xDD);       // the empty part of a bar
inline const QColor hatch(0x88, 0x88, 0x88);       // the track of a level without answers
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

// How a practice's line and marks are drawn.
enum class MarkShape { Circle, Square, TriangleUp, Diamond, TriangleDown, Plus };
struct SeriesStyle {
  QColor colour;
  QVector<qreal> dashes;  // in line widths; empty: a solid line
  MarkShape mark = MarkShape::Circle;
};
SeriesStyle seriesStyle(records::Practice practice);

// Where the chart puts its days and shares: the plot area inside the axis labels and the
// legend (of `legendRows` rows), day 0 (the oldest) at its left edge, day 29 (today) at its
// right, 0% at its bottom and 100% at its top.
struct ChartLayout {
  QRectF plot;
  QPointF point(int day, double share) const;
};
ChartLayout chartLayout(const QRectF &rect, const QFont &font, int legendRows = 1);
// The rows the legend of these series takes in `rect`: its entries wrap where the plot ends.
int legendRows(const std::vector<DailySeries> &series, const QRectF &rect, const QFont &font);

// The right share per day over the last 30 days, one line per series (practice), filling
// `rect`. A day without answers breaks the line; a chart without any answers says so.
void paintDailyChart(QPainter &painter, const QRectF &rect, const std::vector<DailySeries> &series,
                     const QFont &font);

}  // namespace teacher
