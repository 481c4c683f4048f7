#include "window/Swatch.h"

#include <QPainter>

void Swatch::setBrushQColor(const QColor &colour) {
  colour_ = colors::fromQRgb(colour.rgb());
  update();
}

void Swatch::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgb(colors::toQRgb(colour_)));
  // The outline as four filled strips one pixel wide, not a pen line: a pen centred on the
  // edge pixels leaves part of their outer half in the fill colour on a denser screen.
  const QRect r = rect();
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::black);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::black);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::black);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::black);
}

void Swatch::mousePressEvent(QMouseEvent *) {
  emit pressed(this);
}

// The second press of a double click picks the colour like the first.
void Swatch::mouseDoubleClickEvent(QMouseEvent *) {
  emit pressed(this);
}
