// 示範時鐘's drag at the full screen's size against the practice face's redraw at 600 px, as the
// cost of one pixel of the face: a drag step of the demonstration clock (a real mouse move to the
// widget, the scene turned, the repaint of what changed into the window's backing store) divided
// by the pixels of its face (the square round the disc, in device pixels), against one redraw of
// the 600 x 600 face picture (face::drawClock) divided by its 360,000 pixels. Target: at most
// 1.3 times. Measured on a 1920 x 1080 screen and on one of the same size at twice the density,
// in the same run; the pixels each step really repainted are counted beside it.
//
// Runs headless on the offscreen platform with two screens of its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clock/ClockState.h"
#include "clock/FacePicture.h"
#include "clock/HandGeometry.h"
#include "demo/DemoClock.h"

namespace {

constexpr double pi = 3.14159265358979323846;

void repeated(benchmark::internal::Benchmark *b) {
  b->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

// ---- the practice face's redraw at 600 px --------------------------------------------------

void BM_FaceRedraw600(benchmark::State &run) {
  static const QImage clean = face::makeCleanFace();
  QImage picture = clean.copy();
  ClockState state;
  state.HrArmColor = colors::clBlue;
  state.MnArmColor = colors::clRed;
  int step = 0;
  for (auto _ : run) {
    state.Hr = (step / 60) % 12;
    state.Mn = step % 60;
    step = (step + 7) % 720;
    face::drawClock(state, clean, picture);
    benchmark::DoNotOptimize(picture.constBits());
    benchmark::ClobberMemory();
  }
  run.counters["face_pixels"] = face::size * face::size;
}
BENCHMARK(BM_FaceRedraw600)->Apply(repeated);

// ---- the demonstration clock -------------------------------------------------------------------

// Counts the device pixels of the clock's repaints.
class RepaintCounter : public QObject {
 public:
  double pixels = 0;
  int repaints = 0;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      const qreal scale = static_cast<QWidget *>(watched)->devicePixelRatioF();
      for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
        pixels += r.width() * scale * r.height() * scale;
      ++repaints;
    }
    return false;
  }
};

void send(QWidget *to, QEvent::Type type, QPointF at) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, to->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(to, &event);
}

// The clock full screen on a screen, at 10:50 as it opens (the readout and the keys shown), with
// a mark at 10:50 when asked: then the sector and the minutes passed change with every step too.
demo::DemoClock *openOn(QScreen *screen, bool marked = false) {
  static QWidget *anchor = new QWidget;
  anchor->setScreen(screen);
  anchor->setGeometry(QRect(screen->geometry().topLeft() + QPoint(10, 10), QSize(100, 100)));
  demo::DemoClock *clock = demo::DemoClock::open(anchor);
  QCoreApplication::processEvents();
  clock->setTime(10 * 60 + 50);
  if (marked) {
    QKeyEvent mark(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier);
    QCoreApplication::sendEvent(clock, &mark);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  return clock;
}

// One drag step: the minute hand follows the pointer round the face, 3 degrees a move, as a quick
// hand moving at 60 moves a second turns it; each move is painted before the next.
void BM_DemoDrag(benchmark::State &run) {
  QScreen *screen = QGuiApplication::screens().value(static_cast<int>(run.range(0)));
  demo::DemoClock *clock = openOn(screen, run.range(1) != 0);
  const demo::DemoFace &face = clock->face();
  const double radius = hands::minuteLength * face.unit() * 0.8;
  std::vector<QPointF> round;
  for (int i = 0; i < 120; ++i) {
    const double radians = (300 + 3 * i) * pi / 180;
    round.push_back(face.centre() + radius * QPointF(std::sin(radians), -std::cos(radians)));
  }
  send(clock, QEvent::MouseButtonPress, round[0]);
  if (clock->held() != geared::Hand::Minute) run.SkipWithError("the press took no minute hand");
  RepaintCounter counter;
  clock->installEventFilter(&counter);
  size_t i = 0;
  for (auto _ : run) {
    i = (i + 1) % round.size();
    send(clock, QEvent::MouseMove, round[i]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }
  clock->removeEventFilter(&counter);
  send(clock, QEvent::MouseButtonRelease, round[i]);
  if (counter.repaints < run.iterations()) run.SkipWithError("a move was not repainted");
  const double side = 2 * face.radius() * face.devicePixelRatio();
  run.counters["face_pixels"] = side * side;
  run.counters["repainted_pixels"] = counter.pixels / std::max<double>(1, counter.repaints);
  clock->close();
  delete clock;
}
BENCHMARK(BM_DemoDrag)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"screen", "mark"})
    ->Apply(repeated);

