// Drives the real program in a real X window, as a pupil would: xdotool moves the pointer,
// presses, drags and types; the screen is read back and judged by the colours of its pixels at
// places taken from the window's layout. Meant to run under Xvfb with no window manager, so the
// window has no frame and its client origin is the window's position.
//
// Usage: e2e_driver PATH/TO/P2_Vantor
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// ---- the window's layout (client coordinates) ----------------------------------------

constexpr int clientWidth = 1018;
constexpr int clientHeight = 596;
const QPoint handOrigin{299, 299};     // every hand is drawn from here
const QPoint pointerCentre{300, 300};  // the drag geometry measures from here
const QRect ansHour{635, 349, 89, 85};
const QRect ansMinute{827, 349, 105, 85};
const QRect cbRandomMode{793, 8, 217, 57};
// The marks show one glyph at the top-left of their labels; txtResult2 lies over the right part
// of txtResult1, the portrait over the lower right of txtResult2.
const QRect mark1Area{682, 470, 868 - 682, clientHeight - 470};
const QRect mark2Area{868, 470, clientWidth - 868, clientHeight - 470};
const QRect portrait{962, 534, 60, 65};
QRect hourSwatch(int i) {
  return {623 + 47 * (i - 1), 136, 41, 41};
}
QRect minuteSwatch(int i) {
  return {623 + 47 * (i - 1), 227, 41, 41};
}
// Hour numeral labels: left, top and the width of one or two digits, height 39. The labels size
// themselves to the stand-in font, so allow a few pixels more on the right.
struct Numeral {
  const char *text;
  int left, top, width;
};
const Numeral hourNumerals[] = {{"12", 283, 64, 34}, {"1", 395, 88, 17},  {"2", 475, 168, 17},
                                {"3", 507, 280, 17}, {"4", 475, 395, 17}, {"5", 395, 470, 17},
                                {"6", 291, 495, 17}, {"7", 179, 470, 17}, {"8", 99, 384, 17},
                                {"9", 67, 280, 17},  {"10", 99, 168, 34}, {"11", 179, 88, 34}};
// A quiet place on the window: no control, no tooltip.
const QPoint restingPlace{610, 580};

const QRgb blue = qRgb(0, 0, 255);
const QRgb red = qRgb(255, 0, 0);
const QRgb yellow = qRgb(255, 255, 0);
const QRgb white = qRgb(255, 255, 255);
const QRgb windowGreen = qRgb(128, 255, 128);
const QRgb swatch4 = qRgb(64, 128, 128);

constexpr double pi = 3.14159265358979323846;

// A point at a clock angle (degrees clockwise from 12) and radius from a centre.
QPoint onClock(QPoint centre, double clockDegrees, double radius) {
  const double a = clockDegrees * pi / 180.0;
  return {centre.x() + static_cast<int>(std::lround(radius * std::sin(a))),
          centre.y() - static_cast<int>(std::lround(radius * std::cos(a)))};
}

// ---- the screen --------------------------------------------------------------------------

// One screenshot, read in the window's client coordinates.
struct Shot {
  QImage image;
  QPoint origin;

  QRgb at(QPoint p) const {
    const QPoint s = origin + p;
    return image.valid(s) ? (image.pixel(s) & 0xFFFFFF) | 0xFF000000 : 0;
  }
  bool is(QPoint p, QRgb colour) const { return at(p) == colour; }
  int count(const QRect &area, QRgb colour, const QRect &except = QRect()) const {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (!except.contains(x, y) && at({x, y}) == colour) ++n;
      }
    }
    return n;
  }
  // Clock angles (whole and half degrees) at which the circle of this radius round the hand
  // origin crosses a pixel of the colour; the circular mean of them, if any.
  std::optional<double> handAngle(double radius, QRgb colour) const {
    double sx = 0, sy = 0;
    int n = 0;
    for (int i = 0; i < 720; ++i) {
      const double angle = i * 0.5;
      if (at(onClock(handOrigin, angle, radius)) == colour) {
        sx += std::sin(angle * pi / 180.0);
        sy += std::cos(angle * pi / 180.0);
        ++n;
      }
    }
    if (n == 0) return std::nullopt;
    double mean = std::atan2(sx, sy) * 180.0 / pi;
    return mean < 0 ? mean + 360.0 : mean;
  }
};

QPoint windowOrigin;

Shot grab() {
  QScreen *screen = QGuiApplication::primaryScreen();
  return {screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32), windowOrigin};
}

// ---- results -----------------------------------------------------------------------------

int passed = 0;
int failed = 0;
int failureShots = 0;

