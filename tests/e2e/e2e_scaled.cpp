// Drives the real program on a screen scaled by QT_SCALE_FACTOR (1, 1.5, 2, ...), reading and
// pointing in device pixels: the face must be drawn at the screen's resolution (pixel for pixel
// what the face drawing gives at that scale, not an enlarged 600 x 600 picture), a press on any
// device pixel that shows a hand must take it and a press beside it must not, and a drag must
// set the time that the pointer's position in face pixels maps to. At scale 1 the screen shows
// the face exactly as it is drawn unscaled.
//
// Usage: QT_SCALE_FACTOR=2 e2e_scaled PATH/TO/P2_Vantor
#include <QList>
#include <cmath>

#include "E2eDriver.h"
#include "clock/ClockState.h"
#include "clock/FacePicture.h"
#include "clock/HandGeometry.h"
#include "clock/PointerMapping.h"

using namespace e2e;

namespace {

double scale = 1.0;

// Device pixel of a face coordinate (its first device pixel) and of a face point in between.
QPoint device(QPointF facePoint) {
  return {static_cast<int>(std::floor(facePoint.x() * scale)),
          static_cast<int>(std::floor(facePoint.y() * scale))};
}
// The face pixel that a pointer on this device pixel reports.
QPoint facePixelOf(QPoint devicePixel) {
  return face::pointerPixels(QPointF(devicePixel) / scale, scale).face;
}
// The hands' origin on the device grid (the centre of face pixel 299, 299).
QPointF deviceOrigin() {
  return {299.5 * scale - 0.5, 299.5 * scale - 0.5};
}
QPoint deviceOnClock(double clockDegrees, double faceRadius) {
  const double a = clockDegrees * pi / 180.0;
  const QPointF o = deviceOrigin();
  return {static_cast<int>(std::lround(o.x() + faceRadius * scale * std::sin(a))),
          static_cast<int>(std::lround(o.y() - faceRadius * scale * std::cos(a)))};
}

// The part of the face that the window shows (its client area is 596 face pixels high).
QRect shownFace() {
  return {0, 0, face::deviceSize(scale), static_cast<int>(std::floor(clientHeight * scale))};
}

// Face pixels of the shot that differ from the expected picture, and where the first one is.
int differences(const Shot &shot, const QImage &expected, QPoint *first = nullptr) {
  int n = 0;
  const QRect area = shownFace();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((shot.at({x, y}) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) {
        if (n++ == 0 && first) *first = {x, y};
      }
    }
  }
  return n;
}

QImage withHands(const QImage &clean, QPoint minuteEnd, QPoint hourEnd, const ClockState &s) {
  QImage picture = clean.copy();
  face::drawHand(picture, hands::origin, minuteEnd, hands::minuteWidth, s.MnArmColor);
  face::drawHand(picture, hands::origin, hourEnd, hands::hourWidth, s.HrArmColor);
  return picture;
}

// The same hands drawn on the 600 x 600 face and enlarged pixel by pixel to this scale.
QImage enlarged(QPoint minuteEnd, QPoint hourEnd, const ClockState &s) {
  const QImage small = withHands(face::makeCleanFace(1.0), minuteEnd, hourEnd, s);
  const int side = face::deviceSize(scale);
  QImage big(side, side, QImage::Format_RGB32);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      big.setPixel(x, y,
                   small.pixel(std::min(599, static_cast<int>(x / scale)),
                               std::min(599, static_cast<int>(y / scale))));
    }
  }
  return big;
}

