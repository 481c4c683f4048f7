// 示範時鐘 through the real windows, headless, with real mouse, touch and key events: opened with
// Ctrl+D from the practice window and with its button from the teacher's view, full screen and
// modal; the hands dragged by mouse and by finger with the hour hand geared; the keys; Esc back
// to the window it came from, whose next question waited meanwhile. What the screen shows is
// read back from the window's own pixels: after every change it equals the clock drawn afresh.
//
// CTest runs it on a 1920 x 1080 screen and again at 150 % and 200 % (QT_SCALE_FACTOR on a screen
// of as many more pixels); VANTOR_DEMO_SCREEN names the size and scale the run expects.
#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QHelpEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <memory>

#include "FormFixture.h"
#include "clock/GearedTime.h"
#include "clock/HandGeometry.h"
#include "demo/DemoClock.h"
#include "demo/DemoKeys.h"
#include "progress/ViewRecords.h"
#include "teacher/TeacherView.h"

using demo::DemoClock;
using demo::DemoFace;
using geared::Hand;

namespace {

constexpr double pi = 3.14159265358979323846;

double at(int hour24, int minute) {
  return hour24 * 60 + minute;
}

// What the screen shows of a window: the pixels of its backing store as last painted, not a new
// drawing.
QImage shown(QWidget *window) {
  QCoreApplication::processEvents();
  QPaintDevice *device = window->backingStore()->paintDevice();
  if (!device || device->devType() != QInternal::Image) return QImage();
  return static_cast<QImage *>(device)->copy();
}

// The window drawn afresh, whole, into a picture like its backing store's (the blending of
// smoothed edges differs by a level between pixel formats).
QImage drawnAfresh(QWidget *window, const QImage &like) {
  QImage fresh(like.size(), like.format());
  fresh.setDevicePixelRatio(like.devicePixelRatio());
  window->render(&fresh);
  return fresh;
}

// Where the screen's pixels differ from the clock drawn afresh: empty when nowhere. Qt may draw
// the same text a level or two lighter or darker from one paint to the next (its glyphs are
// cached as they are first met); what a stale picture leaves (a hand, the sector's shade) differs
// by far more.
QString differences(const QImage &screen, QWidget *window) {
  constexpr int textNoise = 32;
  const QImage fresh = drawnAfresh(window, screen);
  if (fresh.size() != screen.size()) return QStringLiteral("the sizes differ");
  QRect where;
  int count = 0, most = 0;
  for (int y = 0; y < screen.height(); ++y) {
    const auto *a = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
    const auto *b = reinterpret_cast<const QRgb *>(fresh.constScanLine(y));
    for (int x = 0; x < screen.width(); ++x) {
      if (a[x] == b[x]) continue;
      const int by =
          std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
      most = std::max(most, by);
      if (by <= textNoise) continue;
      where |= QRect(x, y, 1, 1);
      ++count;
    }
  }
  if (count == 0) return QString();
  return QStringLiteral("%1 pixels differ by up to %2 within %3,%4 %5x%6 (device pixels)")
      .arg(count)
      .arg(most)
      .arg(where.x())
      .arg(where.y())
      .arg(where.width())
      .arg(where.height());
}
#define QCOMPARE_DRAWN_AFRESH(screen, window) QCOMPARE(differences((screen), (window)), QString())

// The pixel under a point given in the widget's units.
QColor colourAt(const QImage &image, QPointF point) {
  const qreal scale = image.devicePixelRatio();
  return image.pixelColor(QPoint(static_cast<int>(std::floor(point.x() * scale)),
                                 static_cast<int>(std::floor(point.y() * scale))));
}

// How many pixels within a rectangle (in the widget's units) have exactly the colour.
int pixelsOf(const QImage &image, const QRectF &rect, const QColor &colour) {
  const qreal scale = image.devicePixelRatio();
  const QRect pixels = QRectF(rect.topLeft() * scale, rect.size() * scale).toAlignedRect();
  int count = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      if (image.valid(x, y) && image.pixelColor(x, y) == colour) ++count;
    }
  }
  return count;
}

QRectF around(QPointF centre, double half) {
  return QRectF(centre - QPointF(half, half), QSizeF(2 * half, 2 * half));
}

const QColor hourBlue(0, 0, 255), minuteRed(255, 0, 0), navy(0, 0, 128), white(Qt::white);

