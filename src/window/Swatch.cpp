#include "window/Swatch.h"

#include <QKeyEvent>
#include <QPainter>

Swatch::Swatch(QWidget *parent) : QWidget(parent) {
  setFocusPolicy(Qt::TabFocus);
}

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
  if (hasFocus()) {
    // Black and white, so that it shows on every colour; the middle keeps the swatch's colour.
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRect(rect().adjusted(5, 5, -6, -6));
  }
}

void Swatch::mousePressEvent(QMouseEvent *) {
  emit pressed(this);
}

// The second press of a double click picks the colour like the first.
void Swatch::mouseDoubleClickEvent(QMouseEvent *) {
  emit pressed(this);
}

// From the keyboard, Space and Enter pick the colour as a press does.
void Swatch::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!event->isAutoRepeat()) emit pressed(this);
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}
