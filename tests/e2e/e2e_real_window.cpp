// Drives the real program in a real X window, as a pupil would: xdotool moves the pointer,
// presses, drags and types; the screen is read back and judged by the colours of its pixels at
// places taken from the window's layout. Meant to run under Xvfb with no window manager, so the
// window has no frame and its client origin is the window's position.
//
// Usage: e2e_real_window PATH/TO/P2_Vantor
#include "E2eDriver.h"

using namespace e2e;

int main(int argc, char *argv[]) {
  const DriverApp driver(argc, argv);
  if (driver.programPath().isEmpty()) return 2;

  Session session;

  // ---- the window opens centred, 1018 wide -------------------------------------------------
  const QString window = session.startProgram(driver.programPath());
  if (window.isEmpty()) return session.finish();
  const QRect placed = windowGeometry(window);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  session.check(
      placed.width() == clientWidth,
      QStringLiteral("the window is %1 wide (expected %2)").arg(placed.width()).arg(clientWidth));
  session.check(
      placed.height() == clientHeight,
      QStringLiteral("the window is %1 high (expected %2)").arg(placed.height()).arg(clientHeight));
  session.check(placed.x() == (screen.width() - placed.width()) / 2 &&
                    placed.y() == (screen.height() - placed.height()) / 2,
                QStringLiteral("the window is centred on the %1x%2 screen: at %3,%4")
                    .arg(screen.width())
                    .arg(screen.height())
                    .arg(placed.x())
                    .arg(placed.y()));

  // ---- the first question is drawn --------------------------------------------------------
  auto posed = session.waitFor([](const Shot &s) {
    return s.is(handOrigin, blue) && s.handAngle(100, blue) && s.handAngle(200, red);
  });
  if (!session.check(posed.has_value(),
                     QStringLiteral("the first question is drawn: a blue hour hand on "
                                    "top at the centre and a red minute hand")))
    return session.finish();
  {
    const Shot &s = *posed;
    session.check(s.count(mark1Area, red) + s.count(mark2Area, red, portrait) == 0 &&
                      s.count(mark1Area, blue) + s.count(mark2Area, blue, portrait) == 0,
                  QStringLiteral("an open question shows no marks"), &s);
    int numeralPixels = 0;
    for (const Numeral &n : hourNumerals)
      numeralPixels += s.count(n.label.adjusted(0, 0, 4, 0), blue);
    session.check(numeralPixels == 0, QStringLiteral("the hour numerals are hidden"), &s);
    // The minute palette never offers the hour hand's colour: blue is hidden, red is offered.
    session.check(
        s.is(minuteSwatch(1).center(), windowGreen) && s.is(minuteSwatch(2).center(), red) &&
            s.is(hourSwatch(1).center(), blue),
        QStringLiteral("the minute palette lacks the blue swatch (the hour colour) and offers red"),
        &s);
  }

  // ---- a wrong answer: two red crosses, boxes corrected in yellow on red, hour numerals ----
  // The focus is in the hour box. "99" is never a right hour nor a right minute.
  type(QStringLiteral("99"));
  session.check(
      session.waitFor([](const Shot &s) { return s.count(ansHour, blue) > 50; }).has_value(),
      QStringLiteral("digits typed into the hour box show in the hour hand's blue"));
  click(ansMinute.center());
  moveTo(restingPlace);  // keep the box's tooltip away from what is read
  type(QStringLiteral("99"));
  session.check(
      session.waitFor([](const Shot &s) { return s.count(ansMinute, red) > 50; }).has_value(),
      QStringLiteral("digits typed into the minute box show in the minute hand's red"));
  pressKey(QStringLiteral("Return"));
  // The minute box is repainted at once inside the check, which also shows whatever else was
  // painted by then: wait for the frame in which the hour box is corrected too.
  auto marked = session.waitFor([](const Shot &s) {
    const QRect hourInside = ansHour.adjusted(4, 4, -4, -4);
    return s.count(mark1Area, red) > 100 && s.count(mark2Area, red, portrait) > 100 &&
           s.count(hourInside, red) > hourInside.width() * hourInside.height() / 2;
  });
  if (session.check(marked.has_value(), QStringLiteral("a wrong answer shows two red crosses"))) {
    const Shot &s = *marked;
    session.check(s.count(mark1Area, blue) + s.count(mark2Area, blue, portrait) == 0,
                  QStringLiteral("and no check mark"), &s);
    for (const auto &[name, box] : {std::pair{"hour", ansHour}, std::pair{"minute", ansMinute}}) {
      const QRect inside = box.adjusted(4, 4, -4, -4);
      const int area = inside.width() * inside.height();
      session.check(
          s.count(inside, red) > area / 2 && s.count(inside, yellow) > 50,
          QStringLiteral("the %1 box is corrected in yellow on red (%2 red, %3 yellow pixels)")
              .arg(name)
              .arg(s.count(inside, red))
              .arg(s.count(inside, yellow)),
          &s);
    }
    QStringList missing;
    for (const Numeral &n : hourNumerals) {
      if (s.count(n.label.adjusted(0, 0, 4, 0), blue) == 0) missing << n.text;
    }
    session.check(missing.isEmpty(),
                  QStringLiteral("the hour numerals show in blue round the face; missing: %1")
                      .arg(missing.join(' ')),
                  &s);
  }

  // ---- automatic mode off; the next question keeps coming -----------------------------------
  auto reopened = session.waitFor([](const Shot &s) {
    return s.count(mark1Area, red) + s.count(mark2Area, red, portrait) == 0 &&
           s.count(ansHour, yellow) + s.count(ansMinute, yellow) == 0;
  });
  if (!session.check(reopened.has_value(),
                     QStringLiteral("the next question clears the marks and the corrections")))
    return session.finish();
  click(cbRandomMode.center());

  // ---- drag the hour hand to (400, 400): 4:30 ----------------------------------------------
  Shot before = grab();
  const std::optional<double> hourAt = before.handAngle(100, blue);
  if (!session.check(hourAt.has_value(), QStringLiteral("the hour hand is found on the face"),
                     &before))
    return session.finish();
  const QPoint hourGrip = onClock(handOrigin, *hourAt, 100);
  session.check(before.is(hourGrip, blue), QStringLiteral("the press point lies on the hour hand"),
                &before);
  const bool hourDragged = session.drag(hourGrip, *hourAt, 135, 100, {400, 400}, [](const Shot &s) {
    // The hour hand points at the pointer; the minutes follow: 4:30, minute hand straight down.
    return s.is(onClock(handOrigin, 135, 100), blue) && s.is({299, 499}, red);
  });
  session.check(hourDragged, QStringLiteral("dragging the hour hand to 4:30 turns both hands"));

  // ---- drag the minute hand to (127, 400): 4:40 --------------------------------------------
  before = grab();
  const std::optional<double> minuteAt = before.handAngle(200, red);
  if (!session.check(minuteAt.has_value(), QStringLiteral("the minute hand is found on the face"),
                     &before))
    return session.finish();
  const QPoint minuteGrip = onClock(handOrigin, *minuteAt, 200);
  const bool minuteDragged =
      session.drag(minuteGrip, *minuteAt, 240, 200, {127, 400},
                   [](const Shot &s) { return s.is(onClock(handOrigin, 240, 200), red); });
  session.check(minuteDragged, QStringLiteral("dragging the minute hand to 40 minutes turns it"));
  // After the release the redraw puts the hour hand two thirds of the way from 4 to 5.
  auto fourForty = session.waitFor([](const Shot &s) {
    return s.is(onClock(handOrigin, 140, 100), blue) && s.is(onClock(handOrigin, 240, 200), red);
  });
  session.check(fourForty.has_value(), QStringLiteral("the face shows 4:40"));

  // ---- the right answer: two blue checks -----------------------------------------------------
  click(ansHour.center());
  moveTo(restingPlace);
  type(QStringLiteral("4"));
  click(ansMinute.center());
  moveTo(restingPlace);
  type(QStringLiteral("40"));
  pressKey(QStringLiteral("Return"));
  auto right = session.waitFor([](const Shot &s) {
    return s.count(mark1Area, blue) > 100 && s.count(mark2Area, blue, portrait) > 100;
  });
  if (session.check(right.has_value(),
                    QStringLiteral("typing the dragged time 4:40 gives two blue checks"))) {
    const Shot &s = *right;
    const QRect hourInside = ansHour.adjusted(4, 4, -4, -4);
    const QRect minuteInside = ansMinute.adjusted(4, 4, -4, -4);
    session.check(
        s.count(mark1Area, red) + s.count(mark2Area, red, portrait) == 0 &&
            s.count(hourInside, white) > hourInside.width() * hourInside.height() / 2 &&
            s.count(minuteInside, white) > minuteInside.width() * minuteInside.height() / 2,
        QStringLiteral("and no cross; both boxes keep their white background"), &s);
  }
  // The marks go a moment before the next question's redraw: judge the face once all holds still.
  auto kept = session.waitForSteady(QRect(0, 0, clientWidth, clientHeight), [](const Shot &s) {
    return s.count(mark1Area, blue) + s.count(mark2Area, blue, portrait) == 0;
  });
  if (session.check(kept.has_value(), QStringLiteral("the next question clears the checks"))) {
    session.check(kept->is(onClock(handOrigin, 140, 100), blue) &&
                      kept->is(onClock(handOrigin, 240, 200), red),
                  QStringLiteral("with automatic mode off the next question keeps 4:40"), &*kept);
  }

  // ---- an hour swatch hides the matching minute swatch ----------------------------------------
  before = grab();
  session.check(before.is(minuteSwatch(4).center(), swatch4) &&
                    before.is(minuteSwatch(1).center(), windowGreen),
                QStringLiteral("before: the fourth minute swatch shows, the blue one is hidden"),
                &before);
  click(hourSwatch(4).center());
  moveTo(restingPlace);
  auto swapped = session.waitFor([](const Shot &s) {
    return s.is(minuteSwatch(4).center(), windowGreen) && s.is(minuteSwatch(1).center(), blue);
  });
  session.check(swapped.has_value(),
                QStringLiteral("pressing the fourth hour swatch hides the fourth "
                               "minute swatch and shows the blue one"));
  auto recoloured = session.waitFor([](const Shot &s) {
    return s.is(onClock(handOrigin, 140, 100), swatch4) && s.count({250, 250, 100, 100}, blue) == 0;
  });
  session.check(recoloured.has_value(),
                QStringLiteral("the hour hand is redrawn in the new colour"));

  return session.finish();
}
