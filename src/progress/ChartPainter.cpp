/*
 * Paints the teacher's level bars and the 30-day chart with QPainter. seriesStyle gives each
 * practice a colour, a dash pattern and a mark shape, which seriesPen, paintMark and the legend
 * samples all draw from. legendPlaces lays the legend out in rows. legendRows uses it to size the
 * plot in chartLayout, and paintDailyChart uses it again with the same left and right edges, so
 * the rows drawn match the space reserved. ChartLayout::point maps a day index and a share to
 * pixels for the grid, the lines and the marks. Both public painters keep the caller's painter
 * state through SavedPainter.
 */
#include "progress/ChartPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace teacher {

namespace {

// Dash patterns are in pen widths, so each dash unit is 3 px.
constexpr double lineWidth = 3;
// All mark shapes are measured in this radius.
constexpr double markRadius = 3.5;

// Keeps the painter's pen, brush, font and hints as the caller left them.
class SavedPainter {
 public:
  // save() here and restore() in the destructor put the painter back on every return path; copying
  // is deleted so restore runs once per save.
  explicit SavedPainter(QPainter &painter) : painter_(painter) { painter_.save(); }
  ~SavedPainter() { painter_.restore(); }
  SavedPainter(const SavedPainter &) = delete;
  SavedPainter &operator=(const SavedPainter &) = delete;

 private:
  QPainter &painter_;
};

QPen seriesPen(records::Practice practice) {
  const SeriesStyle style = seriesStyle(practice);
  QPen pen(style.colour, lineWidth);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  // An empty pattern leaves the pen's solid line.
  if (!style.dashes.isEmpty()) pen.setDashPattern(style.dashes);
  return pen;
}

// A polygon through the points (x, y) given in mark radii around `at`.
QPolygonF markPolygon(const QPointF &at, std::initializer_list<QPointF> points) {
  QPolygonF polygon;
  // Each point is scaled by the radius: {0, -1.3} lands 4.55 px above `at`.
  for (const QPointF &p : points) polygon << at + p * markRadius;
  return polygon;
}

void paintMark(QPainter &painter, records::Practice practice, const QPointF &at) {
  const SeriesStyle style = seriesStyle(practice);
  // Marks are filled and have no outline.
  painter.setPen(Qt::NoPen);
  painter.setBrush(style.colour);
  const double r = markRadius;
  switch (style.mark) {
    case MarkShape::Circle:
      painter.drawEllipse(at, r, r);
      break;
    case MarkShape::Square:
      // A square of side 2r, 7 px, centred on `at`.
      painter.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
      break;
    case MarkShape::TriangleUp:
      // The triangles reach 1.2 radii to each side and 1.3 radii to the tip.
      painter.drawPolygon(markPolygon(at, {{0, -1.3}, {1.2, 1}, {-1.2, 1}}));
      break;
    case MarkShape::Diamond:
      painter.drawPolygon(markPolygon(at, {{0, -1.4}, {1.4, 0}, {0, 1.4}, {-1.4, 0}}));
      break;
    case MarkShape::TriangleDown:
      painter.drawPolygon(markPolygon(at, {{-1.2, -1}, {1.2, -1}, {0, 1.3}}));
      break;
    case MarkShape::Plus:
      // One 12-corner polygon: arms 0.45 radii wide on each side of the centre lines, reaching 1.3
      // radii.
      painter.drawPolygon(markPolygon(at, {{-0.45, -1.3},
                                           {0.45, -1.3},
                                           {0.45, -0.45},
                                           {1.3, -0.45},
                                           {1.3, 0.45},
                                           {0.45, 0.45},
                                           {0.45, 1.3},
                                           {-0.45, 1.3},
                                           {-0.45, 0.45},
                                           {-1.3, 0.45},
                                           {-1.3, -0.45},
                                           {-0.45, -0.45}}));
      break;
  }
}

// A short sample of a series' line and mark, for the legend.
void paintLegendEntry(QPainter &painter, records::Practice practice, const QPointF &left,
                      double width) {
  painter.setPen(seriesPen(practice));
  painter.drawLine(left, left + QPointF(width, 0));
  // The mark sits at the middle of the sample line.
  paintMark(painter, practice, left + QPointF(width / 2, 0));
}

constexpr double legendSample = 28;  // a legend entry's line
constexpr double legendGap = 4;      // between the line and the name
constexpr double legendSpace = 18;   // after the name

// Where each legend entry starts, row by row, from the plot's left edge; entries wrap where the
// plot ends.
std::vector<QPointF> legendPlaces(const std::vector<DailySeries> &series, double left, double right,
                                  const QFont &font) {
  const QFontMetricsF metrics(font);
  std::vector<QPointF> places;
  double x = left;
  int row = 0;
  for (const DailySeries &s : series) {
    // An entry is the sample, the gap and the name; legendSpace follows it.
    const double width =
        legendSample + legendGap + metrics.horizontalAdvance(records::practiceName(s.practice));
    // Wraps only an entry that is not first in its row, so an entry wider than the plot still
    // takes a row of its own instead of leaving an empty one.
    if (x > left && x + width > right) {
      x = left;
      ++row;
    }
    // y holds the row index, not pixels; callers turn it into a height.
    places.emplace_back(x, row);
    x += width + legendSpace;
  }
  return places;
}

double plotLeft(const QRectF &rect, const QFont &font) {
  // Room for the widest axis label, "100%", plus 8 px.
  return rect.left() + QFontMetricsF(font).horizontalAdvance(QStringLiteral("100%")) + 8;
}

}  // namespace

