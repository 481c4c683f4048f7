#pragma once

#include <QImage>
#include <QWidget>

// Shows a picture one to one at its top-left corner and reports mouse events in face
// coordinates. The picture may be drawn for a denser screen (devicePixelRatio() above 1): it is
// then shown one picture pixel per device pixel, and devicePixelIn() tells which picture pixel
// lay under the pointer. While a button is held the widget keeps the mouse, so moves and the
// release arrive also from beyond its edges, with coordinates outside the picture. Given a
// focus policy, it reports the keys pressed on it, and while it has the focus a frame is drawn
// round its visible edge, over the picture but never into it.
class FaceView : public QWidget {
  Q_OBJECT

 public:
  explicit FaceView(QWidget *parent = nullptr);

  const QImage &picture() const { return picture_; }
  // For drawing on; call update() afterwards.
  QImage &picture() { return picture_; }
  void setPicture(const QImage &picture);

  // The picture pixel under the pointer when it was last seen on face pixel (x, y); the first
  // picture pixel of that face pixel when it was not.
  QPoint devicePixelIn(int x, int y) const;

 signals:
  void mouseDown(Qt::MouseButton button, int x, int y);
  void mouseMove(int x, int y);
  void mouseUp(Qt::MouseButton button, int x, int y);
  // A key pressed while the face has the focus; a held key repeats.
  void keyDown(int key);
  // Painted on a screen whose density the picture was not drawn for.
  void resolutionChanged();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  QPoint facePixelOf(const QMouseEvent *event);

  QImage picture_;
  QPoint lastFacePixel_{-1, -1}, lastDevicePixel_{-1, -1};
};
