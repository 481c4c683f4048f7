#pragma once
// What the end-to-end drivers share: the window's layout in client coordinates, reading the
// screen (and the time the hands show), xdotool for the pointer and the keyboard, and a Session
// that starts the program, waits for what the screen shows and keeps the results. Meant to run
// under Xvfb with no window manager, so the window has no frame and its client origin is the
// window's position.
//
// A driver never concludes anything from time passing: it waits for the screen to show a state
// (waitFor), or to show it and hold still (waitForSteady), with a deadline that only keeps a
// broken run from hanging.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace e2e {

// ---- the window's layout (client coordinates) ----------------------------------------

// The controls of the form file (src/window/ufVantor.ui, whose path VANTOR_FORM_UI names), by
// object name: their rectangles in client coordinates and their texts, as the window lays them
// out. The window's own geometry gives the client area's size.
struct FormControl {
  QRect geometry;
  QString text;
};

// The value of the property the reader stands on: a <rect> or a <string>. The reader ends on the
// property's end.
inline void readProperty(QXmlStreamReader &xml, FormControl &control, QStringView property) {
  while (xml.readNextStartElement()) {
    if (property == u"geometry" && xml.name() == u"rect") {
      QMap<QString, int> r;
      while (xml.readNextStartElement()) r[xml.name().toString()] = xml.readElementText().toInt();
      control.geometry = {r["x"], r["y"], r["width"], r["height"]};
    } else if (property == u"text" && xml.name() == u"string") {
      control.text = xml.readElementText();
    } else {
      xml.skipCurrentElement();
    }
  }
}

inline QMap<QString, FormControl> readForm(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the form file %s", qPrintable(path));
  QMap<QString, FormControl> controls;
  QStringList open;  // the <widget> elements the reader is in, outermost first
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && xml.name() == u"widget") open.removeLast();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"widget") {
      open << xml.attributes().value(QLatin1String("name")).toString();
    } else if (xml.name() == u"property" && !open.isEmpty()) {
      FormControl &control = controls[open.last()];
      readProperty(xml, control, xml.attributes().value(QLatin1String("name")).toString());
      // A control inside another lies in its parent's coordinates; the window's own are the
      // client area's.
      if (open.size() > 2)
        control.geometry.translate(controls[open[open.size() - 2]].geometry.topLeft());
    }
  }
  if (xml.hasError()) {
    qFatal("the form file %s does not read: %s", qPrintable(path), qPrintable(xml.errorString()));
  }
  return controls;
}

inline const FormControl &formControl(const char *objectName) {
  static const QMap<QString, FormControl> controls = readForm(QStringLiteral(VANTOR_FORM_UI));
  const auto found = controls.constFind(QLatin1String(objectName));
  if (found == controls.constEnd()) qFatal("no control %s in the form file", objectName);
  return *found;
}
inline QRect formGeometry(const char *objectName) {
  return formControl(objectName).geometry;
}

inline const int clientWidth = formGeometry("TForm71").width();
inline const int clientHeight = formGeometry("TForm71").height();
// The face; the drag geometry measures from its middle, and every hand is drawn from the pixel
// up and left of that.
inline const QRect clockFace = formGeometry("img");
inline const QPoint pointerCentre =
    clockFace.topLeft() + QPoint(clockFace.width() / 2, clockFace.height() / 2);
