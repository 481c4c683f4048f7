#pragma once
// The storm's driver: random real events through the real window, in random order. Presses,
// moves and releases of every mouse button on the face and far beyond it, swatch presses, keys
// and pastes into the focused control, hint-button and check-box clicks, focus moves, the
// set-the-clock practice (its box, Alt+P, the hand keys, the check button and Enter), the level
// choice (Alt+L and the arrows, its list by mouse and keys, the wheel), and ticks of whichever
// timers are on. After every event its oracle (StormOracle.h) judges what the window shows. It
// keeps its last events, for the report of a failure with its seed.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>

#include "FormFixture.h"
#include "StormOracle.h"
#include "window/Swatch.h"

namespace storm {

constexpr int eventsShown = 20;

inline const char *buttonName(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return "L";
    case Qt::RightButton:
      return "R";
    case Qt::MiddleButton:
      return "M";
    default:
      return "-";
  }
}

inline QString pointText(QPoint p) {
  return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

const char *const kindNames[] = {"face press",     "face move",    "face release",
                                 "direct to face", "swatch",       "key",
                                 "paste",          "right answer", "hint click",
                                 "check box",      "box click",    "tick",
                                 "real events",    "switch away",  "practice click",
                                 "practice Alt+P", "level keys",   "level by mouse",
                                 "check button",   "set the hands"};
enum Kind {
  FacePress,
  FaceMove,
  FaceRelease,
  DirectMouse,
  SwatchPress,
  TypeKey,
  Paste,
  TypeRightAnswer,
  HintClick,
  CheckBoxClick,
  BoxClick,
  Tick,
  RealEvents,
  SwitchAway,
  PracticeClick,
  PracticeKey,
  LevelKeys,
  LevelMouse,
  CheckClick,
  SetHands,
  KindCount
};
// Relative weights of the kinds, in the order above.
const std::array<double, KindCount> weights = {8, 14, 5, 6,   5,   18,  3, 2, 3, 1,
                                               3, 30, 1, 0.2, 0.4, 0.4, 1, 1, 1, 2.5};

class Storm {
 public:
  Storm(QWidget &elsewhere, quint64 seed, bool exact, bool trace)
      : elsewhere_(elsewhere), rng_(seed), seed_(seed), exact_(exact), trace_(trace) {
    timestamp_ = QTest::lastMouseTimestamp + 10000;
  }

  // Sends the events to this window from now on.
  void attach(TForm71 &form) {
    form_ = &form;
    hourSwatches_ = fixture::hourSwatches(form);
    minuteSwatches_ = fixture::minuteSwatches(form);
    oracle_.attach(form);
  }

  // Lets go of every button, as the user does before closing the window.
  void releaseAll(int index) {
    index_ = index;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      if (held_.testFlag(b)) {
        note(QStringLiteral("release %1 before closing the window").arg(buttonName(b)));
        windowMouse(QEvent::MouseButtonRelease, QPoint(-50, -50), b);
      }
    }
  }
  void closing(int index) {
    index_ = index;
    note(QStringLiteral("close the window, open a new one"));
    form_ = nullptr;
    oracle_.detach();
  }

  // Runs one random event. Returns whether it ended with a redraw or a drag tick.
  bool step(int index);

  // The seed, the last events and the state, for a failure message.
  QByteArray report(const QString &what) const;

  Oracle &oracle() { return oracle_; }
  const Oracle &oracle() const { return oracle_; }

  // What the storm went through, for the summary.
  std::array<int, KindCount> kinds{};
  int redraws = 0, hourTicks = 0, minuteTicks = 0, nextQuestions = 0, handPresses = 0;
  int practiceEvents = 0;

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  void note(const QString &text);
  void windowMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button);
  void windowClick(QPoint pos, Qt::MouseButton button);
  void key(int code, Qt::KeyboardModifiers mods, const QString &text);
  void chooseByMouse(QComboBox *choice);
  Qt::MouseButton freeButton();
  Qt::MouseButton heldButton();
  QPoint handPoint();
  QPoint anyPoint();
  QPoint inside(const QWidget *w) {
    return w->geometry().topLeft() + QPoint(below(w->width()), below(w->height()));
  }
  bool fireTimer(int index);
  bool focusFace();
  void realEvents();
  QString randomText();

  TForm71 *form_ = nullptr;
  QWidget &elsewhere_;
  std::mt19937_64 rng_;
  quint64 seed_;
  bool exact_, trace_;
  std::discrete_distribution<int> kind_{weights.begin(), weights.end()};
  std::deque<QString> last_;
  int index_ = 0;
  Qt::MouseButtons held_;  // buttons held on the window's mouse route
  int timestamp_;
  QList<Swatch *> hourSwatches_, minuteSwatches_;
  Oracle oracle_{[this](const QString &text) { note(text); }};
};

