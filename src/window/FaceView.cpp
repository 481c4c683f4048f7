#include "window/FaceView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
QPoint pixelOf(const QMouseEvent *event) {
  const QPointF p = event->position();
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

// The focus frame: inside the face's blank margin, well clear of the ticks and the hands.
constexpr int focusFrameWidth = 4;
const QColor focusFrameColour(0, 0, 128);  // the navy of the headings, no hand's colour
}  // namespace

FaceView::FaceView(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FaceView::setPicture(const QImage &picture) {
  picture_ = picture.copy();
  update();
}

void FaceView::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  painter.drawImage(event->rect().topLeft(), picture_, event->rect());
  if (hasFocus()) {
    // Round the part of the face that the window shows (its bottom rows lie beyond the window).
    QRect shown = rect();
    if (parentWidget()) shown &= parentWidget()->rect().translated(-pos());
    const int w = focusFrameWidth;
    for (const QRect &strip : {QRect(shown.left(), shown.top(), shown.width(), w),
                               QRect(shown.left(), shown.bottom() - w + 1, shown.width(), w),
                               QRect(shown.left(), shown.top(), w, shown.height()),
                               QRect(shown.right() - w + 1, shown.top(), w, shown.height())}) {
      painter.fillRect(strip, focusFrameColour);
    }
  }
}

void FaceView::mousePressEvent(QMouseEvent *event) {
  const QPoint p = pixelOf(event);
  emit mouseDown(event->button(), p.x(), p.y());
}

// The second press of a double click is a press like any other.
void FaceView::mouseDoubleClickEvent(QMouseEvent *event) {
  mousePressEvent(event);
}

void FaceView::mouseMoveEvent(QMouseEvent *event) {
  const QPoint p = pixelOf(event);
  emit mouseMove(p.x(), p.y());
}

void FaceView::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint p = pixelOf(event);
  emit mouseUp(event->button(), p.x(), p.y());
}

void FaceView::keyPressEvent(QKeyEvent *event) {
  emit keyDown(event->key());
}
