// A whole session with the keyboard alone, in the real program on a real X display: no pointer
// event reaches the program (the pointer is parked in a corner of the screen before it starts).
// Automatic mode off with Space on the check box, a time set with the hand keys on the face and
// answered for two blue checks, an hour colour picked on its swatch, and a hint shown with Enter
// on the focused hint button. Judged by the pixels of the screen.
//
// Usage: e2e_keyboard PATH/TO/P2_Vantor
#include "E2eDriver.h"

using namespace e2e;

namespace {

// The held-out time that the keys set: used by no other test.
constexpr int targetHour = 10;
constexpr int targetMinute = 35;

inline const QRgb focusNavy = qRgb(0, 0, 128);

void pressKeys(const QString &key, int times) {
  if (times <= 0) return;
  QStringList arguments = {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
  for (int i = 0; i < times; ++i) arguments << key;
  xdotool(arguments);
}

// Clock angles of the hands at a time, as the redraw draws them.
double hourAngle(int hr, int mn) {
  return std::fmod(hr * 30 + mn * 0.5, 360.0);
}
double minuteAngle(int mn) {
  return mn * 6.0;
}

bool showsTime(const Shot &s, int hr, int mn, QRgb hourColour) {
  return s.is(onClock(handOrigin, hourAngle(hr, mn), 100), hourColour) &&
         s.is(onClock(handOrigin, minuteAngle(mn), 200), red);
}

}  // namespace

int main(int argc, char *argv[]) {
  const DriverApp driver(argc, argv);
  if (driver.programPath().isEmpty()) return 2;
  // Out of the window's way, before the window exists: from here on the pointer stays still.
  xdotool({"mousemove", "--sync", "0", "0"});

  Session session;
  const QString window = session.startProgram(driver.programPath());
  if (window.isEmpty()) return session.finish();
  const QRect placed = windowGeometry(window);
  session.check(!placed.contains(QPoint(0, 0)),
                QStringLiteral("the pointer rests outside the window"));

  auto posed = session.waitFor([](const Shot &s) { return readTime(s).has_value(); });
  if (!session.check(posed.has_value(), QStringLiteral("the first question is drawn")))
    return session.finish();

  // ---- automatic mode off: Tab, Tab, Tab to the check box, Space ----------------------------
  pressKeys(QStringLiteral("Tab"), 3);  // hour box -> minute box -> minute hint -> check box
  // The focused check box shows its focus; then Space changes what it shows.
  const QRect checkBox = cbRandomMode.translated(windowOrigin);
  const QImage unfocused = posed->image.copy(checkBox);
  auto focusedBox =
      session.waitFor([&](const Shot &s) { return s.image.copy(checkBox) != unfocused; });
  if (!session.check(focusedBox.has_value(), QStringLiteral("Tab reaches the check box")))
    return session.finish();
  // The picture to compare with once the focus painting holds still.
  const std::optional<Shot> settled = session.waitForSteady(cbRandomMode);
  if (!session.check(settled.has_value(), QStringLiteral("the focused check box holds still")))
    return session.finish();
  const QImage focused = settled->image.copy(checkBox);
  pressKeys(QStringLiteral("space"), 1);
  session.check(
      session.waitFor([&](const Shot &s) { return s.image.copy(checkBox) != focused; }).has_value(),
      QStringLiteral("Space on the focused check box switches automatic mode off"));

  // ---- the face takes the focus and shows it ---------------------------------------------
  pressKeys(QStringLiteral("Tab"), 1);
  auto framed = session.waitFor([](const Shot &s) {
    return s.is({1, 300}, focusNavy) && s.is({300, 1}, focusNavy) && s.is({598, 300}, focusNavy);
  });
  session.check(framed.has_value(), QStringLiteral("the focused face shows its frame"));

  // ---- the hand keys set the held-out time ---------------------------------------------------
  const std::optional<Shot> face =
      session.waitFor([](const Shot &s) { return readTime(s).has_value(); });
  if (!session.check(face.has_value(), QStringLiteral("the posed time is read from the hands")))
    return session.finish();
  const auto [startHr, startMn] = *readTime(*face);
  std::printf("        the face shows %d:%02d\n", startHr, startMn);
  // Minutes first, without passing 12 on the minute hand, so the hour stays; then the hours.
  if (targetMinute > startMn) pressKeys(QStringLiteral("Right"), targetMinute - startMn);
  if (targetMinute < startMn) pressKeys(QStringLiteral("Left"), startMn - targetMinute);
  const int hours = ((targetHour - startHr) % 12 + 12) % 12;
  if (hours <= 6) {
    pressKeys(QStringLiteral("Page_Up"), hours);
  } else {
    pressKeys(QStringLiteral("Page_Down"), 12 - hours);
  }
  auto set =
      session.waitFor([](const Shot &s) { return showsTime(s, targetHour, targetMinute, blue); });
  session.check(set.has_value(), QStringLiteral("the hand keys set the face to 10:35"));

  // ---- type it: two blue checks ---------------------------------------------------------------
  pressKeys(QStringLiteral("Tab"), 14);  // seven hour swatches, six minute swatches, hour box
  xdotool({"type", "--delay", "60", QString::number(targetHour)});
  pressKeys(QStringLiteral("Tab"), 1);
  xdotool({"type", "--delay", "60", QString::number(targetMinute)});
  pressKeys(QStringLiteral("Return"), 1);
  auto right = session.waitFor([](const Shot &s) {
    return s.count(mark1Area, blue) > 100 && s.count(mark2Area, blue, portrait) > 100;
  });
  if (session.check(right.has_value(), QStringLiteral("typing 10 and 35 earns two blue checks"))) {
    session.check(right->count(mark1Area, red) + right->count(mark2Area, red, portrait) == 0,
                  QStringLiteral("and no cross"), &*right);
  }
  auto next = session.waitForSteady(QRect(0, 0, clientWidth, clientHeight), [](const Shot &s) {
    return s.count(mark1Area, blue) + s.count(mark2Area, blue, portrait) == 0;
  });
  session.check(next.has_value() && showsTime(*next, targetHour, targetMinute, blue),
                QStringLiteral("with automatic mode off the next question keeps 10:35"),
                next ? &*next : nullptr);

  // ---- an hour colour from its swatch ---------------------------------------------------------
  // The next question put the focus in the hour box; back over the six offered minute swatches
  // and HrColor7 to HrColor5 onto HrColor4.
  pressKeys(QStringLiteral("shift+Tab"), 10);
  pressKeys(QStringLiteral("space"), 1);
  auto recoloured = session.waitFor([](const Shot &s) {
    return showsTime(s, targetHour, targetMinute, swatch4) &&
           s.is(minuteSwatch(4).center(), windowGreen) && s.is(minuteSwatch(1).center(), blue);
  });
  session.check(
      recoloured.has_value(),
      QStringLiteral("Space on the fourth hour swatch redraws the hour hand in its colour and "
                     "hides the fourth minute swatch"));

  // ---- a hint with Enter on the focused hint button -------------------------------------------
  // Back over HrColor3 to HrColor1, the face and the check box onto the hour hint button (the
  // minute hint is hidden).
  pressKeys(QStringLiteral("shift+Tab"), 6);
  pressKeys(QStringLiteral("Return"), 1);
  auto hinted = session.waitFor([](const Shot &s) {
    for (const Numeral &n : hourNumerals) {
      if (s.count(n.label.adjusted(0, 0, 4, 0), swatch4) == 0) return false;
    }
    return true;
  });
  session.check(hinted.has_value(),
                QStringLiteral("Enter on the focused hour hint button shows the hour "
                               "numerals in the hour hand's new colour"));

  return session.finish();
}
