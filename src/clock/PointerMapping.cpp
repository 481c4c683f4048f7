/*
 * Maps a pointer position on the face to a time while the hour or minute hand is held, and redraws
 * both hands. pointerDirection turns the pointer into a slope and a clock angle, and hourDrag and
 * minuteDrag derive Hr, Mn and both hand ends from them. The two tick functions copy a result into
 * ClockState and repaint from the clean face. minuteDrag needs the previous tick's minute, which
 * minuteDragTick keeps in oldMn, to carry the hour across 12.
 */
#include "clock/PointerMapping.h"

#include <cmath>

#include "clock/FacePicture.h"
#include "clock/HandGeometry.h"

namespace drag {

namespace {
constexpr int centreX = 300, centreY = 300;
constexpr long double degreesPerRadian = 57.29577951308232L;

bool inRange(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}
}  // namespace

PointerDirection pointerDirection(int x, int y) {
  // Screen y grows downward, so dy > 0 is below the centre: (400, 200) gives dx 100, dy -100,
  // slope -45 and clock angle 45.
  const int dx = x - centreX, dy = y - centreY;
  PointerDirection d{};
  if (dx != 0) {
    d.slope = static_cast<double>(
        std::atan(static_cast<long double>(dy) / static_cast<long double>(dx)) * degreesPerRadian);
  } else {
    d.slope = dy > 0 ? -90.0 : 90.0;  // the centre itself counts as "above"
  }
  d.sign = dx > 0 ? 1 : -1;
  if (dx > 0) {
    d.clockAngle = static_cast<double>(static_cast<long double>(d.slope) + 90);
  } else if (dx < 0) {
    // Left of the centre the slope is offset by 270: (200, 300) gives slope 0 and clock angle 270,
    // nine o'clock.
    d.clockAngle = static_cast<double>(static_cast<long double>(d.slope) + 270);
  } else {
    d.clockAngle = dy > 0 ? 180.0 : 0.0;
  }
  return d;
}

QPoint endTowardPointer(const PointerDirection &direction, int length) {
  return hands::handEnd(direction.slope, length, direction.sign);
}

HourDrag hourDrag(int x, int y) {
  const PointerDirection d = pointerDirection(x, y);
  const double c = d.clockAngle;
  HourDrag r{};
  r.HrAngle = d.slope;
  r.MnAngle = c;
  r.Hr = static_cast<int>(std::trunc(c / 30));
  r.Mn = hands::roundHalfEven(c * 2) % 60;
  // Minutes that round up to a whole hour take the hour with them: 29.94 degrees is 1:00.
  const int nearestHour = hands::roundHalfEven(c / 30);
  // Near 12 the hour can round up to 12: c 359.9 gives Mn 720 % 60 = 0 and nearestHour 12, which
  // the wrap below turns into 0.
  if (r.Mn == 0 && nearestHour != r.Hr) r.Hr = nearestHour;
  r.Hr %= 12;
  r.minuteEnd = hands::handEnd(hands::minuteDrawingAngle(r.Mn), hands::minuteLength);
  r.hourEnd = endTowardPointer(d, hands::hourLength);
  return r;
}

MinuteDrag minuteDrag(int x, int y, int hr, int oldMn, int runningDirection) {
  const PointerDirection d = pointerDirection(x, y);
  MinuteDrag r{};
  r.MnAngle = d.slope;
  r.Mn = hands::roundHalfEven(d.clockAngle / 6) % 60;
  r.Hr = hr;
  r.RunningDirection = runningDirection;
  // The hour carry: compare the quarter next to 12 the hand came from with where it is now.
  const bool nowBeforeHour = inRange(r.Mn, 45, 59);
  // At 0 the earlier run decides: only a hand already running back (2) takes the hour down when it
  // lands in 45..59.
  if (oldMn == 0) {
    if (nowBeforeHour && runningDirection == 2) r.Hr -= 1;
  } else if (inRange(oldMn, 1, 15)) {
    if (nowBeforeHour) r.Hr -= 1;
    r.RunningDirection = 2;
  } else if (inRange(oldMn, 45, 59)) {
    if (inRange(r.Mn, 0, 15)) r.Hr += 1;
    r.RunningDirection = 1;
  }
  // Brings a carry of -1 back into 0..11: Hr 0 with the minute going from 5 to 55 becomes -1, then
  // 11.
  r.Hr = (r.Hr + 12) % 12;
  r.minuteEnd = endTowardPointer(d, hands::minuteLength);
  r.HrAngle = hands::hourDrawingAngle(r.Hr, r.Mn);
  r.hourEnd = hands::handEnd(r.HrAngle, hands::hourLength);
  return r;
}

namespace {
void drawHands(const ClockState &state, const QImage &clean, QImage &picture, QPoint minuteEnd,
               QPoint hourEnd) {
  // Restoring the clean face first erases the last tick's hands; the hour hand is drawn last, over
  // the minute hand.
  face::restore(picture, clean);
  face::drawHand(picture, hands::origin, minuteEnd, hands::minuteWidth, state.MnArmColor);
  face::drawHand(picture, hands::origin, hourEnd, hands::hourWidth, state.HrArmColor);
}
}  // namespace

void hourDragTick(ClockState &state, const QImage &clean, QImage &picture) {
  const HourDrag r = hourDrag(state.newX, state.newY);
  state.HrAngle = r.HrAngle;
  state.MnAngle = r.MnAngle;
  state.Hr = r.Hr;
  state.Mn = r.Mn;
  drawHands(state, clean, picture, r.minuteEnd, r.hourEnd);
}

void minuteDragTick(ClockState &state, const QImage &clean, QImage &picture) {
  const MinuteDrag r =
      minuteDrag(state.newX, state.newY, state.Hr, state.oldMn, state.RunningDirection);
  state.MnAngle = r.MnAngle;
  state.Mn = r.Mn;
  state.Hr = r.Hr;
  state.RunningDirection = r.RunningDirection;
  state.HrAngle = r.HrAngle;
  drawHands(state, clean, picture, r.minuteEnd, r.hourEnd);
  // Set after the draw so the next tick's carry compares against this tick's minute.
  state.oldMn = state.Mn;
}

}  // namespace drag
