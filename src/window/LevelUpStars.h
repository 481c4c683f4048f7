#pragma once

#include <QWidget>

class Timer;

// "升級了！" among stars over the face, when the questions move up a level by themselves: a few
// frames on the window's timer, then gone. It never takes the focus or a click.
class LevelUpStars : public QWidget {
  Q_OBJECT

 public:
  static constexpr int frameCount = 12;
  static constexpr int frameMs = 90;

  explicit LevelUpStars(QWidget *parent);

  void play();
  int frame() const { return frame_; }
  Timer *timer() const { return timer_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void nextFrame();

  Timer *timer_ = nullptr;
  int frame_ = 0;
};