inline const QPoint handOrigin = pointerCentre - QPoint(1, 1);
inline const QRect ansHour = formGeometry("ansHour");
inline const QRect ansMinute = formGeometry("ansMinute");
inline const QRect cbRandomMode = formGeometry("cbRandomMode");
// The marks show one glyph at the top-left of their labels; txtResult2 lies over the right part
// of txtResult1, the portrait over the lower right of txtResult2. Each reaches down to the
// client area's bottom, txtResult2 to its right edge.
inline const QRect mark1Area = [] {
  const QRect label = formGeometry("txtResult1");
  return QRect(label.topLeft(), QPoint(formGeometry("txtResult2").left() - 1, clientHeight - 1));
}();
inline const QRect mark2Area = [] {
  const QRect label = formGeometry("txtResult2");
  return QRect(label.topLeft(), QPoint(clientWidth - 1, clientHeight - 1));
}();
// The portrait: its picture (60 x 65) at the top left of its label.
inline const QRect portrait{formGeometry("Image1").topLeft(), QSize(60, 65)};
// The swatches of the two palettes, 1 to 7.
inline QRect hourSwatch(int i) {
  return formGeometry(qPrintable(QStringLiteral("HrColor%1").arg(i)));
}
inline QRect minuteSwatch(int i) {
  return formGeometry(qPrintable(QStringLiteral("MnColor%1").arg(i)));
}
// The hour numerals' labels, 12 and 1 to 11. The labels size themselves to the stand-in font,
// so allow a few pixels more on the right.
struct Numeral {
  QString text;
  QRect label;
};
inline const QList<Numeral> hourNumerals = [] {
  QList<Numeral> numerals;
  for (const char *name : {"hr12", "Label10", "Label11", "Label12", "Label13", "Label14", "Label15",
                           "Label16", "Label17", "Label18", "Label19", "Label20"}) {
    numerals.append({formControl(name).text, formGeometry(name)});
  }
  return numerals;
}();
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
  // The pixels of an area (client coordinates), for comparing two shots.
  QImage part(const QRect &area) const { return image.copy(area.translated(origin)); }
  // Clock angles (whole and half degrees) at which the circle of this radius round the hand
  // origin crosses a pixel of the colour; the circular mean of them, if any.
  std::optional<double> handAngle(double radius, QRgb colour) const;
};

// The circular mean of the clock angles (every half degree) whose point on a circle, given by
// `circle`, shows the colour: where a hand crosses that circle.
inline std::optional<double> handAngleOn(const Shot &shot,
                                         const std::function<QPoint(double)> &circle, QRgb colour) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int i = 0; i < 720; ++i) {
    const double angle = i * 0.5;
    if (shot.is(circle(angle), colour)) {
      sx += std::sin(angle * pi / 180.0);
      sy += std::cos(angle * pi / 180.0);
      ++n;
    }
  }
  if (n == 0) return std::nullopt;
  const double mean = std::atan2(sx, sy) * 180.0 / pi;
  return mean < 0 ? mean + 360.0 : mean;
}

inline std::optional<double> Shot::handAngle(double radius, QRgb colour) const {
  return handAngleOn(
      *this, [radius](double angle) { return onClock(handOrigin, angle, radius); }, colour);
}

// ---- the time on the face -----------------------------------------------------------------

// A time as the hands show it: hour 1..12, minute 0..59.
struct ShownTime {
  int hour = 0, minute = 0;
  bool operator==(const ShownTime &other) const {
    return hour == other.hour && minute == other.minute;
  }
  bool operator!=(const ShownTime &other) const { return !(*this == other); }
  QString text() const { return QStringLiteral("%1:%2").arg(hour).arg(minute); }
};

// The time the hands show, read as a pupil reads it: the minute hand (where it crosses the
// circle of `minuteRadius`) at 6 degrees a minute, the hour hand at 30 degrees an hour plus half
// a degree a minute. Both hands must be of one time: the hour hand stands where the minute says
// it must, so hands of two times (a face caught half redrawn) are no reading.
inline std::optional<ShownTime> readTime(const Shot &s, double minuteRadius = 200) {
  const std::optional<double> minuteAngle = s.handAngle(minuteRadius, red);
  const std::optional<double> hourAngle = s.handAngle(100, blue);
  if (!minuteAngle || !hourAngle) return std::nullopt;
  const int minute = static_cast<int>(std::lround(*minuteAngle / 6.0)) % 60;
  const double hourSteps = (*hourAngle - minute * 0.5) / 30.0;
  if (std::abs(hourSteps - std::lround(hourSteps)) > 0.15) return std::nullopt;
  int hour = static_cast<int>(std::lround(hourSteps)) % 12;
  if (hour <= 0) hour += 12;
  return ShownTime{hour, minute};
}

inline QPoint windowOrigin;

inline Shot grab() {
  QScreen *screen = QGuiApplication::primaryScreen();
  return {screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32), windowOrigin};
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