// Points at `radius` from the centre towards a minute of the minute hand's round.
QPointF towardMinute(const DemoClock &clock, double minute, double radius) {
  const double radians = minute * 6 * pi / 180;
  return clock.face().centre() + QPointF(radius * std::sin(radians), -radius * std::cos(radians));
}

// A point moved sideways off a hand's line (at a clock angle) by a distance.
QPointF beside(QPointF point, double clockAngle, double distance) {
  const double radians = clockAngle * pi / 180;
  return point + distance * QPointF(std::cos(radians), std::sin(radians));
}

// Points on the hour hand's circle at a time.
QPointF towardHourOf(const DemoClock &clock, double minutes, double radius) {
  return towardMinute(clock, geared::hourAngle(minutes) / 6, radius);
}

}  // namespace

class DemoClockTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();

  void opensFullScreenOverThePracticeWindow_data();
  void opensFullScreenOverThePracticeWindow();
  void minuteHandDraggedByMouse();
  void hourHandDraggedByMouse();
  void pressOffTheHandsTakesNothing();
  void touchDrag_data();
  void touchDrag();
  void handKeys_data();
  void handKeys();
  void readoutKeys();
  void numberKeys();
  void markAndTimePassed();
  void helpKey();
  void escReturnsAndTheNextQuestionWaited_data();
  void escReturnsAndTheNextQuestionWaited();
  void openedFromTheTeachersView();

 private:
  // The practice window, active after its first question, and the clock opened over it with
  // Ctrl+D and shown at a time.
  DemoClock *openOver(TForm71 &form, double minutes);
  void drag(DemoClock *clock, QPointF from, const QList<QPointF> &path);

  std::unique_ptr<QPointingDevice> touchScreen_;
};

void DemoClockTest::initTestCase() {
  touchScreen_.reset(QTest::createTouchDevice());
}

void DemoClockTest::cleanup() {
  if (DemoClock *clock = DemoClock::current()) delete clock;
}

DemoClock *DemoClockTest::openOver(TForm71 &form, double minutes) {
  if (!fixture::openWindow(form)) {
    qWarning("the practice window did not open");
    return nullptr;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
  DemoClock *clock = DemoClock::current();
  if (!clock || !QTest::qWaitForWindowExposed(clock) || !QTest::qWaitForWindowActive(clock)) {
    qWarning("Ctrl+D opened no active clock");
    return nullptr;
  }
  clock->setTime(static_cast<int>(minutes));
  shown(clock);
  return clock;
}

// A mouse drag: press, the moves, release, with real mouse events.
void DemoClockTest::drag(DemoClock *clock, QPointF from, const QList<QPointF> &path) {
  QTest::mousePress(clock, Qt::LeftButton, Qt::NoModifier, from.toPoint());
  for (const QPointF &p : path) QTest::mouseMove(clock, p.toPoint());
  QTest::mouseRelease(clock, Qt::LeftButton, Qt::NoModifier, path.last().toPoint());
}

// Ctrl+D reaches the clock wherever the focus is in the window (an answer box, the face).
void DemoClockTest::opensFullScreenOverThePracticeWindow_data() {
  QTest::addColumn<QString>("focus");
  QTest::newRow("from the hour box") << "ansHour";
  QTest::newRow("from the face") << "img";
}

void DemoClockTest::opensFullScreenOverThePracticeWindow() {
  QFETCH(QString, focus);
  TForm71 form;
  QVERIFY(fixture::openWindow(form));
  fixture::control<QWidget>(form, focus)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
  DemoClock *clock = DemoClock::current();
  QVERIFY(clock);
  QVERIFY(QTest::qWaitForWindowExposed(clock));
  QVERIFY(QTest::qWaitForWindowActive(clock));
  QCOMPARE(clock->parentWidget(), &form);
  QVERIFY(clock->isFullScreen());
  QCOMPARE(clock->screen(), form.screen());
  QCOMPARE(clock->geometry(), form.screen()->geometry());
  QCOMPARE(QApplication::activeModalWidget(), clock);
  QCOMPARE(clock->windowModality(), Qt::WindowModal);
  const QByteArray expected = qgetenv("VANTOR_DEMO_SCREEN");  // e.g. 1920x1080@2
  if (!expected.isEmpty()) {
    const QString seen = QStringLiteral("%1x%2@%3")
                             .arg(clock->width())
                             .arg(clock->height())
                             .arg(clock->devicePixelRatioF());
    QCOMPARE(seen, QString::fromLatin1(expected));
  }

  // The face fills the screen's height; round it, the practice window's green.
  const QImage screen = shown(clock);
  QCOMPARE(screen.size(), clock->size() * clock->devicePixelRatioF());
  QCOMPARE(clock->face().radius(), std::min(clock->width(), clock->height()) * 0.485);
  QCOMPARE(colourAt(screen, QPointF(2, 2)), QColor(0x80, 0xFF, 0x80));
  QCOMPARE_DRAWN_AFRESH(screen, clock);

  // A second Ctrl+D brings the same clock forward rather than another.
  QCOMPARE(DemoClock::open(&form), clock);

  // What a screen reader hears: the name, the time shown and the keys; the tooltip lists the
  // keys too.
  clock->setTime(static_cast<int>(at(14, 5)));
  QCOMPARE(QAccessible::queryAccessibleInterface(clock)->text(QAccessible::Name),
           QStringLiteral("示範時鐘"));
  const QString description =
      QAccessible::queryAccessibleInterface(clock)->text(QAccessible::Description);
  QVERIFY2(description.startsWith(QStringLiteral("時鐘現在是 下午 2:05。")),
           qPrintable(description));
  for (const demo::KeyHelp &key : demo::keyHelp()) {
    QVERIFY2(description.contains(key.keys + QStringLiteral("：") + key.does),
             qPrintable(key.keys));
    QVERIFY2(clock->toolTip().contains(key.keys + QStringLiteral("：") + key.does),
             qPrintable(key.keys));
  }
  // The tooltip shows off the face, never over it while a time is being shown.
  const auto askForHelp = [clock](QPoint at) {
    QHelpEvent event(QEvent::ToolTip, at, clock->mapToGlobal(at));
    QApplication::sendEvent(clock, &event);
  };
  QTRY_VERIFY(!QToolTip::isVisible());
  askForHelp(clock->face().centre().toPoint() + QPoint(40, 40));
  QVERIFY(!QToolTip::isVisible());
  askForHelp(QPoint(5, 5));
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), clock->toolTip());
}

