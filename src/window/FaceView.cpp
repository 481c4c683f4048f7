#include "window/FaceView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "clock/FacePicture.h"

namespace {
// The focus frame: inside the face's blank margin, well clear of the ticks and the hands.
constexpr int focusFrameWidth = 4;
const QColor focusFrameColour(0, 0, 128);  // the navy of the headings, no hand's colour
}  // namespace

FaceView::FaceView(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FaceView::setPicture(const QImage &picture) {
  // Shared until drawn on: the window gives both faces the same clean picture at start, and only
  // the shown one is ever drawn on (QImage copies it then).
  picture_ = picture;
  update();
}

QPoint FaceView::devicePixelIn(int x, int y) const {
  const QPoint face(x, y);
  return face == lastFacePixel_ ? lastDevicePixel_
                                : face::devicePixelIn(face, picture_.devicePixelRatio());
}

void FaceView::paintEvent(QPaintEvent *event) {
  if (devicePixelRatioF() != picture_.devicePixelRatio()) emit resolutionChanged();
  QPainter painter(this);
  if (picture_.devicePixelRatio() == 1.0) {
    painter.drawImage(event->rect().topLeft(), picture_, event->rect());
  } else {
    painter.drawImage(QPointF(0, 0), picture_);
  }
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

QPoint FaceView::facePixelOf(const QMouseEvent *event) {
  // Qt Widgets round a widget's pointer position to whole face pixels; the position in the
  // window keeps the fraction that tells which device pixel of a face pixel is under the
  // pointer. Where the two disagree by more than that rounding, the event was not sent through
  // the window; take the widget's position then.
  QPointF position = event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
  const QPointF rounding = position - event->position();
  if (std::abs(rounding.x()) > 0.5 + 1e-9 || std::abs(rounding.y()) > 0.5 + 1e-9)
    position = event->position();
  const face::PointerPixels p = face::pointerPixels(position, picture_.devicePixelRatio());
  lastFacePixel_ = p.face;
  lastDevicePixel_ = p.device;
  return p.face;
}

void FaceView::mousePressEvent(QMouseEvent *event) {
  const QPoint p = facePixelOf(event);
  emit mouseDown(event->button(), p.x(), p.y());
}

// The second press of a double click is a press like any other.
void FaceView::mouseDoubleClickEvent(QMouseEvent *event) {
  mousePressEvent(event);
}

void FaceView::mouseMoveEvent(QMouseEvent *event) {
  const QPoint p = facePixelOf(event);
  emit mouseMove(p.x(), p.y());
}

void FaceView::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint p = facePixelOf(event);
  emit mouseUp(event->button(), p.x(), p.y());
}

void FaceView::keyPressEvent(QKeyEvent *event) {
  emit keyDown(event->key());
}