// Presses at `from` and moves the pointer in small steps round the face, the shorter way from
// one clock angle to the other along `path` (the pointer's place at each angle), then to
// `target`; the button stays down. The drag timer ticks every 38 ms, so the steps come slowly
// enough for the program to follow.
inline void pressAndTurn(QPoint from, double fromAngle, double toAngle,
                         const std::function<QPoint(double)> &path, QPoint target) {
  moveTo(from);
  xdotool({"mousedown", "1"});
  const double turn = std::fmod(toAngle - fromAngle + 540.0, 360.0) - 180.0;
  const int steps = std::max(4, static_cast<int>(std::abs(turn) / 3.0));
  for (int i = 1; i <= steps; ++i) {
    moveTo(path(fromAngle + turn * i / steps));
    QThread::msleep(15);
  }
  moveTo(target);
}

// ---- the driver ----------------------------------------------------------------------------

// A driver's start: its own Qt application on the real X display, whatever the test suite sets,
// reading the screen in device pixels (a QT_SCALE_FACTOR of the test is the program's, see
// scale()), and the program's path from its command line (empty, after printing the usage,
// without one).
struct OnRealDisplay {
  OnRealDisplay() : scaleFactor(qgetenv("QT_SCALE_FACTOR")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_SCALE_FACTOR");
  }
  QByteArray scaleFactor;
};
class DriverApp : OnRealDisplay {
 public:
  DriverApp(int &argc, char **argv)
      : app_(argc, argv),
        path_(argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString()),
        scale_(scaleFactor.isEmpty() ? 1.0 : scaleFactor.toDouble()) {
    if (scale_ <= 0) path_.clear();
    if (path_.isEmpty()) {
      std::fprintf(stderr, "usage: [QT_SCALE_FACTOR=n] %s PATH/TO/P2_Vantor\n", argv[0]);
    }
  }
  const QString &programPath() const { return path_; }
  // The scale the test asks the program to run at (QT_SCALE_FACTOR), 1 when it names none.
  double scale() const { return scale_; }

 private:
  QGuiApplication app_;
  QString path_;
  double scale_;
};

// The window's position and size on the screen, as X reports them.
inline QRect windowGeometry(const QString &window) {
  QMap<QString, int> g;
  for (const QString &line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
    g[line.section('=', 0, 0)] = line.section('=', 1).toInt();
  }
  return {g["X"], g["Y"], g["WIDTH"], g["HEIGHT"]};
}

// The deadline of every wait: it only keeps a broken run from hanging; nothing is concluded from
// how long a wait took.
constexpr int patienceMs = 30000;
// The pause between the two shots of waitForSteady.
constexpr int settleMs = 100;

// One run of a driver against the program: starts it, waits for what the screen shows, counts
// the checks (one PASS: or FAIL: line each) and leaves the screen of every failure behind as
// NAME_failure_N.png, NAME being the test's name (VANTOR_E2E_NAME) or the driver's.
class Session {
 public:
  Session()
      : name_(qEnvironmentVariableIsEmpty("VANTOR_E2E_NAME")
                  ? QCoreApplication::applicationName()
                  : qEnvironmentVariable("VANTOR_E2E_NAME")) {}
  Session(const Session &) = delete;
  Session &operator=(const Session &) = delete;
  ~Session() { stopProgram(); }

  QProcess &program() { return program_; }

  bool check(bool ok, const QString &what, const Shot *shot = nullptr) {
    std::printf("%s %s\n", ok ? "PASS:" : "FAIL:", qPrintable(what));
    std::fflush(stdout);
    (ok ? passed_ : failed_)++;
    if (!ok && shot) saveFailure(*shot);
    return ok;
  }

  // Saves a picture next to the failures, under the test's name; returns the file's name.
  QString save(const QImage &image, const QString &what) {
    const QString file = QStringLiteral("%1_%2.png").arg(name_, what);
    image.save(file);
    std::printf("        %s saved as %s\n", qPrintable(what), qPrintable(file));
    return file;
  }

