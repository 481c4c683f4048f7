#include "window/FaceView.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
QPoint pixelOf(const QMouseEvent *event) {
  const QPointF p = event->position();
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}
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