inline void Storm::note(const QString &text) {
  const QString line = QStringLiteral("#%1 %2").arg(index_).arg(text);
  if (trace_) std::printf("%s\n", qPrintable(line));
  last_.push_back(line);
  if (last_.size() > eventsShown) last_.pop_front();
}

inline QByteArray Storm::report(const QString &what) const {
  QString text = QStringLiteral(
                     "%1 broken; seed %2 (replay: VANTOR_STORM_SEED=%2 "
                     "VANTOR_STORM_EVENTS=%3 VANTOR_STORM_EXACT=%4)\nlast events:\n")
                     .arg(what)
                     .arg(seed_)
                     .arg(index_ + 1)
                     .arg(exact_ ? 1 : 0);
  for (const QString &line : last_) text += QStringLiteral("  ") + line + QLatin1Char('\n');
  text += QStringLiteral("state: ") + fixture::describe(fixture::practice(*form_).state());
  return text.toUtf8();
}

inline void Storm::windowMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button) {
  // Now and then two presses come close enough together to make a double click.
  timestamp_ += chance(0.2) ? between(1, 100) : between(100, 1500);
  if (type == QEvent::MouseButtonPress) held_ |= button;
  if (type == QEvent::MouseButtonRelease) held_ &= ~Qt::MouseButtons(button);
  QWindow *window = form_->windowHandle();
  qt_handleMouseEvent(window, pos, window->mapToGlobal(pos), held_, button, type, Qt::NoModifier,
                      timestamp_);
}

// A click; when the button is already held, only its release.
inline void Storm::windowClick(QPoint pos, Qt::MouseButton button) {
  if (!held_.testFlag(button)) windowMouse(QEvent::MouseButtonPress, pos, button);
  windowMouse(QEvent::MouseButtonRelease, pos, button);
}

// A key goes to the window with the keyboard: the level list while it is open (a desktop
// gives an open list the keyboard; the headless platform cannot, so the storm does).
inline void Storm::key(int code, Qt::KeyboardModifiers mods, const QString &text) {
  QWidget *popup = QApplication::activePopupWidget();
  QWindow *window = popup ? popup->windowHandle() : form_->windowHandle();
  qt_handleKeyEvent(window, QEvent::KeyPress, code, mods, text, false, 1);
  qt_handleKeyEvent(window, QEvent::KeyRelease, code, mods, text, false, 1);
}