  // Starts the program on the real X display (with extra environment settings and arguments, if
  // any) and waits
  // for its window, whose client origin becomes windowOrigin. Returns the window's id, or an
  // empty text when it did not appear.
  QString startProgram(const QString &path, const QProcessEnvironment &extra = {},
                       const QStringList &arguments = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const QString &key : extra.keys()) environment.insert(key, extra.value(key));
    program_.setProcessEnvironment(environment);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(path, arguments);
    if (!check(program_.waitForStarted(), QStringLiteral("the program starts"))) return {};
    QString window;
    for (QDeadlineTimer deadline(patienceMs); window.isEmpty() && !deadline.hasExpired();) {
      window = xdotool({"search", "--onlyvisible", "--pid", QString::number(program_.processId())})
                   .section('\n', 0, 0);
      if (window.isEmpty()) QThread::msleep(50);
    }
    if (check(!window.isEmpty(), QStringLiteral("the window appears"))) {
      windowOrigin = windowGeometry(window).topLeft();
    }
    return window;
  }

  // Polls the screen until the condition holds and returns that shot; on the deadline, or when
  // the program has gone, saves the last shot and returns nothing.
  std::optional<Shot> waitFor(const std::function<bool(const Shot &)> &condition) {
    QDeadlineTimer deadline(patienceMs);
    for (;;) {
      Shot shot = grab();
      if (condition(shot)) return shot;
      if (gaveUp(deadline, shot)) return std::nullopt;
      QThread::msleep(20);
    }
  }

  // Waits until the area (client coordinates) is the same on two shots taken `settleMs` apart
  // and the condition, if any, holds on the later one, which it returns. The pause between the
  // shots is longer than the program's timers that follow an event (the 10 ms redraw, the 38 ms
  // drag tick), so a redraw still pending shows as a difference. Give it a condition that shows
  // the program has reacted to what the driver did; a still area alone may be a slow program.
  std::optional<Shot> waitForSteady(const QRect &area,
                                    const std::function<bool(const Shot &)> &condition = {}) {
    QDeadlineTimer deadline(patienceMs);
    Shot earlier = grab();
    QElapsedTimer since;
    since.start();
    for (;;) {
      QThread::msleep(std::max<qint64>(1, settleMs - since.elapsed()));
      Shot later = grab();
      since.restart();
      if (later.part(area) == earlier.part(area) && (!condition || condition(later))) return later;
      if (gaveUp(deadline, later)) return std::nullopt;
      earlier = std::move(later);
    }
  }

  // Presses on a hand and turns it round the face (pressAndTurn, at this radius round the
  // pointer's centre) to the target, waits until the face shows what `arrived` expects, then
  // releases. Returns whether it arrived.
  bool drag(QPoint from, double fromAngle, double toAngle, double radius, QPoint target,
            const std::function<bool(const Shot &)> &arrived) {
    pressAndTurn(
        from, fromAngle, toAngle,
        [radius](double angle) { return onClock(pointerCentre, angle, radius); }, target);
    const bool ok = waitFor(arrived).has_value();
    xdotool({"mouseup", "1"});
    return ok;
  }

  // Ends the run: the program must still be running; prints the totals and gives the exit code.
  int finish() {
    check(program_.state() == QProcess::Running,
          QStringLiteral("the program is still running at the end"));
    stopProgram();
    return report();
  }
  // Prints the totals and gives the exit code, for a run that ended the program itself.
  int report() const {
    std::printf("%d passed, %d failed\n", passed_, failed_);
    return failed_ == 0 ? 0 : 1;
  }

 private:
  void saveFailure(const Shot &shot) {
    save(shot.image, QStringLiteral("failure_%1").arg(++failureShots_));
  }
  bool gaveUp(const QDeadlineTimer &deadline, const Shot &last) {
    if (!deadline.hasExpired() && program_.state() == QProcess::Running) return false;
    saveFailure(last);
    return true;
  }
  void stopProgram() {
    if (program_.state() == QProcess::NotRunning) return;
    program_.terminate();
    if (!program_.waitForFinished(10000)) program_.kill();
    program_.waitForFinished();
  }
  QString name_;
  QProcess program_;
  int passed_ = 0;
  int failed_ = 0;
  int failureShots_ = 0;
};

}  // namespace e2e
