/*
 * A full-screen teaching clock widget, kept to one instance through openClock. Pointer, touch and
 * key input each build a new DemoScene from the current one and hand it to present. present
 * repaints only the region the face reports as changed and refreshes the accessible description. A
 * hand is chosen on press, follows the pointer's angle on move and settles on release. Presence
 * signals the window's opening and closing from the constructor and destructor.
 */
#include "demo/DemoClock.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QToolTip>
#include <QTouchEvent>
#include <cmath>

#include "demo/DemoKeys.h"
#include "exercise/TimeReadout.h"
#include "look/FormLook.h"

namespace demo {

namespace {

const QString title = QStringLiteral("示範時鐘");

// Within this distance of the centre (in practice face pixels) a pointer points nowhere: the
// held hand waits where it is.
constexpr double noDirectionNearCentre = 12;

// A QPointer clears itself when the clock is deleted on close, so open then creates a new one.
QPointer<DemoClock> openClock;

int minutesNow() {
  const QTime now = QTime::currentTime();
  return now.hour() * 60 + now.minute();
}

QString timeText(const DemoScene &scene, double minutes) {
  return exercise::readoutAt(geared::minuteOfDay(minutes), scene.hourClock).text();
}

}  // namespace

Presence *DemoClock::presence() {
  // Made once, on the first call, and kept for the whole run.
  static Presence *const presence = new Presence;
  return presence;
}

DemoClock *DemoClock::current() {
  return openClock.data();
}

DemoClock *DemoClock::open(QWidget *from) {
  if (openClock) {
    openClock->raise();
    openClock->activateWindow();
    return openClock;
  }
  // The clock's parent is the top-level window of from, or none; Qt::Window in the constructor
  // still makes it a window of its own.
  QWidget *window = from ? from->window() : nullptr;
  auto *clock = new DemoClock(window);
  // Falls back to the primary screen when there is no window or the window has no screen.
  QScreen *screen =
      window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  clock->setScreen(screen);
  clock->setGeometry(screen->geometry());
  clock->showFullScreen();
  clock->activateWindow();
  return clock;
}

DemoClock::DemoClock(QWidget *from) : QWidget(from, Qt::Window), from_(from) {
  look::useEmbeddedFonts();
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_AcceptTouchEvents);
  // Every repaint covers its region with the face's picture: nothing to clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Window modality blocks input to the parent window while the clock is open.
  setWindowModality(Qt::WindowModal);
  setFocusPolicy(Qt::StrongFocus);
  setWindowTitle(title);
  setAccessibleName(title);
  setToolTip(keysText());
  scene_.minutes = minutesNow();
  openClock = this;
  describe();
  emit presence()->changed(true);
}

DemoClock::~DemoClock() {
  emit presence()->changed(false);
}

QMap<QString, QString> DemoClock::shownTexts() {
  // Digits, the day words of all 24 hours, the passed-time texts for both signs and the key help:
  // the texts shown in the first typeface.
  QString words = QStringLiteral("0123456789");
  for (int hour = 0; hour < 24; ++hour)
    words += exercise::readoutAt(hour * 60, exercise::HourClock::Twelve).dayWord;
  words += exercise::passedText(125) + exercise::passedText(-125);
  for (const KeyHelp &key : keyHelp()) words += key.keys + key.does;
  return {{QStringLiteral("標楷體"), words},
          {QStringLiteral("Tahoma"), QStringLiteral("0123456789:")},
          {QString(), title + keysText()}};
}

void DemoClock::setTime(int minutes) {
  DemoScene next = scene_;
  next.minutes = minutes;
  present(next);
}

void DemoClock::present(const DemoScene &next) {
  // The changed region is asked for before scene_ is replaced, because it compares the old scene
  // with the next.
  const QRegion changed = face_.changed(scene_, next);
  scene_ = next;
  if (!changed.isEmpty()) update(changed);
  describe();
}

// A screen reader hears the clock's name, the time shown and the minutes passed, and the keys.
void DemoClock::describe() {
  QString text = QStringLiteral("時鐘現在是 %1。").arg(timeText(scene_, scene_.minutes));
  if (scene_.mark) {
    text += QStringLiteral("從 %1 開始，%2。")
                .arg(timeText(scene_, *scene_.mark), DemoFace::passedLabel(scene_));
  }
  text += QStringLiteral("按鍵：") + keysText().replace(QLatin1Char('\n'), QStringLiteral("；"));
  // Skips setting the same description again when a scene change left the text as it was.
  if (text == described_) return;
  described_ = text;
  setAccessibleDescription(text);
}

