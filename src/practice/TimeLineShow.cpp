/*
 * Draws a time line between two moments, frame by frame on a `Timer`, passing progress from 0 to 1
 * to the panel and optionally turning the face's hands. `moving()` is the timer's enabled state.
 * The context's `release` runs when a moving show ends, whether through `finish` or `hide`.
 */
#include "practice/TimeLineShow.h"

#include <algorithm>

#include "practice/ElapsedPanel.h"
#include "practice/Timer.h"

namespace practice {

TimeLineShow::TimeLineShow() {
  timer_ = new Timer(QStringLiteral("timTimeLine"), frameMs, this);
  connect(timer_, &Timer::OnTimer, this, &TimeLineShow::step);
}

TimeLineShow::~TimeLineShow() = default;

void TimeLineShow::show(Context &c, ElapsedPanel *panel, exercise::Moment start,
                        exercise::Moment end, exercise::ElapsedLevel level, bool turnHands,
                        bool animate, Unknown unknown) {
  context_.emplace(c);
  panel_ = panel;
  jumps_ = exercise::timeLineJumps(start, end);
  content_ = exercise::timeLineContent(jumps_, level);
  // The unknown end's tick text becomes "？" (first for Start, last for End), only when there are
  // tick texts.
  if (unknown != Unknown::None && !content_.tickTexts.isEmpty())
    (unknown == Unknown::Start ? content_.tickTexts.first() : content_.tickTexts.last()) =
        QStringLiteral("？");
  spoken_ = exercise::timeLineSpoken(jumps_, level);
  turnHands_ = turnHands;
  shown_ = true;
  // E.g. 3 jumps: 3 × 700 / 16 = 131 frames after integer division. The minimum of 1 keeps `frame_
  // / frames_` from dividing by zero when there are no jumps.
  frames_ = std::max(1, static_cast<int>(jumps_.size()) * msPerJump / frameMs);
  // Without animation the show begins at its last frame, so it is drawn complete at once.
  frame_ = animate ? 0 : frames_;
  draw(double(frame_) / frames_);
  if (animate) {
    timer_->restart();
  } else {
    timer_->setEnabled(false);
  }
}

void TimeLineShow::hide(ElapsedPanel *panel) {
  const bool held = moving();
  timer_->setEnabled(false);
  shown_ = false;
  if (panel) panel->showTimeLine(std::nullopt, QString(), 0);
  // Release only if the line was still moving, since `finish` has already released a line that ran
  // to its end.
  if (held && context_ && context_->release) context_->release();
}

void TimeLineShow::finish() {
  if (!moving()) return;
  frame_ = frames_;
  timer_->setEnabled(false);
  draw(1.0);
  if (context_ && context_->release) context_->release();
}

bool TimeLineShow::moving() const {
  return timer_->Enabled();
}

void TimeLineShow::step() {
  // The last frame goes through `finish`, which draws progress 1.0 and releases.
  if (++frame_ >= frames_) {
    finish();
    return;
  }
  draw(double(frame_) / frames_);
}

void TimeLineShow::draw(double progress) {
  if (panel_) panel_->showTimeLine(content_, spoken_, progress);
  if (!turnHands_ || !context_ || jumps_.empty()) return;
  // The minutes along the line, as the hands show them: the hour hand follows the minute hand.
  const int minutes = static_cast<int>(exercise::timeAlong(jumps_, progress));
  // E.g. 605 minutes along gives `Hr` 10 and `Mn` 5; 780 gives `Hr` 1 (13 % 12) and `Mn` 0.
  context_->state.Hr = minutes / 60 % 12;
  context_->state.Mn = minutes % 60;
  context_->controls.requestRedraw();
}

}  // namespace practice