// A whole repaint of the screen (as a key that shows the minute numbers asks for), for scale.
void BM_DemoWholeRepaint(benchmark::State &run) {
  QScreen *screen = QGuiApplication::screens().value(static_cast<int>(run.range(0)));
  demo::DemoClock *clock = openOn(screen);
  for (auto _ : run) {
    clock->update();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }
  const QSize size = clock->size() * clock->devicePixelRatioF();
  run.counters["screen_pixels"] = double(size.width()) * size.height();
  delete clock;
}
BENCHMARK(BM_DemoWholeRepaint)->Arg(0)->Arg(1)->ArgNames({"screen"})->Apply(repeated);

// Prints as usual and keeps each run's median processor time and counters.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  struct Kept {
    double cpu = 0, wall = 0;
    std::map<std::string, double> counters;
  };
  std::map<std::string, Kept> kept;

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!single && !median) continue;
      const std::string &args = run.run_name.args;
      Kept &k = kept[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
      k.cpu = run.GetAdjustedCPUTime();
      k.wall = run.GetAdjustedRealTime();
      for (const auto &[name, counter] : run.counters) k.counters[name] = counter.value;
    }
  }
};

// Two screens of 1920 x 1080 in the widgets' units: one at one device pixel to a unit, one at two.
QString writeScreens(const QTemporaryDir &dir) {
  const QString path = dir.filePath(QStringLiteral("screens.json"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QString();
  file.write(R"({"screens": [
    {"name": "one", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpr": 1},
    {"name": "two", "x": 1920, "y": 0, "width": 1920, "height": 1080, "dpr": 2}]})");
  return path;
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QTemporaryDir dir;
  const QString screens = writeScreens(dir);
  if (screens.isEmpty()) {
    std::fprintf(stderr, "cannot write the screens' file in %s\n", qPrintable(dir.path()));
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toLocal8Bit());
  QApplication app(argc, argv);
  if (QGuiApplication::screens().size() != 2) {
    std::fprintf(stderr, "the offscreen platform made %lld screens, not 2\n",
                 static_cast<long long>(QGuiApplication::screens().size()));
    return 1;
  }

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto face = reporter.kept.find("BM_FaceRedraw600");
  if (face == reporter.kept.end()) {
    std::printf("ratio: needs BM_FaceRedraw600 in the run\n");
    return 0;
  }
  // Judged on processor time, which a shared machine disturbs less than wall time.
  const double facePerPixel = face->second.cpu / face->second.counters["face_pixels"];
  std::printf("the face's redraw at 600 px: %.4f ns a pixel\n", facePerPixel * 1e3);
  for (const char *mark : {"0", "1"}) {
    for (const char *screen : {"0", "1"}) {
      const auto drag =
          reporter.kept.find(std::string("BM_DemoDrag/screen:") + screen + "/mark:" + mark);
      if (drag == reporter.kept.end()) continue;
      const double perPixel = drag->second.cpu / drag->second.counters["face_pixels"];
      const double ratio = perPixel / facePerPixel;
      std::printf(
          "demonstration drag%s, 1920 x 1080 at %sx: %.4f ns a face pixel (%.0f face pixels, "
          "%.0f repainted a step), %.3f x the face's redraw (target <= 1.30): %s\n",
          mark[0] == '1' ? " with a mark" : "", screen[0] == '0' ? "1" : "2", perPixel * 1e3,
          drag->second.counters["face_pixels"], drag->second.counters["repainted_pixels"], ratio,
          ratio <= 1.30 ? "met" : "NOT MET");
    }
  }
  return 0;
}