// A device pixel on the rim of a hand: it shows the hand's colour and its neighbour further from
// the hand's axis does not. Where there is one, the pixel is taken whose face pixel does not
// show the hand at scale 1, so that only the device picture can pick it.
struct Rim {
  QPoint on, beside;
};
std::optional<Rim> rimOf(const Shot &shot, QRgb colour, double clockDegrees, double faceRadius,
                         const QImage &unscaled = QImage()) {
  const double a = clockDegrees * pi / 180.0;
  const QPointF across(std::cos(a), std::sin(a));  // perpendicular to the hand, in device space
  std::optional<Rim> found;
  for (double along = faceRadius - 20; along <= faceRadius + 20; along += 1) {
    const QPoint axis = deviceOnClock(clockDegrees, along);
    for (int side : {1, -1}) {
      QPoint last;
      for (int step = 0; step < 30 * scale; ++step) {
        const QPoint p(static_cast<int>(std::lround(axis.x() + side * step * across.x())),
                       static_cast<int>(std::lround(axis.y() + side * step * across.y())));
        if (!shot.is(p, colour)) {
          const QRgb bare = shot.at(p);
          if (step == 0 || qRed(bare) != qGreen(bare) || qGreen(bare) != qBlue(bare)) break;
          const Rim rim{last, p};
          const QPoint f = facePixelOf(last);
          const bool onlyDense =
              !unscaled.isNull() && (unscaled.pixel(f) & 0xFFFFFF) != (colour & 0xFFFFFF);
          if (onlyDense) return rim;
          if (!found) found = rim;
          break;
        }
        last = p;
      }
    }
  }
  return found;
}

// Clock angle of a hand where it crosses a circle of this radius (in face pixels) round the
// hands' origin on the device grid.
std::optional<double> handAngle(const Shot &shot, double faceRadius, QRgb colour) {
  return handAngleOn(
      shot, [faceRadius](double angle) { return deviceOnClock(angle, faceRadius); }, colour);
}

// Presses on a hand and turns it round the face at this radius to the target; the button stays
// down.
void dragAlong(QPoint pressAt, double fromDegrees, double toDegrees, double faceRadius,
               QPoint target) {
  pressAndTurn(
      pressAt, fromDegrees, toDegrees,
      [faceRadius](double angle) { return deviceOnClock(angle, faceRadius); }, target);
}

}  // namespace