// The minute hand dragged past 12 from 10:50 to 11:15: the hour carried on, the hour hand
// geared, and the screen's pixels those of the clock drawn afresh at every step.
void DemoClockTest::minuteHandDraggedByMouse() {
  TForm71 form;
  DemoClock *clock = openOver(form, at(10, 50));
  QVERIFY(clock);
  const double radius = hands::minuteLength * clock->face().unit() * 0.85;
  const QPointF grip = towardMinute(*clock, 50, radius);
  QTest::mousePress(clock, Qt::LeftButton, Qt::NoModifier, grip.toPoint());
  QCOMPARE(clock->held(), Hand::Minute);
  for (int minute : {53, 57, 60, 63, 68, 72, 75}) {
    QTest::mouseMove(clock, towardMinute(*clock, minute, radius).toPoint());
    QCOMPARE_DRAWN_AFRESH(shown(clock), clock);
  }
  QTest::mouseRelease(clock, Qt::LeftButton, Qt::NoModifier,
                      towardMinute(*clock, 75, radius).toPoint());
  QCOMPARE(clock->held(), Hand::None);
  QCOMPARE(clock->scene().minutes, at(11, 15));
  QCOMPARE(geared::hourAngle(clock->scene().minutes), 11 * 30 + 15 * 0.5);

  // The pixels: the hour hand in blue at its geared angle, gone from where it stood; the minute
  // hand in red at 3.
  const QImage screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  const DemoFace &face = clock->face();
  QCOMPARE(colourAt(screen, face.handPoint(Hand::Hour, at(11, 15), 0.6)), hourBlue);
  QCOMPARE(colourAt(screen, face.handPoint(Hand::Hour, at(10, 50), 0.6)), white);
  QCOMPARE(colourAt(screen, face.handPoint(Hand::Minute, at(11, 15), 0.7)), minuteRed);
  QCOMPARE(colourAt(screen, face.handPoint(Hand::Minute, at(10, 50), 0.7)), white);
  QCOMPARE(DemoFace::readoutDigits(clock->scene()), QStringLiteral("11:15"));
}

