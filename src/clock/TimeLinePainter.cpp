#include "clock/TimeLinePainter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace timeline {

namespace {

const QColor ink(0x20, 0x20, 0x20);       // line, ticks and texts
const QColor arcInk(0x00, 0x72, 0xB2);    // the jumps: a blue that colour-blind eyes tell apart
const QColor labelInk(0x00, 0x4A, 0x80);  // a darker blue, so the labels belong to their arcs

// Sizes as shares of the picture's height, so the line keeps its look at every size.
constexpr double marginShare = 0.04;
constexpr double labelShare = 0.10;
constexpr double tickTextShare = 0.09;
constexpr double sumShare = 0.11;
constexpr double tickShare = 0.05;
constexpr double gapShare = 0.02;
// The smallest a label may shrink to before it goes on two lines, as a share of its size.
constexpr double smallestLabel = 0.7;
constexpr double lineHeight = 1.25;

QFont fontOf(const QString &family, double pixelSize) {
  QFont font(family);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  return font;
}

double textWidth(const QFont &font, const QString &text) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

// A label split into its number and its unit for two lines: "1 小時" -> "1", "小時".
QStringList labelLines(const QString &label, bool twoLines) {
  if (!twoLines) return {label};
  const int space = label.indexOf(QLatin1Char(' '));
  if (space < 0) return {label};
  return {label.left(space), label.mid(space + 1)};
}

double labelWidth(const QFont &font, const QString &label, bool twoLines) {
  double widest = 0;
  for (const QString &line : labelLines(label, twoLines)) {
    widest = std::max(widest, textWidth(font, line));
  }
  return widest;
}

// Each jump's smallest width: its label and a little room either side.
std::vector<double> smallestWidths(const Content &content, const QFont &font, bool twoLines) {
  std::vector<double> widths;
  const double room = QFontMetricsF(font).height() * 0.5;
  for (const Content::Jump &jump : content.jumps) {
    widths.push_back(labelWidth(font, jump.label, twoLines) + room);
  }
  return widths;
}

double sum(const std::vector<double> &values) {
  return std::accumulate(values.begin(), values.end(), 0.0);
}

}  // namespace

Geometry layout(const Content &content, QSizeF size, const QString &fontFamily) {
  Geometry g;
  const double w = size.width(), h = size.height();
  const double margin = h * marginShare, gap = h * gapShare;
  const size_t n = content.jumps.size();

  // From the bottom up: the sum, the times under the ticks, the baseline.
  g.tickPixelSize = h * tickTextShare;
  g.sumPixelSize = h * sumShare;
  QFont sumFont = fontOf(fontFamily, g.sumPixelSize);
  const double sumRoom = w - 2 * margin;
  if (textWidth(sumFont, content.sum) > sumRoom) {
    g.sumPixelSize *= sumRoom / textWidth(sumFont, content.sum);
    sumFont = fontOf(fontFamily, g.sumPixelSize);
  }
  const double sumHeight = g.sumPixelSize * lineHeight;
  const double sumWidth = textWidth(sumFont, content.sum);
  g.sumBox = QRectF((w - sumWidth) / 2, h - margin - sumHeight, sumWidth, sumHeight);
  const double tickRowHeight = g.tickPixelSize * lineHeight;
  const double tickRowTop = g.sumBox.top() - gap - tickRowHeight;
  g.baseline = tickRowTop - gap - h * tickShare;

  // Across: the start's and the end's times centred under their ticks must fit inside.
  const QFont tickFont = fontOf(fontFamily, g.tickPixelSize);
  const QString startText = content.tickTexts.value(0);
  const QString endText = content.tickTexts.value(static_cast<int>(n));
  const double left = margin + textWidth(tickFont, startText) / 2;
  const double right = w - margin - textWidth(tickFont, endText) / 2;
  const double available = std::max(1.0, right - left);

  // The labels' size: as large as the jumps allow, down to the smallest, then on two lines.
  g.labelPixelSize = h * labelShare;
  std::vector<double> smallest =
      smallestWidths(content, fontOf(fontFamily, g.labelPixelSize), false);
  if (sum(smallest) > available) {
    const double shrink = std::max(smallestLabel, available / sum(smallest));
    g.labelPixelSize *= shrink;
    smallest = smallestWidths(content, fontOf(fontFamily, g.labelPixelSize), false);
    if (sum(smallest) > available) {
      g.labelsOnTwoLines = true;
      smallest = smallestWidths(content, fontOf(fontFamily, g.labelPixelSize), true);
    }
  }
  if (sum(smallest) > available) {
    std::fill(smallest.begin(), smallest.end(), available / std::max<size_t>(1, n));
  }
  const double spare = available - sum(smallest);
  int minutes = 0;
  for (const Content::Jump &jump : content.jumps) minutes += jump.minutes;
  g.tickX.push_back(left);
  for (size_t i = 0; i < n; ++i) {
    const double share = minutes > 0 ? double(content.jumps[i].minutes) / minutes : 1.0 / n;
    g.tickX.push_back(g.tickX.back() + smallest[i] + spare * share);
  }

  // Up: each arc as high as half its width, below the room its label needs.
  const QFont labelFont = fontOf(fontFamily, g.labelPixelSize);
  const int labelLineCount = g.labelsOnTwoLines ? 2 : 1;
  const double labelHeight = g.labelPixelSize * lineHeight * labelLineCount;
  const double highest = std::max(gap, g.baseline - margin - labelHeight - gap);
  for (size_t i = 0; i < n; ++i) {
    const double span = g.tickX[i + 1] - g.tickX[i];
    const double apex = g.baseline - std::min(span / 2, highest);
    g.apexY.push_back(apex);
    const double labelW = labelWidth(labelFont, content.jumps[i].label, g.labelsOnTwoLines);
    const double middle = (g.tickX[i] + g.tickX[i + 1]) / 2;
    g.labelBoxes.push_back(
        QRectF(middle - labelW / 2, apex - gap - labelHeight, labelW, labelHeight));
  }

  // The times under the ticks: the start's and the end's first, then those that fit between.
  g.tickTextBoxes.assign(n + 1, QRectF());
  const double smallTickSize = g.tickPixelSize * 0.85;
  const double spacing = g.tickPixelSize * 0.4;
  std::vector<QRectF> kept;
  const auto place = [&](size_t i, double pixelSize, bool always) {
    const QString text = content.tickTexts.value(static_cast<int>(i));
    if (text.isEmpty()) return;
    const double tw = textWidth(fontOf(fontFamily, pixelSize), text);
    const double th = pixelSize * lineHeight;
    const QRectF box(g.tickX[i] - tw / 2, tickRowTop + (tickRowHeight - th) / 2, tw, th);
    const QRectF padded = box.adjusted(-spacing / 2, 0, spacing / 2, 0);
    if (!always && std::any_of(kept.begin(), kept.end(),
                               [&](const QRectF &other) { return other.intersects(padded); })) {
      return;
    }
    kept.push_back(padded);
    g.tickTextBoxes[i] = box;
  };
  place(0, g.tickPixelSize, true);
  if (n > 0) place(n, g.tickPixelSize, true);
  for (size_t i = 1; i < n; ++i) place(i, smallTickSize, false);
  return g;
}

