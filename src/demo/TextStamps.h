#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;

// Text drawn from pictures of its characters, each picture drawn once for a typeface, size,
// colour and screen density. A text that changes while a hand is dragged (the readout, the
// minutes passed) then costs a few copies, where drawing its large glyphs anew would cost far
// more than the rest of the repaint. Characters stand side by side at their advances, without
// kerning or shaping, which digits and Chinese characters do not need.
namespace demo {

class TextStamps {
 public:
  // Forgets every picture, for a new screen density or new sizes.
  void clear() { stamps_.clear(); }
  static double width(const QFont &font, const QString &text);
  // Draws `text` with the left end of its baseline at `origin`.
  void draw(QPainter &painter, QPointF origin, const QFont &font, const QColor &colour,
            const QString &text, qreal devicePixelRatio);

 private:
  struct Stamp {
    QImage picture;
    QPointF offset;  // from the pen's position to the picture's top-left corner
  };
  const Stamp &stamp(QHash<QChar, Stamp> &set, QChar c, const QFont &font, const QColor &colour,
                     qreal devicePixelRatio);

  // By typeface, size, colour and density, then by character.
  QHash<QString, QHash<QChar, Stamp>> stamps_;
};

}  // namespace demo
