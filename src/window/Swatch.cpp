#include "window/Swatch.h"

#include <QPainter>

void Swatch::setBrushQColor(const QColor &colour) {
  colour_ = colors::fromQRgb(colour.rgb());
  update();
}

void Swatch::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgb(colors::toQRgb(colour_)));
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Swatch::mousePressEvent(QMouseEvent *) {
  emit pressed(this);
}

// The second press of a double click picks the colour like the first.
void Swatch::mouseDoubleClickEvent(QMouseEvent *) {
  emit pressed(this);
}
