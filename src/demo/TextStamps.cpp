#include "demo/TextStamps.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace demo {

double TextStamps::width(const QFont &font, const QString &text) {
  const QFontMetricsF metrics(font);
  double width = 0;
  for (const QChar c : text) width += metrics.horizontalAdvance(c);
  return width;
}

const TextStamps::Stamp &TextStamps::stamp(QHash<QChar, Stamp> &set, QChar c, const QFont &font,
                                           const QColor &colour, qreal devicePixelRatio) {
  auto found = set.find(c);
  if (found != set.end()) return *found;
  // Room round the advance and the line's height for glyphs that reach beyond them.
  const QFontMetricsF metrics(font);
  const double margin = std::ceil(font.pixelSize() * 0.25);
  const QSizeF size(metrics.horizontalAdvance(c) + 2 * margin, metrics.height() + 2 * margin);
  Stamp made;
  made.picture = QImage(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                        static_cast<int>(std::ceil(size.height() * devicePixelRatio)),
                        QImage::Format_ARGB32_Premultiplied);
  made.picture.setDevicePixelRatio(devicePixelRatio);
  made.picture.fill(Qt::transparent);
  made.offset = QPointF(-margin, -margin - metrics.ascent());
  QPainter painter(&made.picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QPointF(margin, margin + metrics.ascent()), QString(c));
  painter.end();
  return *set.insert(c, made);
}

void TextStamps::draw(QPainter &painter, QPointF origin, const QFont &font, const QColor &colour,
                      const QString &text, qreal devicePixelRatio) {
  const QFontMetricsF metrics(font);
  // On whole device pixels, so that each picture is copied, never resampled.
  const auto onPixel = [devicePixelRatio](double v) {
    return std::round(v * devicePixelRatio) / devicePixelRatio;
  };
  // Each picture alone in the clip: Qt blends a picture clipped to a rectangle row by row, but
  // one clipped to a region span by span, handing the spans to other threads.
  QHash<QChar, Stamp> &set = stamps_[font.key() + QLatin1Char('|') + colour.name(QColor::HexArgb) +
                                     QLatin1Char('|') + QString::number(devicePixelRatio)];
  const bool wasClipping = painter.hasClipping();
  const QRegion clip = painter.clipRegion();
  double x = origin.x();
  for (const QChar c : text) {
    if (!c.isSpace()) {
      const Stamp &s = stamp(set, c, font, colour, devicePixelRatio);
      const QPointF at(onPixel(x + s.offset.x()), onPixel(origin.y() + s.offset.y()));
      painter.setClipRect(QRectF(at, s.picture.deviceIndependentSize()));
      painter.drawImage(at, s.picture);
    }
    x += metrics.horizontalAdvance(c);
  }
  if (wasClipping) {
    painter.setClipRegion(clip);
  } else {
    painter.setClipping(false);
  }
}

}  // namespace demo