// A choice by mouse: a click opens its list (or the wheel turns it); while the list is open the
// pointer moves over an entry, Enter takes it, Escape or a click elsewhere closes the list.
inline void Storm::chooseByMouse(QComboBox *choice) {
  QWidget *list = choice->view()->window();
  if (!list->isVisible()) {
    if (chance(0.2)) {
      const QPoint p = inside(choice);
      const int delta = chance(0.5) ? 120 : -120;
      note(QStringLiteral("wheel %1 on %2 at %3")
               .arg(delta)
               .arg(choice->objectName(), pointText(p)));
      const QPointF local = choice->mapFrom(form_, p);
      QWheelEvent wheel(local, choice->mapToGlobal(local), QPoint(), QPoint(0, delta), held_,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(choice, &wheel);
      return;
    }
    const QPoint p = inside(choice);
    note(QStringLiteral("click %1 at %2").arg(choice->objectName(), pointText(p)));
    windowClick(p, Qt::LeftButton);
    return;
  }
  switch (below(4)) {
    case 0:
    case 1: {
      QWidget *viewport = choice->view()->viewport();
      const int row = below(choice->count());
      const QPoint p = viewport->mapTo(
          list, choice->view()->visualRect(choice->model()->index(row, 0)).center());
      note(QStringLiteral("move over %1 list entry %2 at %3")
               .arg(choice->objectName())
               .arg(row)
               .arg(pointText(p)));
      timestamp_ += between(100, 1500);
      qt_handleMouseEvent(list->windowHandle(), p, list->windowHandle()->mapToGlobal(p), held_,
                          Qt::NoButton, QEvent::MouseMove, Qt::NoModifier, timestamp_);
      break;
    }
    case 2:
      note(QStringLiteral("Enter in the %1 list").arg(choice->objectName()));
      key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      break;
    default:
      note(QStringLiteral("Escape in the %1 list").arg(choice->objectName()));
      key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
      break;
  }
}

inline Qt::MouseButton Storm::freeButton() {
  static constexpr std::array<Qt::MouseButton, 3> all = {Qt::LeftButton, Qt::RightButton,
                                                         Qt::MiddleButton};
  QList<Qt::MouseButton> free;
  for (Qt::MouseButton b : all) {
    if (!held_.testFlag(b)) free << b;
  }
  return free.isEmpty() ? Qt::NoButton : free.at(below(free.size()));
}

inline Qt::MouseButton Storm::heldButton() {
  QList<Qt::MouseButton> held;
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    if (held_.testFlag(b)) held << b;
  }
  return held.isEmpty() ? Qt::NoButton : held.at(below(held.size()));
}

// A point on a hand as the face shows it now, found by looking along random directions from
// the middle; a random point of the face when none turns up.
inline QPoint Storm::handPoint() {
  std::uniform_real_distribution<double> angle(0, 6.283185307179586), radius(0, 230);
  for (int i = 0; i < 300; ++i) {
    const double a = angle(rng_), r = radius(rng_);
    const QPoint p(299 + static_cast<int>(std::lround(r * std::cos(a))),
                   299 + static_cast<int>(std::lround(r * std::sin(a))));
    const TColor c = fixture::pixel(*form_, p.x(), p.y());
    if (c == fixture::practice(*form_).state().HrArmColor ||
        c == fixture::practice(*form_).state().MnArmColor)
      return p;
  }
  return {below(600), below(form_->height())};
}

// Anywhere: on the face, around it, far beyond the window, or absurdly far.
inline QPoint Storm::anyPoint() {
  switch (below(4)) {
    case 0:
      return {below(600), below(600)};
    case 1:
      return {between(-200, 800), between(-200, 800)};
    case 2:
      return {between(-5000, 5000), between(-5000, 5000)};
    default:
      return {between(-1000000, 1000000), between(-1000000, 1000000)};
  }
}

inline bool Storm::fireTimer(int which) {
  Timer *timers[] = {fixture::practice(*form_).timDraw, fixture::practice(*form_).timNext,
                     fixture::practice(*form_).timOnOrderHour,
                     fixture::practice(*form_).timOnOrderMinute};
  Timer *timer = timers[which];
  note(QStringLiteral("tick %1").arg(timer->objectName()));
  const Oracle::TickStart start = oracle_.tickComing();
  fixture::fire(timer);
  oracle_.tickDone(timer, start);
  switch (which) {
    case 0:
      ++redraws;
      return true;
    case 1:
      ++nextQuestions;
      return false;
    case 2:
      ++hourTicks;
      return true;
    default:
      ++minuteTicks;
      return true;
  }
}

inline void Storm::realEvents() {
  if (exact_) {
    note(QStringLiteral("posted events"));
    QCoreApplication::sendPostedEvents();
  } else {
    note(QStringLiteral("real events"));
    QCoreApplication::processEvents();
  }
}