// The hour hand dragged from 3:00 to halfway between 4 and 5: the minute hand follows to 30.
void DemoClockTest::hourHandDraggedByMouse() {
  TForm71 form;
  DemoClock *clock = openOver(form, at(15, 0));
  QVERIFY(clock);
  const double radius = clock->face().unit() * 110;
  QList<QPointF> path;
  for (double m = at(15, 10); m <= at(16, 30); m += 10) path << towardHourOf(*clock, m, radius);
  drag(clock, towardHourOf(*clock, at(15, 0), radius), path);
  QCOMPARE(clock->scene().minutes, at(16, 30));
  const QImage screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  QCOMPARE(colourAt(screen, clock->face().handPoint(Hand::Minute, at(16, 30), 0.8)), minuteRed);
  QCOMPARE(colourAt(screen, clock->face().handPoint(Hand::Hour, at(16, 30), 0.5)), hourBlue);
  QCOMPARE(DemoFace::readoutDayWord(clock->scene()), QStringLiteral("下午"));
  QCOMPARE(DemoFace::readoutDigits(clock->scene()), QStringLiteral("4:30"));
}

// A press on the bare face holds nothing: moving on turns no hand.
void DemoClockTest::pressOffTheHandsTakesNothing() {
  TForm71 form;
  DemoClock *clock = openOver(form, at(3, 0));
  QVERIFY(clock);
  const double radius = clock->face().unit() * 120;
  drag(clock, towardMinute(*clock, 40, radius),
       {towardMinute(*clock, 35, radius), towardMinute(*clock, 30, radius)});
  QCOMPARE(clock->scene().minutes, at(3, 0));
}

// A finger drags as the mouse does, taking the hand nearest it though it lands beside it.
void DemoClockTest::touchDrag_data() {
  QTest::addColumn<double>("from");
  QTest::addColumn<bool>("minuteHand");
  QTest::addColumn<double>("to");
  QTest::newRow("the minute hand past 12") << at(10, 50) << true << at(11, 15);
  QTest::newRow("the minute hand back past 12") << at(11, 10) << true << at(10, 45);
  QTest::newRow("the hour hand past 12 into the afternoon") << at(11, 30) << false << at(12, 30);
}

void DemoClockTest::touchDrag() {
  QFETCH(double, from);
  QFETCH(bool, minuteHand);
  QFETCH(double, to);
  TForm71 form;
  DemoClock *clock = openOver(form, from);
  QVERIFY(clock);
  const double unit = clock->face().unit();
  // Beside the hand by a finger's breadth, farther than a mouse press would still take it.
  const double off = 25;
  QVERIFY(off - hands::hourWidth / 2.0 > DemoClock::mouseGrip);
  QList<QPointF> path;
  QPointF start;
  if (minuteHand) {
    const double radius = unit * 190;
    start = beside(towardMinute(*clock, from, radius), geared::minuteAngle(from), unit * off);
    const double step = to > from ? 4 : -4;
    for (double m = from + step; step > 0 ? m < to : m > to; m += step)
      path << towardMinute(*clock, m, radius);
    path << towardMinute(*clock, to, radius);
  } else {
    const double radius = unit * 110;
    start = beside(towardHourOf(*clock, from, radius), geared::hourAngle(from), unit * off);
    for (double m = from + 12; m < to; m += 12) path << towardHourOf(*clock, m, radius);
    path << towardHourOf(*clock, to, radius);
  }
  QTest::touchEvent(clock, touchScreen_.get()).press(0, start.toPoint());
  QCOMPARE(clock->held(), minuteHand ? Hand::Minute : Hand::Hour);
  for (const QPointF &p : path) {
    QTest::touchEvent(clock, touchScreen_.get()).move(0, p.toPoint());
    QCOMPARE_DRAWN_AFRESH(shown(clock), clock);
  }
  QTest::touchEvent(clock, touchScreen_.get()).release(0, path.last().toPoint());
  QCOMPARE(clock->held(), Hand::None);
  QCOMPARE(clock->scene().minutes, to);
  const QImage screen = shown(clock);
  QCOMPARE(colourAt(screen, clock->face().handPoint(Hand::Hour, to, 0.6)), hourBlue);
  QCOMPARE(colourAt(screen, clock->face().handPoint(Hand::Minute, to, 0.8)), minuteRed);
}

