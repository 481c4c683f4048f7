#pragma once
// What the end-to-end drivers share: the window's layout in client coordinates, reading the
// screen, the results, and xdotool for the pointer and the keyboard. Meant to run under Xvfb with
// no window manager, so the window has no frame and its client origin is the window's position.
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace e2e {

// ---- the window's layout (client coordinates) ----------------------------------------

constexpr int clientWidth = 1018;
constexpr int clientHeight = 596;
inline const QPoint handOrigin{299, 299};     // every hand is drawn from here
inline const QPoint pointerCentre{300, 300};  // the drag geometry measures from here
inline const QRect ansHour{635, 349, 89, 85};
inline const QRect ansMinute{827, 349, 105, 85};
inline const QRect cbRandomMode{793, 8, 217, 57};
// The marks show one glyph at the top-left of their labels; txtResult2 lies over the right part
// of txtResult1, the portrait over the lower right of txtResult2.
inline const QRect mark1Area{682, 470, 868 - 682, clientHeight - 470};
inline const QRect mark2Area{868, 470, clientWidth - 868, clientHeight - 470};
inline const QRect portrait{962, 534, 60, 65};
inline QRect hourSwatch(int i) {
  return {623 + 47 * (i - 1), 136, 41, 41};
}
inline QRect minuteSwatch(int i) {
  return {623 + 47 * (i - 1), 227, 41, 41};
}
// Hour numeral labels: left, top and the width of one or two digits, height 39. The labels size
// themselves to the stand-in font, so allow a few pixels more on the right.
struct Numeral {
  const char *text;
  int left, top, width;
};
inline const Numeral hourNumerals[] = {
    {"12", 283, 64, 34}, {"1", 395, 88, 17},  {"2", 475, 168, 17}, {"3", 507, 280, 17},
    {"4", 475, 395, 17}, {"5", 395, 470, 17}, {"6", 291, 495, 17}, {"7", 179, 470, 17},
    {"8", 99, 384, 17},  {"9", 67, 280, 17},  {"10", 99, 168, 34}, {"11", 179, 88, 34}};
// A quiet place on the window: no control, no tooltip.
inline const QPoint restingPlace{610, 580};

inline const QRgb blue = qRgb(0, 0, 255);
inline const QRgb red = qRgb(255, 0, 0);
inline const QRgb yellow = qRgb(255, 255, 0);
inline const QRgb white = qRgb(255, 255, 255);
inline const QRgb windowGreen = qRgb(128, 255, 128);
inline const QRgb swatch4 = qRgb(64, 128, 128);

constexpr double pi = 3.14159265358979323846;

// A point at a clock angle (degrees clockwise from 12) and radius from a centre.
inline QPoint onClock(QPoint centre, double clockDegrees, double radius) {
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

inline QPoint windowOrigin;

inline Shot grab() {
  QScreen *screen = QGuiApplication::primaryScreen();
  return {screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32), windowOrigin};
}

// ---- results -----------------------------------------------------------------------------

inline int passed = 0;
inline int failed = 0;
inline int failureShots = 0;

inline void saveFailure(const Shot &shot) {
  const QString name = QStringLiteral("e2e_failure_%1.png").arg(++failureShots);
  shot.image.save(name);
  std::printf("        screen saved as %s\n", qPrintable(name));
}

inline bool check(bool ok, const QString &what, const Shot *shot = nullptr) {
  std::printf("%s %s\n", ok ? "PASS:" : "FAIL:", qPrintable(what));
  std::fflush(stdout);
  (ok ? passed : failed)++;
  if (!ok && shot) saveFailure(*shot);
  return ok;
}

inline QProcess *program = nullptr;

// Polls the screen until the condition holds. The deadline only keeps a broken run from
// hanging; nothing is concluded from how long the wait took.
constexpr int patienceMs = 30000;
inline std::optional<Shot> waitFor(const std::function<bool(const Shot &)> &condition) {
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
inline QString xdotool(const QStringList &arguments) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), arguments);
  const bool finished = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit;
  if (!finished || (p.exitCode() != 0 && arguments.value(0) != QStringLiteral("search"))) {
    std::printf("xdotool %s failed: %s\n", qPrintable(arguments.join(' ')),
                p.readAllStandardError().constData());
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

inline void moveTo(QPoint client) {
  const QPoint s = windowOrigin + client;
  xdotool({"mousemove", "--sync", QString::number(s.x()), QString::number(s.y())});
}
inline void click(QPoint client) {
  moveTo(client);
  xdotool({"click", "1"});
}
inline void type(const QString &text) {
  xdotool({"type", "--delay", "60", text});
}
inline void pressKey(const QString &key) {
  xdotool({"key", key});
}

// Presses on a hand, moves the pointer in small steps round the face to the target and waits
// until the face shows what `arrived` expects, then releases. The drag timer ticks every 38 ms,
// so the steps come slowly enough for the program to follow.
inline bool drag(QPoint from, double fromAngle, double toAngle, double radius, QPoint target,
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

// ---- the program ---------------------------------------------------------------------------

// A driver's start: its own Qt application on the real X display, whatever the test suite sets,
// and the program's path from its command line (empty, after printing the usage, without one).
struct OnRealDisplay {
  OnRealDisplay() { qputenv("QT_QPA_PLATFORM", "xcb"); }
};
class DriverApp : OnRealDisplay {
 public:
  DriverApp(int &argc, char **argv)
      : app_(argc, argv), path_(argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString()) {
    if (path_.isEmpty()) std::fprintf(stderr, "usage: %s PATH/TO/P2_Vantor\n", argv[0]);
  }
  const QString &programPath() const { return path_; }

 private:
  QGuiApplication app_;
  QString path_;
};

// The window's position and size on the screen, as X reports them.
inline QRect windowGeometry(const QString &window) {
  QMap<QString, int> g;
  for (const QString &line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
    g[line.section('=', 0, 0)] = line.section('=', 1).toInt();
  }
  return {g["X"], g["Y"], g["WIDTH"], g["HEIGHT"]};
}

// Starts the program on the real X display (with extra environment settings, if any) and waits
// for its window, whose client origin becomes windowOrigin. Returns the window's id, or an empty
// text when it did not appear.
inline QString startProgram(QProcess &vantor, const QString &path,
                            const QProcessEnvironment &extra = {}) {
  program = &vantor;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  for (const QString &key : extra.keys()) environment.insert(key, extra.value(key));
  vantor.setProcessEnvironment(environment);
  vantor.setProcessChannelMode(QProcess::ForwardedChannels);
  vantor.start(path, {});
  if (!check(vantor.waitForStarted(), QStringLiteral("the program starts"))) return {};
  QString window;
  for (QDeadlineTimer deadline(patienceMs); window.isEmpty() && !deadline.hasExpired();) {
    window = xdotool({"search", "--onlyvisible", "--pid", QString::number(vantor.processId())})
                 .section('\n', 0, 0);
    if (window.isEmpty()) QThread::msleep(50);
  }
  if (check(!window.isEmpty(), QStringLiteral("the window appears"))) {
    windowOrigin = windowGeometry(window).topLeft();
  }
  return window;
}

// Ends the run: the program must still be running; prints the totals and gives the exit code.
inline int finish(QProcess &vantor) {
  check(vantor.state() == QProcess::Running,
        QStringLiteral("the program is still running at the end"));
  vantor.terminate();
  if (!vantor.waitForFinished(10000)) vantor.kill();
  vantor.waitForFinished();
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace e2e
