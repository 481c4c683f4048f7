#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "exercise/TimeLine.h"
#include "practice/Practice.h"

class ElapsedPanel;
class Timer;

// The time line of a time-passing question as the pupil watches it: drawn jump by jump on the
// window's timer, with the big face's hands turning along from the start to the end (the hour
// hand geared to the minute hand), or shown at once. While it moves the next question waits; a
// key or a click ends it at once.
namespace practice {

class TimeLineShow : public QObject {
  Q_OBJECT

 public:
  static constexpr int frameMs = 16;  // 60 frames a second
  static constexpr int msPerJump = 700;

  TimeLineShow();
  ~TimeLineShow() override;

  // The time the pupil has yet to find, written "？" on the line.
  enum class Unknown { None, Start, End };

  // Shows the line from start to end. With `turnHands` the big face's hands go along with it;
  // with `animate` it is drawn jump by jump, else at once.
  void show(Context &c, ElapsedPanel *panel, exercise::Moment start, exercise::Moment end,
            exercise::ElapsedLevel level, bool turnHands, bool animate,
            Unknown unknown = Unknown::None);
  // Gone, and still.
  void hide(ElapsedPanel *panel);
  // Drawn to its end at once; the next question may come.
  void finish();

  bool moving() const;
  bool shown() const { return shown_; }
  Timer *timer() const { return timer_; }

 private:
  void step();
  void draw(double progress);

  Timer *timer_ = nullptr;
  std::optional<Context> context_;
  ElapsedPanel *panel_ = nullptr;
  std::vector<exercise::Jump> jumps_;
  timeline::Content content_;
  QString spoken_;
  bool turnHands_ = false;
  bool shown_ = false;
  int frame_ = 0;
  int frames_ = 1;
};

}  // namespace practice