QString shareText(const LevelShare &share) {
  if (!share.hasAnswers()) return QStringLiteral("—");
  // std::lround rounds halves away from zero: a share of 0.745 shows "75%".
  return QStringLiteral("%1%").arg(std::lround(share.share() * 100));
}

BarLayout barLayout(const QRectF &rect, const QFont &font) {
  // The text column is as wide as "100%" plus 6 px.
  const double textWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("100%")) + 6;
  BarLayout layout;
  // The track never gets a negative width; in a rect narrower than the text it is zero and the
  // text takes the whole rect.
  layout.track =
      QRectF(rect.left(), rect.top(), qMax(0.0, rect.width() - textWidth), rect.height());
  layout.text =
      QRectF(layout.track.right(), rect.top(), rect.width() - layout.track.width(), rect.height());
  return layout;
}

void paintLevelBar(QPainter &painter, const QRectF &rect, const LevelShare &share,
                   const QFont &font) {
  SavedPainter saved(painter);
  const BarLayout layout = barLayout(rect, font);
  painter.setPen(Qt::NoPen);
  if (share.hasAnswers()) {
    painter.setBrush(chartColours::track);
    painter.drawRect(layout.track);
    QRectF filled = layout.track;
    // The fill scales with the share: 0.5 of a 200 px track is 100 px.
    filled.setWidth(layout.track.width() * share.share());
    painter.setBrush(chartColours::reading);
    painter.drawRect(filled);
  } else {
    // Hatched, so that "no answers" never looks like 0%.
    painter.setBrush(QBrush(chartColours::hatch, Qt::BDiagPattern));
    painter.drawRect(layout.track);
  }
  painter.setPen(chartColours::ink);
  painter.setFont(font);
  painter.drawText(layout.text, Qt::AlignRight | Qt::AlignVCenter, shareText(share));
}

SeriesStyle seriesStyle(records::Practice practice) {
  switch (practice) {
    case records::Practice::Reading:
      // Reading falls through to the default below, a solid blue line with round marks.
      break;
    case records::Practice::Setting:
      return {chartColours::setting, {2.0, 1.5}, MarkShape::Square};  // 6 px drawn, 4.5 px gap
    case records::Practice::TimeOfDay:
      return {chartColours::timeOfDay, {0.7, 1.0}, MarkShape::TriangleUp};
    case records::Practice::TwentyFour:
      return {chartColours::twentyFour, {3.0, 1.0, 0.7, 1.0}, MarkShape::Diamond};
    case records::Practice::Elapsed:
      return {chartColours::elapsed, {5.0, 1.5}, MarkShape::TriangleDown};
    case records::Practice::Later:
      return {chartColours::later, {3.0, 1.0, 0.7, 1.0, 0.7, 1.0}, MarkShape::Plus};
  }
  return {chartColours::reading, {}, MarkShape::Circle};
}

QPointF ChartLayout::point(int day, double share) const {
  // Day 0 sits at the left edge and day chartDays − 1 at the right; with 30 days, day 15 lies
  // 15/29 of the way across. A share of 1 is the top.
  const double x = plot.left() + plot.width() * day / (chartDays - 1);
  const double y = plot.bottom() - plot.height() * share;
  return {x, y};
}