namespace {

void drawCentred(QPainter &painter, const QRectF &box, const QStringList &lines) {
  const double lineH = box.height() / std::max<qsizetype>(1, lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    painter.drawText(
        QRectF(box.left() - box.width(), box.top() + i * lineH, box.width() * 3, lineH),
        Qt::AlignCenter, lines[i]);
  }
}

}  // namespace

void paint(QPainter &painter, const Content &content, QSizeF size, const QString &fontFamily,
           double progress) {
  const Geometry g = layout(content, size, fontFamily);
  const size_t n = content.jumps.size();
  const double h = size.height();
  const double along = std::clamp(progress, 0.0, 1.0) * static_cast<double>(n);
  const size_t done = std::min(n, static_cast<size_t>(along));

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);

  // The baseline and its ticks, taller at the start and the end.
  const double lineWidth = std::max(1.0, h * 0.012);
  painter.setPen(QPen(ink, lineWidth, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(g.tickX.front(), g.baseline), QPointF(g.tickX.back(), g.baseline));
  const double tick = h * tickShare;
  for (size_t i = 0; i <= n; ++i) {
    const double reach = (i == 0 || i == n) ? tick : tick * 0.6;
    painter.drawLine(QPointF(g.tickX[i], g.baseline - reach / 2),
                     QPointF(g.tickX[i], g.baseline + reach));
  }

  // The arcs so far, the one under way drawn as far as it has come, with an arrowhead once it
  // lands.
  const double arcWidth = std::max(1.5, h * 0.016);
  painter.setPen(QPen(arcInk, arcWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  for (size_t i = 0; i < n && i <= done; ++i) {
    const double share = i < done ? 1.0 : along - static_cast<double>(done);
    if (share <= 0) break;
    const double x0 = g.tickX[i], x1 = g.tickX[i + 1], rise = g.baseline - g.apexY[i];
    QPainterPath arc;
    arc.arcMoveTo(QRectF(x0, g.baseline - rise, x1 - x0, 2 * rise), 180);
    arc.arcTo(QRectF(x0, g.baseline - rise, x1 - x0, 2 * rise), 180, -180 * share);
    painter.drawPath(arc);
    if (i < done) {
      const double head = std::min(h * 0.035, (x1 - x0) * 0.2);
      painter.drawLine(QPointF(x1, g.baseline), QPointF(x1 - head, g.baseline - head * 1.2));
      painter.drawLine(QPointF(x1, g.baseline), QPointF(x1 + head, g.baseline - head * 1.2));
    }
  }

  // The labels of the arcs that have landed.
  painter.setPen(labelInk);
  painter.setFont(fontOf(fontFamily, g.labelPixelSize));
  for (size_t i = 0; i < done; ++i) {
    drawCentred(painter, g.labelBoxes[i], labelLines(content.jumps[i].label, g.labelsOnTwoLines));
  }

  // The times the line has reached, and the sum at the end.
  painter.setPen(ink);
  for (size_t i = 0; i <= done; ++i) {
    if (g.tickTextBoxes[i].isEmpty()) continue;
    const bool large = i == 0 || i == n;
    painter.setFont(fontOf(fontFamily, large ? g.tickPixelSize : g.tickPixelSize * 0.85));
    drawCentred(painter, g.tickTextBoxes[i], {content.tickTexts.value(static_cast<int>(i))});
  }
  if (progress >= 1.0) {
    painter.setFont(fontOf(fontFamily, g.sumPixelSize));
    drawCentred(painter, g.sumBox, {content.sum});
  }
  painter.restore();
}

QImage picture(const Content &content, QSize size, qreal scale, const QString &fontFamily,
               double progress) {
  QImage image(QSize(static_cast<int>(std::ceil(size.width() * scale)),
                     static_cast<int>(std::ceil(size.height() * scale))),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  paint(painter, content, QSizeF(size), fontFamily, progress);
  painter.end();
  return image;
}

}  // namespace timeline
