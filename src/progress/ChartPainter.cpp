#include "progress/ChartPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace teacher {

namespace {

constexpr double lineWidth = 3;
constexpr double markRadius = 3.5;

// Keeps the painter's pen, brush, font and hints as the caller left them.
class SavedPainter {
 public:
  explicit SavedPainter(QPainter &painter) : painter_(painter) { painter_.save(); }
  ~SavedPainter() { painter_.restore(); }
  SavedPainter(const SavedPainter &) = delete;
  SavedPainter &operator=(const SavedPainter &) = delete;

 private:
  QPainter &painter_;
};

QString practiceLabel(records::Practice practice) {
  return practice == records::Practice::Reading ? QStringLiteral("讀鐘") : QStringLiteral("撥鐘");
}

QPen seriesPen(records::Practice practice) {
  const bool reading = practice == records::Practice::Reading;
  QPen pen(reading ? chartColours::reading : chartColours::setting, lineWidth);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  if (!reading) pen.setDashPattern({2.0, 1.5});  // in line widths: 6 px drawn, 4.5 px gap
  return pen;
}

void paintMark(QPainter &painter, records::Practice practice, const QPointF &at) {
  const bool reading = practice == records::Practice::Reading;
  painter.setPen(Qt::NoPen);
  painter.setBrush(reading ? chartColours::reading : chartColours::setting);
  if (reading) {
    painter.drawEllipse(at, markRadius, markRadius);
  } else {
    painter.drawRect(
        QRectF(at.x() - markRadius, at.y() - markRadius, 2 * markRadius, 2 * markRadius));
  }
}

// A short sample of a series' line and mark, for the legend.
void paintLegendEntry(QPainter &painter, records::Practice practice, const QPointF &left,
                      double width) {
  painter.setPen(seriesPen(practice));
  painter.drawLine(left, left + QPointF(width, 0));
  paintMark(painter, practice, left + QPointF(width / 2, 0));
}

}  // namespace

QString shareText(const LevelShare &share) {
  if (!share.hasAnswers()) return QStringLiteral("—");
  return QStringLiteral("%1%").arg(std::lround(share.share() * 100));
}

BarLayout barLayout(const QRectF &rect, const QFont &font) {
  const double textWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("100%")) + 6;
  BarLayout layout;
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

QPointF ChartLayout::point(int day, double share) const {
  const double x = plot.left() + plot.width() * day / (chartDays - 1);
  const double y = plot.bottom() - plot.height() * share;
  return {x, y};
}

ChartLayout chartLayout(const QRectF &rect, const QFont &font) {
  const QFontMetricsF metrics(font);
  const double left = metrics.horizontalAdvance(QStringLiteral("100%")) + 8;
  const double top = metrics.height() + 8;  // the legend
  const double bottom = metrics.height() + 6;
  const double margin = markRadius + 2;  // marks at the right edge stay inside
  ChartLayout layout;
  layout.plot = QRectF(rect.left() + left, rect.top() + top, rect.width() - left - margin,
                       rect.height() - top - bottom);
  return layout;
}

void paintDailyChart(QPainter &painter, const QRectF &rect,
                     const std::array<DailySeries, 2> &series, const QFont &font) {
  SavedPainter saved(painter);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font);
  const ChartLayout layout = chartLayout(rect, font);
  const QRectF &plot = layout.plot;
  const QFontMetricsF metrics(font);

  painter.fillRect(plot, Qt::white);
  // Grid at 0, 50 and 100%, with their labels.
  for (int percent : {0, 50, 100}) {
    const double y = layout.point(0, percent / 100.0).y();
    painter.setPen(QPen(percent == 0 ? chartColours::ink : chartColours::grid, 1));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(chartColours::ink);
    painter.drawText(QRectF(rect.left(), y - metrics.height() / 2, plot.left() - rect.left() - 4,
                            metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(percent));
  }
  // The first and the last day under the axis.
  if (!series[0].days.empty()) {
    const QRectF labels(plot.left(), plot.bottom() + 4, plot.width(), metrics.height());
    const auto dayText = [](const QDate &d) {
      return QStringLiteral("%1/%2").arg(d.month()).arg(d.day());
    };
    painter.drawText(labels, Qt::AlignLeft | Qt::AlignTop, dayText(series[0].days.front().day));
    painter.drawText(labels, Qt::AlignRight | Qt::AlignTop, dayText(series[0].days.back().day));
  }
  // The legend above the plot.
  double legendX = plot.left();
  const double legendY = rect.top() + metrics.height() / 2 + 2;
  for (const DailySeries &s : series) {
    paintLegendEntry(painter, s.practice, QPointF(legendX, legendY), 28);
    legendX += 32;
    painter.setPen(chartColours::ink);
    const QString label = practiceLabel(s.practice);
    painter.drawText(QPointF(legendX, legendY + metrics.ascent() / 2 - 1), label);
    legendX += metrics.horizontalAdvance(label) + 18;
  }

  bool anyAnswers = false;
  for (const DailySeries &s : series) {
    // Runs of days with answers are joined; a day without answers breaks the line.
    QPainterPath path;
    bool inRun = false;
    for (size_t d = 0; d < s.days.size(); ++d) {
      const DayShare &day = s.days[d];
      if (day.total == 0) {
        inRun = false;
        continue;
      }
      const QPointF p = layout.point(int(d), double(day.right) / day.total);
      if (inRun) {
        path.lineTo(p);
      } else {
        path.moveTo(p);
      }
      inRun = true;
      anyAnswers = true;
    }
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
  if (!anyAnswers) {
    painter.setPen(chartColours::ink);
    painter.drawText(plot, Qt::AlignCenter, QStringLiteral("這 30 天沒有作答"));
  }
}

}  // namespace teacher
