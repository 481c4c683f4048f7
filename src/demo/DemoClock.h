#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>

#include "clock/GearedTime.h"
#include "demo/DemoFace.h"
#include "demo/DemoScene.h"

// 示範時鐘: a clock to teach with, the face alone over the whole screen. The teacher drags the
// hands with the mouse or a finger (the hour hand geared to the minute hand), shows the digital
// readout in 12 or 24 hours, the minute numbers, and the minutes passed since a mark as a shaded
// sector; Esc returns to the window that opened it. The keys are in demo/DemoKeys.h.
namespace demo {

// Tells when a demonstration clock opens and when it has closed: no question should come behind
// it.
class Presence : public QObject {
  Q_OBJECT
 signals:
  void changed(bool open);
};

class DemoClock : public QWidget {
  Q_OBJECT

 public:
  // Opens the clock full screen on the screen of `from`'s window, modal over that window, and
  // returns it; it deletes itself when closed and makes that window active again. While one is
  // open it is brought forward instead.
  static DemoClock *open(QWidget *from);
  static Presence *presence();
  // The clock open now, if any.
  static DemoClock *current();

  ~DemoClock() override;

  const DemoScene &scene() const { return scene_; }
  const DemoFace &face() const { return face_; }
  // The time the hands show, at a whole minute (minutes from a midnight).
  void setTime(int minutes);
  // The hand the pointer holds now.
  geared::Hand held() const { return held_; }

  // How far beside a hand a press of the mouse, or of a finger, still takes it (in the practice
  // face's pixels, see DemoFace::unit).
  static constexpr double mouseGrip = 8;
  static constexpr double touchGrip = 40;

  // Every text the clock can show, by the typeface named for it ("標楷體", "Tahoma"; the empty
  // name for the application's font: the title and the tooltip).
  static QMap<QString, QString> shownTexts();

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  explicit DemoClock(QWidget *from);
  // Shows the next scene: repaints what differs.
  void present(const DemoScene &next);
  void describe();
  bool touch(QEvent *event);
  void press(QPointF at, double grip);
  void moveTo(QPointF at);
  void release();

  DemoScene scene_;
  DemoFace face_;
  geared::Hand held_ = geared::Hand::None;
  int touchPoint_ = -1;
  QPointer<QWidget> from_;
  QString described_;
};

}  // namespace demo