void saveFailure(const Shot &shot) {
  const QString name = QStringLiteral("e2e_failure_%1.png").arg(++failureShots);
  shot.image.save(name);
  std::printf("        screen saved as %s\n", qPrintable(name));
}

bool check(bool ok, const QString &what, const Shot *shot = nullptr) {
  std::printf("%s %s\n", ok ? "PASS:" : "FAIL:", qPrintable(what));
  std::fflush(stdout);
  (ok ? passed : failed)++;
  if (!ok && shot) saveFailure(*shot);
  return ok;
}

QProcess *program = nullptr;

// Polls the screen until the condition holds. The deadline only keeps a broken run from
// hanging; nothing is concluded from how long the wait took.
constexpr int patienceMs = 30000;
std::optional<Shot> waitFor(const std::function<bool(const Shot &)> &condition) {
  QDeadlineTimer deadline(patienceMs);
  for (;;) {
    Shot shot = grab();
    if (condition(shot)) return shot;
    if (deadline.hasExpired() || program->state() != QProcess::Running) {
      saveFailure(shot);
      return std::nullopt;
    }
    QThread::msleep(20);
  }
}

// ---- the pointer and the keyboard --------------------------------------------------------

// Runs xdotool and returns what it printed. A search that finds nothing is not an error.
QString xdotool(const QStringList &arguments) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), arguments);
  const bool finished = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit;
  if (!finished || (p.exitCode() != 0 && arguments.value(0) != QStringLiteral("search"))) {
    std::printf("xdotool %s failed: %s\n", qPrintable(arguments.join(' ')),
                p.readAllStandardError().constData());
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

void moveTo(QPoint client) {
  const QPoint s = windowOrigin + client;
  xdotool({"mousemove", "--sync", QString::number(s.x()), QString::number(s.y())});
}
void click(QPoint client) {
  moveTo(client);
  xdotool({"click", "1"});
}
void type(const QString &text) {
  xdotool({"type", "--delay", "60", text});
}
void pressKey(const QString &key) {
  xdotool({"key", key});
}

// Presses on a hand, moves the pointer in small steps round the face to the target and waits
// until the face shows what `arrived` expects, then releases. The drag timer ticks every 38 ms,
// so the steps come slowly enough for the program to follow.
bool drag(QPoint from, double fromAngle, double toAngle, double radius, QPoint target,
          const std::function<bool(const Shot &)> &arrived) {
  moveTo(from);
  xdotool({"mousedown", "1"});
  double turn = std::fmod(toAngle - fromAngle + 540.0, 360.0) - 180.0;  // the shorter way
  const int steps = std::max(4, static_cast<int>(std::abs(turn) / 3.0));
  for (int i = 1; i <= steps; ++i) {
    moveTo(onClock(pointerCentre, fromAngle + turn * i / steps, radius));
    QThread::msleep(15);
  }
  moveTo(target);
  const bool ok = waitFor(arrived).has_value();
  xdotool({"mouseup", "1"});
  return ok;
}

}  // namespace

