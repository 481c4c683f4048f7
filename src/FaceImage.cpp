/*
 * Shows a private copy of a picture, painting just the exposed rectangle, and signals mouse
 * presses, moves and releases in whole picture pixels.
 */
#include "FaceImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
QPoint pixelOf(const QMouseEvent *event) {
  const QPointF p = event->position();
  // Floor, not truncation: a drag point at x -0.4 gives pixel -1, off the picture, rather than 0.
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}
}  // namespace

FaceImage::FaceImage(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
  // Every paint covers its exposed rectangle, so Qt skips erasing the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FaceImage::setPicture(const QImage &picture) {
  picture_ = picture.copy();
  update();
}

void FaceImage::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  painter.drawImage(event->rect().topLeft(), picture_, event->rect());
}

void FaceImage::mousePressEvent(QMouseEvent *event) {
  const QPoint p = pixelOf(event);
  emit mouseDown(event->button(), p.x(), p.y());
}

// The second press of a double click is a press like any other.
void FaceImage::mouseDoubleClickEvent(QMouseEvent *event) {
  mousePressEvent(event);
}

void FaceImage::mouseMoveEvent(QMouseEvent *event) {
  const QPoint p = pixelOf(event);
  emit mouseMove(p.x(), p.y());
}

void FaceImage::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint p = pixelOf(event);
  emit mouseUp(event->button(), p.x(), p.y());
}
