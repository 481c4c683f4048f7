/*
 * Glides the clock state's hands from one time to another along the shorter way round the
 * twelve-hour face. start sets the hands to the first time and arms timGlide. Each tick moves them
 * a share of the way until the last frame puts them exactly on the target. moved is emitted on
 * every change, and ended once the glide stops.
 */
#include "practice/HandGlide.h"

#include <cmath>

#include "practice/Timer.h"

namespace {
constexpr int minutesRound = 12 * 60;

int minutesPastTwelve(const ClockTime &t) {
  // Folds any hour or minute into 0..719, so a negative value still lands on the face.
  return ((t.hour % 12 + 12) % 12) * 60 + ((t.minute % 60 + 60) % 60);
}
}  // namespace

HandGlide::HandGlide(ClockState &state, QObject *parent) : QObject(parent), state_(state) {
  timGlide = new Timer(QStringLiteral("timGlide"), frameMs, this);
  connect(timGlide, &Timer::OnTimer, this, &HandGlide::timGlideTimer);
}

void HandGlide::start(const ClockTime &from, const ClockTime &to) {
  to_ = to;
  fromMinutes_ = minutesPastTwelve(from);
  // The forward way in minutes, from 0 to 719.
  way_ = (minutesPastTwelve(to) - fromMinutes_ + minutesRound) % minutesRound;
  // A way longer than half the face goes backwards instead. From 0:10 to 11:50 gives 700, which
  // becomes -20.
  if (way_ > minutesRound / 2) way_ -= minutesRound;
  frame_ = 0;
  state_.Hr = from.hour;
  state_.Mn = from.minute;
  timGlide->restart();
  emit moved();
}

void HandGlide::stop() {
  if (!running()) return;
  timGlide->setEnabled(false);
  emit ended();
}

bool HandGlide::running() const {
  return timGlide->Enabled();
}

void HandGlide::timGlideTimer() {
  if (!running()) return;
  ++frame_;
  if (frame_ >= frames) {
    timGlide->setEnabled(false);
    // The last frame sets the target exactly, so rounding along the way leaves no drift.
    state_.Hr = to_.hour;
    state_.Mn = to_.minute;
    emit moved();
    emit ended();
    return;
  }
  const int at = fromMinutes_ + static_cast<int>(std::lround(double(way_) * frame_ / frames));
  // Wraps a backward way past twelve, for example -5 becomes 715, which is 11:55.
  const int wrapped = (at % minutesRound + minutesRound) % minutesRound;
  state_.Hr = wrapped / 60;
  state_.Mn = wrapped % 60;
  emit moved();
}