ChartLayout chartLayout(const QRectF &rect, const QFont &font, int legendRows) {
  const QFontMetricsF metrics(font);
  const double left = plotLeft(rect, font) - rect.left();
  // At least one legend row is reserved, plus 8 px.
  const double top = metrics.height() * qMax(1, legendRows) + 8;  // the legend
  // Room below the plot for the date labels.
  const double bottom = metrics.height() + 6;
  const double margin = markRadius + 2;  // marks at the right edge stay inside
  ChartLayout layout;
  layout.plot = QRectF(rect.left() + left, rect.top() + top, rect.width() - left - margin,
                       rect.height() - top - bottom);
  return layout;
}

int legendRows(const std::vector<DailySeries> &series, const QRectF &rect, const QFont &font) {
  const std::vector<QPointF> places =
      legendPlaces(series, plotLeft(rect, font), rect.right(), font);
  // The last entry's row index plus one; no series still counts as one row.
  return places.empty() ? 1 : int(places.back().y()) + 1;
}

void paintDailyChart(QPainter &painter, const QRectF &rect, const std::vector<DailySeries> &series,
                     const QFont &font) {
  SavedPainter saved(painter);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font);
  // The legend rows are counted before the layout, so the plot starts below them.
  const ChartLayout layout = chartLayout(rect, font, legendRows(series, rect, font));
  const QRectF &plot = layout.plot;
  const QFontMetricsF metrics(font);

  painter.fillRect(plot, Qt::white);
  // Grid at 0, 50 and 100%, with their labels.
  for (int percent : {0, 50, 100}) {
    const double y = layout.point(0, percent / 100.0).y();
    // The 0% line is drawn in ink as the axis, 50% and 100% in grid grey.
    painter.setPen(QPen(percent == 0 ? chartColours::ink : chartColours::grid, 1));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(chartColours::ink);
    // Labels are right-aligned, ending 4 px left of the plot.
    painter.drawText(QRectF(rect.left(), y - metrics.height() / 2, plot.left() - rect.left() - 4,
                            metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(percent));
  }
  // The first and the last day under the axis.
  if (!series.empty() && !series.front().days.empty()) {
    const QRectF labels(plot.left(), plot.bottom() + 4, plot.width(), metrics.height());
    const auto dayText = [](const QDate &d) {
      return QStringLiteral("%1/%2").arg(d.month()).arg(d.day());
    };
    painter.drawText(labels, Qt::AlignLeft | Qt::AlignTop,
                     dayText(series.front().days.front().day));
    painter.drawText(labels, Qt::AlignRight | Qt::AlignTop,
                     dayText(series.front().days.back().day));
  }
  // The legend above the plot, in as many rows as it needs.
  const std::vector<QPointF> places = legendPlaces(series, plot.left(), rect.right(), font);
  for (size_t i = 0; i < series.size(); ++i) {
    const double x = places[i].x();
    // Row r is centred at top + height × (r + 0.5), moved down 2 px.
    const double y = rect.top() + metrics.height() * (places[i].y() + 0.5) + 2;
    paintLegendEntry(painter, series[i].practice, QPointF(x, y), legendSample);
    painter.setPen(chartColours::ink);
    // The baseline is lowered by half the ascent so the name sits level with the sample line.
    painter.drawText(QPointF(x + legendSample + legendGap, y + metrics.ascent() / 2 - 1),
                     records::practiceName(series[i].practice));
  }

  bool anyAnswers = false;
  for (const DailySeries &s : series) {
    // Runs of days with answers are joined; a day without answers breaks the line.
    QPainterPath path;
    bool inRun = false;
    for (size_t d = 0; d < s.days.size(); ++d) {
      const DayShare &day = s.days[d];
      // Example: days 3 and 4 answered, day 5 not, day 6 answered: a line joins 3 and 4, and day 6
      // starts a new subpath with a lone mark.
      if (day.total == 0) {
        inRun = false;
        continue;
      }
      // The share is right over total: 3 of 4 gives 0.75.
      const QPointF p = layout.point(int(d), double(day.right) / day.total);
      if (inRun) {
        path.lineTo(p);
      } else {
        path.moveTo(p);
      }
      inRun = true;
      anyAnswers = true;
    }
    // The path is drawn before the marks so that the marks lie on top.
    painter.setPen(seriesPen(s.practice));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    for (size_t d = 0; d < s.days.size(); ++d) {
      const DayShare &day = s.days[d];
      if (day.total > 0) {
        paintMark(painter, s.practice, layout.point(int(d), double(day.right) / day.total));
      }
    }
  }
  // Shown when no series has any answered day, which is also what the empty series from
  // dailyShares give.
  if (!anyAnswers) {
    painter.setPen(chartColours::ink);
    painter.drawText(plot, Qt::AlignCenter, QStringLiteral("這 30 天沒有作答"));
  }
}

}  // namespace teacher