// The practice face's hand keys, carried as a clock carries them.
void DemoClockTest::handKeys_data() {
  QTest::addColumn<double>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<double>("to");
  QTest::newRow("→ past 12") << at(10, 59) << int(Qt::Key_Right) << at(11, 0);
  QTest::newRow("↑") << at(10, 20) << int(Qt::Key_Up) << at(10, 21);
  QTest::newRow("+") << at(10, 20) << int(Qt::Key_Plus) << at(10, 21);
  QTest::newRow("← back past 12") << at(11, 0) << int(Qt::Key_Left) << at(10, 59);
  QTest::newRow("↓") << at(10, 20) << int(Qt::Key_Down) << at(10, 19);
  QTest::newRow("-") << at(10, 20) << int(Qt::Key_Minus) << at(10, 19);
  QTest::newRow("Page Up past noon") << at(11, 40) << int(Qt::Key_PageUp) << at(12, 40);
  QTest::newRow("Page Down") << at(11, 40) << int(Qt::Key_PageDown) << at(10, 40);
}

void DemoClockTest::handKeys() {
  QFETCH(double, from);
  QFETCH(int, key);
  QFETCH(double, to);
  TForm71 form;
  DemoClock *clock = openOver(form, from);
  QVERIFY(clock);
  QTest::keyClick(clock, Qt::Key(key));
  QCOMPARE(clock->scene().minutes, to);
  const QImage screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  QCOMPARE(colourAt(screen, clock->face().handPoint(Hand::Hour, to, 0.6)), hourBlue);
  // With Ctrl held the same key does nothing here.
  QTest::keyClick(clock, Qt::Key(key), Qt::ControlModifier);
  QCOMPARE(clock->scene().minutes, to);
}

// D hides and shows the readout; H switches it between 12 and 24 hours.
void DemoClockTest::readoutKeys() {
  TForm71 form;
  DemoClock *clock = openOver(form, at(14, 5));
  QVERIFY(clock);
  const QRectF readout = clock->face().readoutRect();
  const QRectF wordLine(readout.topLeft(), QSizeF(readout.width(), readout.height() * 0.3));
  QCOMPARE(DemoFace::readoutDayWord(clock->scene()) + ' ' + DemoFace::readoutDigits(clock->scene()),
           QStringLiteral("下午 2:05"));
  QImage screen = shown(clock);
  QVERIFY(pixelsOf(screen, wordLine, navy) > 20);
  QVERIFY(pixelsOf(screen, readout, navy) > 100);

  QTest::keyClick(clock, Qt::Key_H);
  QCOMPARE(DemoFace::readoutDayWord(clock->scene()), QString());
  QCOMPARE(DemoFace::readoutDigits(clock->scene()), QStringLiteral("14:05"));
  screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  QCOMPARE(pixelsOf(screen, wordLine, navy), 0);
  QVERIFY(pixelsOf(screen, readout, navy) > 100);
  QVERIFY2(QAccessible::queryAccessibleInterface(clock)
               ->text(QAccessible::Description)
               .startsWith(QStringLiteral("時鐘現在是 14:05。")),
           "the description follows the readout's clock");

  QTest::keyClick(clock, Qt::Key_D);
  QCOMPARE(DemoFace::readoutDigits(clock->scene()), QString());
  screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  QCOMPARE(pixelsOf(screen, readout, navy), 0);

  QTest::keyClick(clock, Qt::Key_D);
  QTest::keyClick(clock, Qt::Key_H);
  QCOMPARE(DemoFace::readoutDigits(clock->scene()), QStringLiteral("2:05"));
  QVERIFY(pixelsOf(shown(clock), wordLine, navy) > 20);
}