// ---- the pointer -------------------------------------------------------------------------------

void DemoClock::press(QPointF at, double grip) {
  held_ = geared::handAt(at - face_.centre(), scene_.minutes, face_.reach(grip * face_.unit()));
}

void DemoClock::moveTo(QPointF at) {
  if (held_ == geared::Hand::None) return;
  const QPointF offset = at - face_.centre();
  // Near the centre the angle is unstable, so such moves are dropped: with a unit of 2, any point
  // within 24 pixels of the centre.
  if (std::hypot(offset.x(), offset.y()) < noDirectionNearCentre * face_.unit()) return;
  const double angle = geared::pointerAngle(offset);
  DemoScene next = scene_;
  next.minutes = held_ == geared::Hand::Minute ? geared::withMinuteHandAt(scene_.minutes, angle)
                                               : geared::withHourHandAt(scene_.minutes, angle);
  present(next);
}

// A hand let go settles on the nearest whole minute.
void DemoClock::release() {
  if (held_ == geared::Hand::None) return;
  held_ = geared::Hand::None;
  DemoScene next = scene_;
  next.minutes = geared::settled(scene_.minutes);
  present(next);
}

void DemoClock::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) press(event->position(), mouseGrip);
}

void DemoClock::mouseMoveEvent(QMouseEvent *event) {
  moveTo(event->position());
}

void DemoClock::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) release();
}

// A finger drags as the mouse does: the first finger down holds the hand nearest it, and the
// others are let be.
bool DemoClock::touch(QEvent *event) {
  if (event->type() == QEvent::TouchCancel) {
    touchPoint_ = -1;
    release();
    return true;
  }
  // Only one finger is followed: touchPoint_ holds its id from press to release, and -1 means
  // none.
  for (const QEventPoint &point : static_cast<QTouchEvent *>(event)->points()) {
    if (touchPoint_ < 0 && point.state() == QEventPoint::Pressed) {
      touchPoint_ = point.id();
      press(point.position(), touchGrip);
    } else if (point.id() == touchPoint_ && point.state() == QEventPoint::Released) {
      touchPoint_ = -1;
      release();
    } else if (point.id() == touchPoint_ && point.state() == QEventPoint::Updated) {
      moveTo(point.position());
    }
  }
  event->accept();
  return true;
}

// ---- keys, painting, closing -------------------------------------------------------------------

void DemoClock::keyPressEvent(QKeyEvent *event) {
  const KeyAction action = actionForKey(event->key(), event->modifiers());
  // Keys that are not clock keys are passed on to QWidget's handling.
  if (action == KeyAction::None) return QWidget::keyPressEvent(event);
  if (action == KeyAction::Close) {
    close();
    return;
  }
  present(afterKey(scene_, event->key(), event->modifiers()));
}

bool DemoClock::event(QEvent *event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return touch(event);
    case QEvent::ToolTip: {
      // The keys' tooltip shows beside the face, never over it while the teacher shows a time.
      const QPointF at = static_cast<QHelpEvent *>(event)->pos() - face_.centre();
      // Inside the face's radius the tooltip is hidden and the event ends here; outside, it falls
      // through to QWidget.
      if (std::hypot(at.x(), at.y()) <= face_.radius()) {
        QToolTip::hideText();
        event->ignore();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::event(event);
}

void DemoClock::resizeEvent(QResizeEvent *event) {
  face_.setSize(size(), devicePixelRatioF());
  QWidget::resizeEvent(event);
}

void DemoClock::paintEvent(QPaintEvent *event) {
  // Set again before painting, so the face follows the current device pixel ratio as well as the
  // size.
  face_.setSize(size(), devicePixelRatioF());
  QPainter painter(this);
  face_.paint(painter, event->region(), scene_);
}

void DemoClock::closeEvent(QCloseEvent *event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted() || !from_) return;
  // Once this window is gone the one it came from takes the keys again.
  QTimer::singleShot(0, from_, [from = from_] {
    if (from) from->activateWindow();
  });
}

}  // namespace demo