int main(int argc, char *argv[]) {
  // The driver reads the screen in device pixels; only the program runs scaled.
  const DriverApp driver(argc, argv);
  if (driver.programPath().isEmpty()) return 2;
  scale = driver.scale();
  std::printf("scale %g\n", scale);

  Session session;
  QProcessEnvironment scaled;
  scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
  const QString window = session.startProgram(driver.programPath(), scaled);
  if (window.isEmpty()) return session.finish();
  moveTo(device(QPointF(restingPlace)));  // no tooltip over the face
  const QRect placed = windowGeometry(window);
  session.check(placed.width() == qRound(clientWidth * scale),
                QStringLiteral("the window is %1 device pixels wide").arg(placed.width()));

  // ---- the first question: hands on the face, then a steady picture -----------------------
  const QPoint originPixel = device({299.5, 299.5});
  auto posed = session.waitFor([&](const Shot &s) {
    return s.is(originPixel, blue) && s.count(QRect(device({0, 0}), device({600, 600})), red) > 0;
  });
  if (!session.check(posed.has_value(), QStringLiteral("the first question is drawn")))
    return session.finish();
  // The first redraw and the first question come within a few timer ticks; on a busy machine
  // later. Go on once the face holds still.
  if (!session.check(session.waitForSteady(shownFace()).has_value(),
                     QStringLiteral("the first question's face holds still")))
    return session.finish();

  ClockState state;
  state.HrArmColor = colors::clBlue;
  state.MnArmColor = colors::clRed;
  const QImage clean = face::makeCleanFace(scale);

  // ---- the swatches: a black outline and nothing of the fill outside it ------------------
  {
    const Shot s = grab();
    const QRect swatch = hourSwatch(1);
    const int y = device({0, swatch.center().y() + 0.5}).y();
    const int left = static_cast<int>(std::ceil(swatch.left() * scale));
    const int right = static_cast<int>(std::floor((swatch.right() + 1) * scale)) - 1;
    bool clean = s.is({left - 1, y}, windowGreen) && s.is({right + 1, y}, windowGreen) &&
                 s.is({left, y}, qRgb(0, 0, 0)) && s.is({right, y}, qRgb(0, 0, 0));
    for (int x = left - 3; x < left; ++x) clean = clean && !s.is({x, y}, blue);
    for (int x = right + 1; x <= right + 3; ++x) clean = clean && !s.is({x, y}, blue);
    session.check(clean,
                  QStringLiteral("the blue hour swatch has its black outline at its edge and no "
                                 "blue outside it"),
                  &s);
  }

  // ---- a press beside the hour hand takes nothing -----------------------------------------
  Shot before = grab();
  const std::optional<double> hourAt = handAngle(before, 100, blue);
  if (!hourAt) {
    session.check(false, QStringLiteral("the hour hand is found on the face"), &before);
    return session.finish();
  }
  const double hourDegrees = *hourAt;
  std::optional<Rim> hourRim = rimOf(before, blue, hourDegrees, 100);
  if (!session.check(hourRim.has_value(),
                     QStringLiteral("a device pixel on the rim of the hour hand"), &before))
    return session.finish();
  dragAlong(hourRim->beside, hourDegrees, hourDegrees + 30, 100,
            deviceOnClock(hourDegrees + 30, 100));
  xdotool({"mouseup", "1"});
  // The program handles events in their order: once a digit typed after the release shows in the
  // hour box, the press, the moves and the release have all been handled. Judge the face when it
  // holds still after that, then take the digit back.
  const QPoint hourBox = device(QPointF(ansHour.center()) + QPointF(0.5, 0.5));
  const QRect hourBoxArea(device(QPointF(ansHour.topLeft())),
                          device(QPointF(ansHour.bottomRight())));
  click(hourBox);
  type(QStringLiteral("7"));
  {
    const std::optional<Shot> after = session.waitForSteady(shownFace(), [&](const Shot &s) {
      return s.count(hourBoxArea, blue) > 20 * scale * scale;
    });
    if (!session.check(after.has_value(), QStringLiteral("a digit typed after the press shows")))
      return session.finish();
    QPoint where;
    const int changed = [&] {
      int n = 0;
      for (int y = 0; y < shownFace().height(); ++y)
        for (int x = 0; x < shownFace().width(); ++x)
          if (after->at({x, y}) != before.at({x, y}) && n++ == 0) where = {x, y};
      return n;
    }();
    session.check(changed == 0,
                  QStringLiteral("a press on the device pixel beside the hour hand's rim (%1,%2) "
                                 "takes no hand (%3 pixels changed)")
                      .arg(hourRim->beside.x())
                      .arg(hourRim->beside.y())
                      .arg(changed),
                  &*after);
  }
  pressKey(QStringLiteral("BackSpace"));
  if (!session.check(session.waitFor([&](const Shot &s) { return s.count(hourBoxArea, blue) == 0; })
                         .has_value(),
                     QStringLiteral("the digit is taken back")))
    return session.finish();

  // ---- drag the hour hand by a rim pixel: the time of the pointer's face pixel --------------
  const QPoint hourTarget = device({400.5, 400.5}) + QPoint(1, 0);  // inside face pixel (400, 400)
  const QPoint hourFace = facePixelOf(hourTarget);
  const drag::HourDrag hr = drag::hourDrag(hourFace.x(), hourFace.y());
  state.Hr = hr.Hr;
  state.Mn = hr.Mn;
  const QImage hourExpected = withHands(clean, hr.minuteEnd, hr.hourEnd, state);
  std::printf("        hour hand taken at device pixel %d,%d (face pixel %d,%d)\n", hourRim->on.x(),
              hourRim->on.y(), facePixelOf(hourRim->on).x(), facePixelOf(hourRim->on).y());
  dragAlong(hourRim->on, hourDegrees, 135, 100, hourTarget);
  QPoint firstHour;
  int hourDifferences = 0;
  auto hourDrawn = session.waitFor([&](const Shot &s) {
    return (hourDifferences = differences(s, hourExpected, &firstHour)) == 0;
  });
  xdotool({"mouseup", "1"});
  if (!hourDrawn) {
    std::printf("        %d pixels differ, the first at %d,%d: %06x, expected %06x\n",
                hourDifferences, firstHour.x(), firstHour.y(), grab().at(firstHour) & 0xFFFFFF,
                hourExpected.pixel(firstHour) & 0xFFFFFF);
    session.save(hourExpected, QStringLiteral("expected_hour"));
  }
  session.check(
      hourDrawn.has_value(),
      QStringLiteral("dragging the hour hand to face pixel %1,%2 shows %3:%4 pixel for pixel "
                     "as drawn at scale %5")
          .arg(hourFace.x())
          .arg(hourFace.y())
          .arg(hr.Hr)
          .arg(hr.Mn, 2, 10, QChar('0'))
          .arg(scale));
  if (scale != 1.0) {
    session.check(differences(grab(), enlarged(hr.minuteEnd, hr.hourEnd, state)) > 100,
                  QStringLiteral("and not as the 600 x 600 face enlarged"));
  }

  // ---- drag the minute hand by a rim pixel (from about 6 o'clock to 8, not past 12) --------
  before = grab();
  // Where there is one, a rim pixel is taken whose face pixel shows no hand at scale 1.
  const QImage unscaled = withHands(face::makeCleanFace(1.0), hr.minuteEnd, hr.hourEnd, state);
  const std::optional<double> minuteAt = handAngle(before, 200, red);
  std::optional<Rim> minuteRim;
  if (minuteAt) minuteRim = rimOf(before, red, *minuteAt, 200, unscaled);
  if (!session.check(minuteRim.has_value(),
                     QStringLiteral("a device pixel on the rim of the minute hand"), &before))
    return session.finish();
  const QPoint minuteTarget = deviceOnClock(240, 200);
  const QPoint minuteFace = facePixelOf(minuteTarget);
  const drag::MinuteDrag mn =
      drag::minuteDrag(minuteFace.x(), minuteFace.y(), state.Hr, state.Mn, 0);
  ClockState after = state;
  after.Hr = mn.Hr;
  after.Mn = mn.Mn;
  QImage minuteExpected;
  face::drawClock(after, clean, minuteExpected);
  dragAlong(minuteRim->on, *minuteAt, 240, 200, minuteTarget);
  // Held still at the target, the hand rests on the pointer's whole minute (a tick follows the
  // pointer only while it moves; the redraw 10 ms after it puts the hand on the minute).
  auto minuteDrawn =
      session.waitFor([&](const Shot &s) { return differences(s, minuteExpected) == 0; });
  xdotool({"mouseup", "1"});
  session.check(
      minuteDrawn.has_value(),
      QStringLiteral("dragging the minute hand by device pixel %1,%2 (face pixel %3,%4) to face "
                     "pixel %5,%6 and holding it there rests it on its minute")
          .arg(minuteRim->on.x())
          .arg(minuteRim->on.y())
          .arg(facePixelOf(minuteRim->on).x())
          .arg(facePixelOf(minuteRim->on).y())
          .arg(minuteFace.x())
          .arg(minuteFace.y()));
  QPoint first;
  auto redrawn =
      session.waitFor([&](const Shot &s) { return differences(s, minuteExpected, &first) == 0; });
  session.check(redrawn.has_value(),
                QStringLiteral("after the release the face shows %1:%2 pixel for "
                               "pixel as drawn at scale %3")
                    .arg(after.Hr)
                    .arg(after.Mn, 2, 10, QChar('0'))
                    .arg(scale));

  // ---- the time is what the pupil answers ---------------------------------------------------
  click(device(QPointF(ansHour.center()) + QPointF(0.5, 0.5)));
  type(QString::number(after.Hr == 0 ? 12 : after.Hr));
  click(device(QPointF(ansMinute.center()) + QPointF(0.5, 0.5)));
  type(QString::number(after.Mn));
  pressKey(QStringLiteral("Return"));
  const QRect marks(device(QPointF(mark1Area.topLeft())), device(QPointF(mark2Area.bottomRight())));
  auto right =
      session.waitFor([&](const Shot &s) { return s.count(marks, blue) > 200 * scale * scale; });
  session.check(right.has_value() && right->count(marks, red) == 0,
                QStringLiteral("typing the dragged time earns two blue checks"));

  return session.finish();
}