// M shows the minute numbers outside the hour ticks in the minute hand's colour; N hides and
// shows the hour numerals.
void DemoClockTest::numberKeys() {
  TForm71 form;
  DemoClock *clock = openOver(form, at(10, 50));
  QVERIFY(clock);
  const DemoFace &face = clock->face();
  const double half = face.unit() * 20;
  QCOMPARE(pixelsOf(shown(clock), around(face.minuteNumberCentre(15), half), minuteRed), 0);
  QTest::keyClick(clock, Qt::Key_M);
  QImage screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  for (int minute = 5; minute < 60; minute += 5) {
    // Outside the hour ticks, which end 276.5 practice pixels from the centre.
    const QPointF offset = face.minuteNumberCentre(minute) - face.centre();
    QVERIFY(std::hypot(offset.x(), offset.y()) > 276.5 * face.unit());
    QVERIFY2(pixelsOf(screen, around(face.minuteNumberCentre(minute), half), minuteRed) > 10,
             qPrintable(QString::number(minute)));
  }
  QCOMPARE(pixelsOf(screen, around(face.minuteNumberCentre(0), half), minuteRed), 0);
  QTest::keyClick(clock, Qt::Key_M);
  QCOMPARE(pixelsOf(shown(clock), around(face.minuteNumberCentre(15), half), minuteRed), 0);

  const QRectF three = around(face.hourNumeralCentre(3), face.unit() * 30);
  QVERIFY(pixelsOf(shown(clock), three, hourBlue) > 10);
  QTest::keyClick(clock, Qt::Key_N);
  screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  QCOMPARE(pixelsOf(screen, three, hourBlue), 0);
}

// S marks the start at the minute hand; the sector from there to the minute hand is shaded and
// labelled with the minutes passed, across 12; S again clears it.
void DemoClockTest::markAndTimePassed() {
  TForm71 form;
  DemoClock *clock = openOver(form, at(10, 50));
  QVERIFY(clock);
  const DemoFace &face = clock->face();
  // Between the hour numerals and the minute ticks.
  const double radius = face.unit() * 240;
  QTest::keyClick(clock, Qt::Key_S);
  QCOMPARE(clock->scene().mark, std::optional<double>(at(10, 50)));
  QCOMPARE(DemoFace::passedLabel(clock->scene()), QStringLiteral("經過 0 分鐘"));

  // Dragged on 25 minutes, past 12.
  const double hand = hands::minuteLength * face.unit() * 0.9;
  QList<QPointF> path;
  for (int minute = 52; minute <= 75; minute += 2) path << towardMinute(*clock, minute, hand);
  path << towardMinute(*clock, 75, hand);
  drag(clock, towardMinute(*clock, 50, hand), path);
  QCOMPARE(clock->scene().minutes, at(11, 15));
  QCOMPARE(DemoFace::passedLabel(clock->scene()), QStringLiteral("經過 25 分鐘"));
  QImage screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  // Shaded between :50 and :15, white outside; the label in the minute hand's colour.
  const QColor inside = colourAt(screen, towardMinute(*clock, 2, radius));
  QVERIFY2(inside.red() == 255 && inside.green() > 170 && inside.green() < 210 &&
               inside.blue() == inside.green(),
           qPrintable(inside.name()));
  QCOMPARE(colourAt(screen, towardMinute(*clock, 8, radius)), inside);
  QCOMPARE(colourAt(screen, towardMinute(*clock, 38, radius)), white);
  QVERIFY(pixelsOf(screen, face.passedRect(), minuteRed) > 50);
  QVERIFY(QAccessible::queryAccessibleInterface(clock)
              ->text(QAccessible::Description)
              .contains(QStringLiteral("從 上午 10:50 開始，經過 25 分鐘。")));

  // Turned back past the mark with the keys.
  for (int i = 0; i < 30; ++i) QTest::keyClick(clock, Qt::Key_Left);
  QCOMPARE(DemoFace::passedLabel(clock->scene()), QStringLiteral("倒回 5 分鐘"));
  screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  QCOMPARE(colourAt(screen, towardMinute(*clock, 2, radius)), white);
  QCOMPARE(colourAt(screen, towardMinute(*clock, 47, radius)), inside);

  // An hour and more: the whole face shaded, the rest of the hour once more over it.
  for (int i = 0; i < 7; ++i) QTest::keyClick(clock, Qt::Key_PageUp);
  QCOMPARE(DemoFace::passedLabel(clock->scene()),
           QStringLiteral("經過 415 分鐘（6 小時 55 分鐘）"));
  screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  QCOMPARE(colourAt(screen, towardMinute(*clock, 47, radius)), inside);
  QVERIFY(colourAt(screen, towardMinute(*clock, 30, radius)).green() < inside.green());

  QTest::keyClick(clock, Qt::Key_S);
  QVERIFY(!clock->scene().mark);
  screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  QCOMPARE(colourAt(screen, towardMinute(*clock, 38, radius)), white);
  QCOMPARE(pixelsOf(screen, face.passedRect(), minuteRed), 0);
}