// Brings the focus to the face as a keyboard user does, with Tab; false (noted) when it does
// not get there, for instance while the level list is open.
inline bool Storm::focusFace() {
  QWidget *face = fixture::img(*form_);
  for (int i = 0; i < 24 && QApplication::focusWidget() != face; ++i) {
    key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  }
  QWidget *focus = QApplication::focusWidget();
  note(QStringLiteral("Tab to the face: focus on %1%2")
           .arg(focus ? focus->objectName() : QStringLiteral("(none)"),
                fixture::cbLevel(*form_)->view()->isVisible() ? QStringLiteral(", level list open")
                                                              : QString()));
  return focus == face;
}

inline QString Storm::randomText() {
  static const QString pool = QStringLiteral("0123456789012345678901234567890abcXYZ -+.,:\t\n時鐘");
  QString text;
  const int length = chance(0.1) ? between(0, 200) : between(0, 4);
  for (int i = 0; i < length; ++i) text += pool.at(below(static_cast<int>(pool.size())));
  return text;
}

inline bool Storm::step(int index) {
  index_ = index;
  const int kind = kind_(rng_);
  ++kinds[kind];
  oracle_.eventComing();
  // A desktop leaves the window active under its open level list and after the list closes;
  // the headless platform hands the activation to the list and does not give it back.
  if (!QApplication::activePopupWidget() && QApplication::activeWindow() != form_) {
    note(QStringLiteral("the window active again after the level list"));
    QApplication::setActiveWindow(form_);
  }
  bool drew = false;
  switch (kind) {
    case FacePress: {
      const Qt::MouseButton b = freeButton();
      if (b == Qt::NoButton) {
        const Qt::MouseButton up = heldButton();
        const QPoint p = anyPoint();
        note(QStringLiteral("release %1 at %2 (all held)").arg(buttonName(up), pointText(p)));
        windowMouse(QEvent::MouseButtonRelease, p, up);
        break;
      }
      const bool onHand = chance(0.7);
      const QPoint p = onHand ? handPoint() : QPoint(below(600), below(form_->height()));
      const TColor under = fixture::pixel(*form_, p.x(), p.y());
      if (under == fixture::practice(*form_).state().HrArmColor ||
          under == fixture::practice(*form_).state().MnArmColor)
        ++handPresses;
      note(QStringLiteral("press %1 at %2%3")
               .arg(buttonName(b), pointText(p), onHand ? QStringLiteral(" (hand)") : QString()));
      windowMouse(QEvent::MouseButtonPress, p, b);
      break;
    }
    case FaceMove: {
      // Without a button held the window hears of the pointer only while it is over it.
      const QPoint p = held_ ? anyPoint() : QPoint(below(form_->width()), below(form_->height()));
      note(QStringLiteral("move to %1 holding %2").arg(pointText(p)).arg(held_.toInt()));
      windowMouse(QEvent::MouseMove, p, Qt::NoButton);
      break;
    }
    case FaceRelease: {
      const Qt::MouseButton b = heldButton();
      if (b == Qt::NoButton) {
        const QPoint p(below(600), below(form_->height()));
        note(QStringLiteral("move to %1").arg(pointText(p)));
        windowMouse(QEvent::MouseMove, p, Qt::NoButton);
        break;
      }
      const QPoint p = anyPoint();
      note(QStringLiteral("release %1 at %2").arg(buttonName(b), pointText(p)));
      windowMouse(QEvent::MouseButtonRelease, p, b);
      break;
    }
    case DirectMouse: {
      // Straight to the face, as from a captured pointer far beyond it, with any buttons.
      static constexpr QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseMove,
                                               QEvent::MouseMove, QEvent::MouseButtonRelease,
                                               QEvent::MouseButtonDblClick};
      static constexpr Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton,
                                                    Qt::MiddleButton};
      const QEvent::Type type = types[below(5)];
      const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : buttons[below(3)];
      const Qt::MouseButtons state(below(8));
      const QPoint p = chance(0.5) ? handPoint() : anyPoint();
      note(QStringLiteral("direct to img: type %1 button %2 buttons %3 at %4")
               .arg(int(type))
               .arg(buttonName(b))
               .arg(state.toInt())
               .arg(pointText(p)));
      QMouseEvent event(type, p, fixture::img(*form_)->mapToGlobal(p), b, state, Qt::NoModifier);
      QApplication::sendEvent(fixture::img(*form_), &event);
      break;
    }
    case SwatchPress: {
      const bool hour = chance(0.5);
      const int i = below(7);
      Swatch *swatch = hour ? hourSwatches_[i] : minuteSwatches_[i];
      Qt::MouseButton b = freeButton();
      if (b == Qt::NoButton) b = Qt::LeftButton;
      const QPoint p = inside(swatch);
      note(QStringLiteral("%1 %2Color%3 at %4 (%5)")
               .arg(buttonName(b), hour ? QStringLiteral("Hr") : QStringLiteral("Mn"))
               .arg(i + 1)
               .arg(pointText(p),
                    swatch->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden")));
      windowClick(p, b);
      break;
    }
    case TypeKey: {
      struct Key {
        int code;
        Qt::KeyboardModifiers mods;
        QString text, name;
      };
      Key k;
      const int what = below(20);
      if (what < 9) {
        const int d = below(10);
        k = {Qt::Key_0 + d, Qt::NoModifier, QString::number(d), QString::number(d)};
      } else if (what < 12) {
        k = {chance(0.8) ? Qt::Key_Return : Qt::Key_Enter, Qt::NoModifier, QStringLiteral("\r"),
             QStringLiteral("Enter")};
      } else if (what < 13) {
        const int letter = below(26);
        const QString c(QLatin1Char(char('a' + letter)));
        k = {Qt::Key_A + letter, Qt::NoModifier, c, c};
      } else {
        static const std::array<Key, 21> specials = {{
            {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), QStringLiteral("Backspace")},
            {Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), QStringLiteral("Delete")},
            {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), QStringLiteral("Tab")},
            {Qt::Key_Backtab, Qt::ShiftModifier, QString(), QStringLiteral("Shift+Tab")},
            {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), QStringLiteral("Space")},
            {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), QStringLiteral("Escape")},
            {Qt::Key_Left, Qt::NoModifier, QString(), QStringLiteral("Left")},
            {Qt::Key_Right, Qt::NoModifier, QString(), QStringLiteral("Right")},
            {Qt::Key_Up, Qt::NoModifier, QString(), QStringLiteral("Up")},
            {Qt::Key_Down, Qt::NoModifier, QString(), QStringLiteral("Down")},
            {Qt::Key_PageUp, Qt::NoModifier, QString(), QStringLiteral("PageUp")},
            {Qt::Key_PageDown, Qt::NoModifier, QString(), QStringLiteral("PageDown")},
            {Qt::Key_Home, Qt::NoModifier, QString(), QStringLiteral("Home")},
            {Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"), QStringLiteral("Plus")},
            {Qt::Key_End, Qt::NoModifier, QString(), QStringLiteral("End")},
            {Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"), QStringLiteral("Minus")},
            {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), QStringLiteral("Ctrl+A")},
            {Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), QStringLiteral("Ctrl+Z")},
            {Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"), QStringLiteral("Ctrl+X")},
            {Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"), QStringLiteral("Ctrl+C")},
            // Ctrl+M types a carriage return, as Enter does.
            {Qt::Key_M, Qt::ControlModifier, QStringLiteral("\r"), QStringLiteral("Ctrl+M")},
        }};
        k = specials[static_cast<size_t>(below(static_cast<int>(specials.size())))];
      }
      QWidget *focus = QApplication::focusWidget();
      note(QStringLiteral("key %1 into %2")
               .arg(k.name, focus ? focus->objectName() : QStringLiteral("(none)")));
      key(k.code, k.mods, k.text);
      break;
    }
    case Paste: {
      const QString text = randomText();
      QGuiApplication::clipboard()->setText(text);
      QWidget *focus = QApplication::focusWidget();
      note(QStringLiteral("paste \"%1\" into %2")
               .arg(text.left(40), focus ? focus->objectName() : QStringLiteral("(none)")));
      key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
      break;
    }
    case TypeRightAnswer: {
      // A pupil who reads the clock right: clears the box and types the right text, now and
      // then into both boxes and with Enter.
      const QString hour = expectedHour(fixture::practice(*form_).state().Hr);
      const QString minute = QString::number(fixture::practice(*form_).state().Mn % 60);
      const auto typeInto = [this](const QString &text) {
        key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        for (QChar c : text) key(Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
      };
      if (chance(0.5)) {
        note(QStringLiteral("answer %1:%2 in both boxes").arg(hour, minute));
        windowClick(inside(fixture::ansHour(*form_)), Qt::LeftButton);
        typeInto(hour);
        windowClick(inside(fixture::ansMinute(*form_)), Qt::LeftButton);
        typeInto(minute);
        key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        break;
      }
      QWidget *focus = QApplication::focusWidget();
      const QString text = focus == fixture::ansHour(*form_)     ? hour
                           : focus == fixture::ansMinute(*form_) ? minute
                                                                 : QString();
      note(QStringLiteral("type right answer \"%1\" into %2")
               .arg(text, focus ? focus->objectName() : QStringLiteral("(none)")));
      typeInto(text);
      break;
    }
    case HintClick: {
      QPushButton *button =
          chance(0.5) ? fixture::btnHourHint(*form_) : fixture::btnMinuteHint(*form_);
      const QPoint p = inside(button);
      const Qt::MouseButton b = chance(0.9) ? Qt::LeftButton : Qt::MiddleButton;
      note(QStringLiteral("click %1 on %2 at %3 (%4)")
               .arg(buttonName(b), button->objectName(), pointText(p),
                    button->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden")));
      windowClick(p, b);
      break;
    }
    case CheckBoxClick: {
      const QPoint p = inside(fixture::cbRandomMode(*form_));
      note(QStringLiteral("click cbRandomMode at %1").arg(pointText(p)));
      windowClick(p, Qt::LeftButton);
      break;
    }
    case BoxClick: {
      // Left button only: the right one would open the box's context menu and wait for it.
      QLineEdit *box = chance(0.5) ? fixture::ansHour(*form_) : fixture::ansMinute(*form_);
      const QPoint p = inside(box);
      note(QStringLiteral("click into %1 at %2").arg(box->objectName(), pointText(p)));
      windowClick(p, Qt::LeftButton);
      break;
    }
    case Tick: {
      // A tick comes only from a timer that is on.
      Timer *timers[] = {fixture::practice(*form_).timDraw, fixture::practice(*form_).timNext,
                         fixture::practice(*form_).timOnOrderHour,
                         fixture::practice(*form_).timOnOrderMinute};
      QList<int> on;
      for (int i = 0; i < 4; ++i) {
        if (timers[i]->Enabled()) on << i;
      }
      if (on.isEmpty()) {
        note(QStringLiteral("no timer on"));
        break;
      }
      drew = fireTimer(on.at(below(on.size())));
      break;
    }
    case RealEvents:
      realEvents();
      break;
    case SwitchAway: {
      // The pupil switches to another program and back; meanwhile only timers tick.
      note(QStringLiteral("switch away"));
      QApplication::setActiveWindow(&elsewhere_);
      const int ticks = below(4);
      for (int i = 0; i < ticks; ++i) {
        Timer *timers[] = {fixture::practice(*form_).timDraw, fixture::practice(*form_).timNext,
                           fixture::practice(*form_).timOnOrderHour,
                           fixture::practice(*form_).timOnOrderMinute};
        const int which = below(4);
        if (timers[which]->Enabled()) fireTimer(which);
      }
      note(QStringLiteral("switch back"));
      QApplication::setActiveWindow(form_);
      break;
    }
    case PracticeClick:
      chooseByMouse(fixture::cbPractice(*form_));
      break;
    case PracticeKey: {
      // Alt+P opens the practice choice's list; a few arrows and Enter (or Escape) there.
      note(QStringLiteral("Alt+P"));
      key(Qt::Key_P, Qt::AltModifier, QStringLiteral("p"));
      const int arrows = below(3);
      for (int i = 0; i < arrows; ++i) {
        const bool up = chance(0.5);
        note(up ? QStringLiteral("Up") : QStringLiteral("Down"));
        key(up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier, QString());
      }
      const bool take = chance(0.8);
      note(take ? QStringLiteral("Enter") : QStringLiteral("Escape"));
      key(take ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier,
          take ? QStringLiteral("\r") : QStringLiteral("\x1b"));
      break;
    }
    case LevelKeys: {
      // Alt+L, then a few arrows on the level choice (or wherever the focus went).
      note(QStringLiteral("Alt+L"));
      key(Qt::Key_L, Qt::AltModifier, QStringLiteral("l"));
      const int arrows = below(4);
      for (int i = 0; i < arrows; ++i) {
        const bool up = chance(0.5);
        QWidget *focus = QApplication::focusWidget();
        note(QStringLiteral("%1 into %2")
                 .arg(up ? QStringLiteral("Up") : QStringLiteral("Down"),
                      focus ? focus->objectName() : QStringLiteral("(none)")));
        key(up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier, QString());
      }
      break;
    }
    case LevelMouse:
      chooseByMouse(fixture::cbLevel(*form_));
      break;
    case CheckClick: {
      QPushButton *check = fixture::btnCheck(*form_);
      const QPoint p = inside(check);
      note(QStringLiteral("click btnCheck at %1 (%2)")
               .arg(pointText(p),
                    check->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden")));
      windowClick(p, Qt::LeftButton);
      break;
    }
    case SetHands: {
      // A pupil setting the clock with the hand keys on the face: both hands to the target, or
      // only one of them, then a check by Enter on the face, the check button or Enter in a box.
      const std::optional<ClockTarget> &target = oracle_.settingTarget();
      if (!target) {
        note(QStringLiteral("no clock to set"));
        break;
      }
      if (!focusFace()) break;
      const int which = below(4);  // 0, 1: both hands; 2: the minute hand only; 3: the hour only
      if (which != 3) {
        const int ahead = (target->minute - fixture::practice(*form_).state().Mn % 60 + 60) % 60;
        const bool forward = ahead <= 30;
        note(QStringLiteral("minute hand %1 %2 minutes on the face")
                 .arg(forward ? QStringLiteral("forward") : QStringLiteral("back"))
                 .arg(forward ? ahead : 60 - ahead));
        for (int i = 0; i < (forward ? ahead : 60 - ahead); ++i) {
          key(forward ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier, QString());
        }
      }
      if (which != 2) {
        const int ahead = (target->hour - fixture::practice(*form_).state().Hr % 12 + 12) % 12;
        const bool forward = ahead <= 6;
        note(QStringLiteral("hour hand %1 %2 hours on the face")
                 .arg(forward ? QStringLiteral("forward") : QStringLiteral("back"))
                 .arg(forward ? ahead : 12 - ahead));
        for (int i = 0; i < (forward ? ahead : 12 - ahead); ++i) {
          key(forward ? Qt::Key_PageUp : Qt::Key_PageDown, Qt::NoModifier, QString());
        }
      }
      switch (below(3)) {
        case 0:
          note(QStringLiteral("Enter on the face"));
          key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
          break;
        case 1: {
          const QPoint p = inside(fixture::btnCheck(*form_));
          note(QStringLiteral("click btnCheck at %1").arg(pointText(p)));
          windowClick(p, Qt::LeftButton);
          break;
        }
        default: {
          QLineEdit *box = chance(0.5) ? fixture::ansHour(*form_) : fixture::ansMinute(*form_);
          note(QStringLiteral("Enter in %1").arg(box->objectName()));
          windowClick(inside(box), Qt::LeftButton);
          key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
          break;
        }
      }
      break;
    }
    default:
      break;
  }
  oracle_.eventDone();
  if (fixture::practiceChosen(*form_) != QStringLiteral("讀鐘")) ++practiceEvents;
  return drew;
}
}  // namespace storm