int main(int argc, char *argv[]) {
  // The program and this driver both need the real X display, whatever the test suite sets.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PATH/TO/P2_Vantor\n", argv[0]);
    return 2;
  }

  QProcess vantor;
  program = &vantor;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  vantor.setProcessEnvironment(environment);
  vantor.setProcessChannelMode(QProcess::ForwardedChannels);
  vantor.start(QString::fromLocal8Bit(argv[1]), {});
  if (!vantor.waitForStarted()) {
    std::printf("FAIL: the program did not start\n");
    return 1;
  }
  auto finish = [&]() {
    check(vantor.state() == QProcess::Running,
          QStringLiteral("the program is still running at the end"));
    vantor.terminate();
    if (!vantor.waitForFinished(10000)) vantor.kill();
    vantor.waitForFinished();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
  };

  // ---- the window opens centred, 1018 wide -------------------------------------------------
  QString window;
  for (QDeadlineTimer deadline(patienceMs); window.isEmpty() && !deadline.hasExpired();) {
    window = xdotool({"search", "--onlyvisible", "--pid", QString::number(vantor.processId())})
                 .section('\n', 0, 0);
    if (window.isEmpty()) QThread::msleep(50);
  }
  if (!check(!window.isEmpty(), QStringLiteral("the window appears"))) return finish();
  QMap<QString, int> geometry;
  for (const QString &line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
    geometry[line.section('=', 0, 0)] = line.section('=', 1).toInt();
  }
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  windowOrigin = {geometry["X"], geometry["Y"]};
  check(geometry["WIDTH"] == clientWidth, QStringLiteral("the window is %1 wide (expected %2)")
                                              .arg(geometry["WIDTH"])
                                              .arg(clientWidth));
  check(geometry["HEIGHT"] == clientHeight, QStringLiteral("the window is %1 high (expected %2)")
                                                .arg(geometry["HEIGHT"])
                                                .arg(clientHeight));
  check(geometry["X"] == (screen.width() - geometry["WIDTH"]) / 2 &&
            geometry["Y"] == (screen.height() - geometry["HEIGHT"]) / 2,
        QStringLiteral("the window is centred on the %1x%2 screen: at %3,%4")
            .arg(screen.width())
            .arg(screen.height())
            .arg(geometry["X"])
            .arg(geometry["Y"]));

  // ---- the first question is drawn --------------------------------------------------------
  auto posed = waitFor([](const Shot &s) {
    return s.is(handOrigin, blue) && s.handAngle(100, blue) && s.handAngle(200, red);
  });
  if (!check(posed.has_value(), QStringLiteral("the first question is drawn: a blue hour hand on "
                                               "top at the centre and a red minute hand")))
    return finish();
  {
    const Shot &s = *posed;
    check(s.count(mark1Area, red) + s.count(mark2Area, red, portrait) == 0 &&
              s.count(mark1Area, blue) + s.count(mark2Area, blue, portrait) == 0,
          QStringLiteral("an open question shows no marks"), &s);
    int numeralPixels = 0;
    for (const Numeral &n : hourNumerals)
      numeralPixels += s.count({n.left, n.top, n.width + 4, 39}, blue);
    check(numeralPixels == 0, QStringLiteral("the hour numerals are hidden"), &s);
    // The minute palette never offers the hour hand's colour: blue is hidden, red is offered.
    check(
        s.is(minuteSwatch(1).center(), windowGreen) && s.is(minuteSwatch(2).center(), red) &&
            s.is(hourSwatch(1).center(), blue),
        QStringLiteral("the minute palette lacks the blue swatch (the hour colour) and offers red"),
        &s);
  }

  // ---- a wrong answer: two red crosses, boxes corrected in yellow on red, hour numerals ----
  // The focus is in the hour box. "99" is never a right hour nor a right minute.
  type(QStringLiteral("99"));
  check(waitFor([](const Shot &s) { return s.count(ansHour, blue) > 50; }).has_value(),
        QStringLiteral("digits typed into the hour box show in the hour hand's blue"));
  click(ansMinute.center());
  moveTo(restingPlace);  // keep the box's tooltip away from what is read
  type(QStringLiteral("99"));
  check(waitFor([](const Shot &s) { return s.count(ansMinute, red) > 50; }).has_value(),
        QStringLiteral("digits typed into the minute box show in the minute hand's red"));
  pressKey(QStringLiteral("Return"));
  auto marked = waitFor([](const Shot &s) {
    return s.count(mark1Area, red) > 100 && s.count(mark2Area, red, portrait) > 100;
  });
  if (check(marked.has_value(), QStringLiteral("a wrong answer shows two red crosses"))) {
    const Shot &s = *marked;
    check(s.count(mark1Area, blue) + s.count(mark2Area, blue, portrait) == 0,
          QStringLiteral("and no check mark"), &s);
    for (const auto &[name, box] : {std::pair{"hour", ansHour}, std::pair{"minute", ansMinute}}) {
      const QRect inside = box.adjusted(4, 4, -4, -4);
      const int area = inside.width() * inside.height();
      check(s.count(inside, red) > area / 2 && s.count(inside, yellow) > 50,
            QStringLiteral("the %1 box is corrected in yellow on red (%2 red, %3 yellow pixels)")
                .arg(name)
                .arg(s.count(inside, red))
                .arg(s.count(inside, yellow)),
            &s);
    }
    QStringList missing;
    for (const Numeral &n : hourNumerals) {
      if (s.count({n.left, n.top, n.width + 4, 39}, blue) == 0) missing << n.text;
    }
    check(missing.isEmpty(),
          QStringLiteral("the hour numerals show in blue round the face; missing: %1")
              .arg(missing.join(' ')),
          &s);
  }

  // ---- automatic mode off; the next question keeps coming -----------------------------------
  auto reopened = waitFor([](const Shot &s) {
    return s.count(mark1Area, red) + s.count(mark2Area, red, portrait) == 0 &&
           s.count(ansHour, yellow) + s.count(ansMinute, yellow) == 0;
  });
  if (!check(reopened.has_value(),
             QStringLiteral("the next question clears the marks and the corrections")))
    return finish();
  click(cbRandomMode.center());

  // ---- drag the hour hand to (400, 400): 4:30 ----------------------------------------------
  Shot before = grab();
  const std::optional<double> hourAt = before.handAngle(100, blue);
  if (!check(hourAt.has_value(), QStringLiteral("the hour hand is found on the face"), &before))
    return finish();
  const QPoint hourGrip = onClock(handOrigin, *hourAt, 100);
  check(before.is(hourGrip, blue), QStringLiteral("the press point lies on the hour hand"),
        &before);
  const bool hourDragged = drag(hourGrip, *hourAt, 135, 100, {400, 400}, [](const Shot &s) {
    // The hour hand points at the pointer; the minutes follow: 4:30, minute hand straight down.
    return s.is(onClock(handOrigin, 135, 100), blue) && s.is({299, 499}, red);
  });
  check(hourDragged, QStringLiteral("dragging the hour hand to 4:30 turns both hands"));

  // ---- drag the minute hand to (127, 400): 4:40 --------------------------------------------
  before = grab();
  const std::optional<double> minuteAt = before.handAngle(200, red);
  if (!check(minuteAt.has_value(), QStringLiteral("the minute hand is found on the face"), &before))
    return finish();
  const QPoint minuteGrip = onClock(handOrigin, *minuteAt, 200);
  const bool minuteDragged = drag(minuteGrip, *minuteAt, 240, 200, {127, 400}, [](const Shot &s) {
    return s.is(onClock(handOrigin, 240, 200), red);
  });
  check(minuteDragged, QStringLiteral("dragging the minute hand to 40 minutes turns it"));
  // After the release the redraw puts the hour hand two thirds of the way from 4 to 5.
  auto fourForty = waitFor([](const Shot &s) {
    return s.is(onClock(handOrigin, 140, 100), blue) && s.is(onClock(handOrigin, 240, 200), red);
  });
  check(fourForty.has_value(), QStringLiteral("the face shows 4:40"));

  // ---- the right answer: two blue checks -----------------------------------------------------
  click(ansHour.center());
  moveTo(restingPlace);
  type(QStringLiteral("4"));
  click(ansMinute.center());
  moveTo(restingPlace);
  type(QStringLiteral("40"));
  pressKey(QStringLiteral("Return"));
  auto right = waitFor([](const Shot &s) {
    return s.count(mark1Area, blue) > 100 && s.count(mark2Area, blue, portrait) > 100;
  });
  if (check(right.has_value(),
            QStringLiteral("typing the dragged time 4:40 gives two blue checks"))) {
    const Shot &s = *right;
    const QRect hourInside = ansHour.adjusted(4, 4, -4, -4);
    const QRect minuteInside = ansMinute.adjusted(4, 4, -4, -4);
    check(s.count(mark1Area, red) + s.count(mark2Area, red, portrait) == 0 &&
              s.count(hourInside, white) > hourInside.width() * hourInside.height() / 2 &&
              s.count(minuteInside, white) > minuteInside.width() * minuteInside.height() / 2,
          QStringLiteral("and no cross; both boxes keep their white background"), &s);
  }
  auto kept = waitFor([](const Shot &s) {
    return s.count(mark1Area, blue) + s.count(mark2Area, blue, portrait) == 0;
  });
  if (check(kept.has_value(), QStringLiteral("the next question clears the checks"))) {
    check(kept->is(onClock(handOrigin, 140, 100), blue) &&
              kept->is(onClock(handOrigin, 240, 200), red),
          QStringLiteral("with automatic mode off the next question keeps 4:40"), &*kept);
  }

  // ---- an hour swatch hides the matching minute swatch ----------------------------------------
  before = grab();
  check(before.is(minuteSwatch(4).center(), swatch4) &&
            before.is(minuteSwatch(1).center(), windowGreen),
        QStringLiteral("before: the fourth minute swatch shows, the blue one is hidden"), &before);
  click(hourSwatch(4).center());
  moveTo(restingPlace);
  auto swapped = waitFor([](const Shot &s) {
    return s.is(minuteSwatch(4).center(), windowGreen) && s.is(minuteSwatch(1).center(), blue);
  });
  check(swapped.has_value(), QStringLiteral("pressing the fourth hour swatch hides the fourth "
                                            "minute swatch and shows the blue one"));
  auto recoloured = waitFor([](const Shot &s) {
    return s.is(onClock(handOrigin, 140, 100), swatch4) && s.count({250, 250, 100, 100}, blue) == 0;
  });
  check(recoloured.has_value(), QStringLiteral("the hour hand is redrawn in the new colour"));

  return finish();
}