// F1 hides and shows the keys' lines beside the face.
void DemoClockTest::helpKey() {
  TForm71 form;
  DemoClock *clock = openOver(form, at(9, 0));
  QVERIFY(clock);
  const QRectF help = clock->face().helpRect();
  const QColor helpText(0x30, 0x30, 0x30);
  QVERIFY(clock->scene().helpShown);
  QVERIFY(pixelsOf(shown(clock), help, helpText) > 100);
  QTest::keyClick(clock, Qt::Key_F1);
  QImage screen = shown(clock);
  QCOMPARE_DRAWN_AFRESH(screen, clock);
  QCOMPARE(pixelsOf(screen, help, helpText), 0);
  QTest::keyClick(clock, Qt::Key_F1);
  QVERIFY(pixelsOf(shown(clock), help, helpText) > 100);
}

// Esc closes the clock and the practice window takes the keys again. While the clock was open
// the next question waited: it comes after the full pause once the clock is gone, and where no
// question was due (the pupil was answering) none is.
void DemoClockTest::escReturnsAndTheNextQuestionWaited_data() {
  QTest::addColumn<bool>("due");
  QTest::newRow("a question was due") << true;
  QTest::newRow("the pupil was answering") << false;
}

void DemoClockTest::escReturnsAndTheNextQuestionWaited() {
  QFETCH(bool, due);
  TForm71 form;
  QVERIFY(fixture::openWindow(form));
  Timer *next = fixture::practice(form).timNext;
  if (due) fixture::practice(form).armNextQuestion(2150);
  QCOMPARE(next->Enabled(), due);
  QWidget *focused = QApplication::focusWidget();
  const ClockState before = fixture::practice(form).state();
  QTest::keyClick(focused, Qt::Key_D, Qt::ControlModifier);
  QPointer<DemoClock> clock = DemoClock::current();
  QVERIFY(clock);
  QVERIFY(QTest::qWaitForWindowActive(clock));
  QVERIFY(!next->Enabled());
  QTest::keyClick(clock, Qt::Key_Escape);
  QTRY_VERIFY(!clock);
  QTRY_COMPARE(QApplication::activeWindow(), &form);
  QCOMPARE(QApplication::focusWidget(), focused);
  QCOMPARE(next->Enabled(), due);
  QCOMPARE(next->Interval(), due ? 2150 : next->Interval());
  QCOMPARE(fixture::describe(fixture::practice(form).state()), fixture::describe(before));
}

// The teacher's view has a button for it: the clock opens over the view, the practice window's
// next question waits too, and Esc returns to the view.
void DemoClockTest::openedFromTheTeachersView() {
  TForm71 form;
  QVERIFY(fixture::openWindow(form));
  fixture::practice(form).armNextQuestion(2150);
  QTemporaryDir dir;
  auto records = std::make_unique<teacher::ViewRecords>();
  QVERIFY(records->store().openSqlite(dir.filePath(QStringLiteral("records.sqlite"))).canWrite());
  auto *view = new teacher::TeacherView(std::move(records), &form);
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowModality(Qt::WindowModal);
  view->show();
  QVERIFY(QTest::qWaitForWindowActive(view));
  auto *button = view->findChild<QPushButton *>(QStringLiteral("demoClockButton"));
  QVERIFY(button);
  QCOMPARE(button->text(), QStringLiteral("示範時鐘"));
  QTest::mouseClick(button, Qt::LeftButton);
  QPointer<DemoClock> clock = DemoClock::current();
  QVERIFY(clock);
  QVERIFY(QTest::qWaitForWindowActive(clock));
  QCOMPARE(clock->parentWidget(), view);
  QVERIFY(clock->isFullScreen());
  QCOMPARE(clock->geometry(), view->screen()->geometry());
  QVERIFY(!fixture::practice(form).timNext->Enabled());
  QTest::keyClick(clock, Qt::Key_Escape);
  QTRY_VERIFY(!clock);
  QTRY_COMPARE(QApplication::activeWindow(), view);
  QVERIFY(fixture::practice(form).timNext->Enabled());
}

QTEST_MAIN(DemoClockTest)
#include "tst_democlock.moc"
