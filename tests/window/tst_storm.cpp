// A storm of random events through the real window: presses, moves and releases of every mouse
// button on the face and far beyond it, swatch presses, keys and pastes into the focused control,
// hint-button and check-box clicks, focus moves, the set-the-clock practice (its box, Alt+P, the
// hand keys, the check button and Enter), the level choice (Alt+L and the arrows, its list by
// mouse and keys, the wheel), and ticks of whichever timers are on, in random order. After every
// event the rules that must always hold are checked, and an oracle of its own judges every posed
// question, every checked answer, every tally and every drag tick: from what the window shows
// (boxes, marks, hands, level, tally) and the pointer, by plain clock arithmetic, it works out
// what the window must show next.
//
// Environment:
//   VANTOR_STORM_SEED    the seed: a number, or "random" for one from the clock. The default,
//                        20261217, makes every run (in CI too) draw from one known storm, so a
//                        failure there replays here. It is printed at the start.
//   VANTOR_STORM_EVENTS  the number of events (default 100000).
//   VANTOR_STORM_EXACT   1: never let the real event loop run (no real timer ticks), so that a
//                        seed replays exactly. By default real events are processed now and then.
//   VANTOR_STORM_TRACE   1: print every event as it happens.
// A failing run prints its seed and its last events.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QWheelEvent>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <tuple>

#include "FormFixture.h"
#include "clock/Colors.h"
#include "window/Swatch.h"

namespace {

constexpr quint64 defaultSeed = 20261217;
constexpr int eventsShown = 20;
constexpr int pictureCheckEvery = 1000;
// The storm closes its window and opens a new one this often, so that the start of a window's
// life and its end in the middle of anything are part of it.
constexpr int eventsPerWindow = 20000;

quint64 envNumber(const char *name, quint64 fallback) {
  bool ok = false;
  const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
  return ok ? v : fallback;
}

QtMessageHandler previousHandler = nullptr;

// The headless platform says so each time a popup list opens; the window is not at fault.
void dropPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
  previousHandler(type, context, text);
}

bool isGrey(TColor c) {
  return colors::red(c) == colors::green(c) && colors::green(c) == colors::blue(c);
}

bool isPaletteColour(TColor c) {
  return std::find(colors::palette.begin(), colors::palette.end(), c) != colors::palette.end();
}

const char *buttonName(Qt::MouseButton b) {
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

QString pointText(QPoint p) {
  return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

// The oracle's clock arithmetic. The hour as the pupil must type it: the hours go round 12, and
// twelve o'clock is "12".
QString expectedHour(int hr) {
  const int v = hr % 12;
  return v == 0 ? QStringLiteral("12") : QString::number(v);
}

constexpr double pi = 3.14159265358979323846;

// The pointer's direction, degrees clockwise from 12, seen from the middle of the face (300, 300).
double pointerClockAngle(int x, int y) {
  const double a = std::atan2(double(x) - 300, 300 - double(y)) * 180 / pi;
  return a < 0 ? a + 360 : a;
}

// Smallest distance between two values on a circle of the given length.
double circular(double a, double b, double length) {
  const double d = std::fmod(std::abs(a - b), length);
  return std::min(d, length - d);
}

// The pixel of the face at the given distance from the hands' origin (299, 299), in the given
// clock direction.
TColor faceAt(const TForm71 &form, double clockDegrees, double radius) {
  const double a = clockDegrees * pi / 180;
  return fixture::pixel(form, 299 + static_cast<int>(std::lround(radius * std::sin(a))),
                        299 - static_cast<int>(std::lround(radius * std::cos(a))));
}

// Calls back on every key press that reaches an answer box, before the window sees it.
class KeyWatcher : public QObject {
 public:
  explicit KeyWatcher(std::function<void()> onKey) : onKey_(std::move(onKey)) {}

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::KeyPress) onKey_();
    return false;
  }

 private:
  std::function<void()> onKey_;
};

// What the window showed just before the key that checked an answer.
struct BeforeCheck {
  QString hour, minute;  // typed
  int hr = 0, mn = 0;    // the time on the face
  bool hourNumerals = false, minuteNumerals = false;
  TColor hourHand = 0, minuteHand = 0;
  TColor hourBoxText = 0, minuteBoxText = 0;  // a right answer keeps its box's colours
};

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

// The oracle's own table of the levels, by the name the level choice shows: the minutes a new
// question of the level may ask for. Empty for a name it does not know.
std::vector<int> levelMinutes(const QString &name) {
  static const std::array<std::pair<const char *, int>, 5> steps = {
      {{"整點", 60}, {"半點", 30}, {"一刻", 15}, {"五分", 5}, {"任意", 1}}};
  std::vector<int> minutes;
  for (const auto &[level, step] : steps) {
    if (name != QString::fromUtf8(level)) continue;
    for (int m = 0; m < 60; m += step) minutes.push_back(m);
  }
  return minutes;
}

bool contains(const std::vector<int> &values, int v) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

const QString settingQuestion = QStringLiteral("請把時鐘撥到");

// A time as the boxes of a set-the-clock question show it.
struct ClockTarget {
  int hour = 0, minute = 0;  // 1..12, 0..59
  bool operator==(const ClockTarget &o) const { return hour == o.hour && minute == o.minute; }
  QString text() const { return QStringLiteral("%1:%2").arg(hour).arg(minute); }
};

// The count the tally must show: right answers, answered questions, and the level it names
// once the level has been changed.
struct TallyCount {
  int right = 0, answered = 0;
  QString level;
  QString text() const {
    const QString count = QStringLiteral("答對 %1 題／共 %2 題").arg(right).arg(answered);
    return level.isEmpty() ? count : level + QStringLiteral("：") + count;
  }
};

// The hands and numerals as they stood when an input event reached the program: the last such
// before a check is what the check judges.
struct AtInput {
  int hr = 0, mn = 0;
  bool hourNumerals = false, minuteNumerals = false;
};

// What a next-question step found: the clock and the boxes.
struct BeforeTick {
  int hr = 0, mn = 0;
  QString hour, minute;
  bool locked = false;
};

// Calls back on every event of the application before it is delivered.
class EventWatcher : public QObject {
 public:
  explicit EventWatcher(std::function<void(QObject *, QEvent *)> onEvent)
      : onEvent_(std::move(onEvent)) {}

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    onEvent_(watched, event);
    return false;
  }

 private:
  std::function<void(QObject *, QEvent *)> onEvent_;
};

class Storm {
 public:
  Storm(QWidget &elsewhere, quint64 seed, bool exact, bool trace)
      : elsewhere_(elsewhere), rng_(seed), seed_(seed), exact_(exact), trace_(trace) {
    timestamp_ = QTest::lastMouseTimestamp + 10000;
    // Every input event, before the window sees it: while no answer is marked, the hands and
    // numerals it finds are those a check coming from it judges.
    // And every real timer tick: a next-question step that the event loop runs judges what it
    // found then.
    inputWatcher_ = std::make_unique<EventWatcher>([this](QObject *watched, QEvent *event) {
      if (!form_) return;
      if (event->type() == QEvent::Timer && qobject_cast<QTimer *>(watched)) {
        beforeTick_ = beforeTick();
        return;
      }
      if (marksSet()) return;
      switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut:
          atInput_ = {fixture::practice(*form_).state().Hr, fixture::practice(*form_).state().Mn,
                      groupShown(hourNumerals_), groupShown(minuteNumerals_)};
          break;
        default:
          break;
      }
    });
    qApp->installEventFilter(inputWatcher_.get());
  }

  // Sends the events to this window from now on.
  void attach(TForm71 &form) {
    form_ = &form;
    // Installed after the window's own filter, so it runs first.
    watcher_ = std::make_unique<KeyWatcher>([this] {
      if (!fixture::ansHour(*form_)->isReadOnly()) beforeCheck_ = beforeKey();
    });
    fixture::ansHour(form)->installEventFilter(watcher_.get());
    fixture::ansMinute(form)->installEventFilter(watcher_.get());
    hourNumerals_ = fixture::numerals(form, NumeralGroup::Hour);
    minuteNumerals_ = fixture::numerals(form, NumeralGroup::Minute);
    hourSwatches_ = fixture::hourSwatches(form);
    minuteSwatches_ = fixture::minuteSwatches(form);
    // A new window is the program as it starts: reading the clock, any minute, nothing counted.
    setting_.reset();
    lastTarget_.reset();
    tally_ = TallyCount();
    lastCheck_.clear();
    QObject::connect(fixture::cbLevel(form), &QComboBox::currentIndexChanged, &form,
                     [this](int index) {
                       ++levelChanges_;
                       note(QStringLiteral("level choice now %1 (%2)")
                                .arg(index)
                                .arg(fixture::cbLevel(*form_)->itemText(index)));
                     });
    // Runs after the window's own handler.
    QObject::connect(fixture::practice(form).timNext, &Timer::OnTimer, &form,
                     [this] { judgePosed(beforeTick_); });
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
  }

  // Runs one random event. Returns whether it ended with a redraw or a drag tick.
  bool step(int index);

  // The seed, the last events and the state, for a failure message.
  QByteArray report(const char *what) const;

  // The first thing the oracle found wrong, with the line of its check; empty while all is well.
  const QString &oracleFailure() const { return oracleFailure_; }

  const QList<QLabel *> &hourNumerals() const { return hourNumerals_; }
  const QList<QLabel *> &minuteNumerals() const { return minuteNumerals_; }
  const QList<Swatch *> &minuteSwatches() const { return minuteSwatches_; }

  // What the storm went through, for the summary.
  std::array<int, KindCount> kinds{};
  int redraws = 0, hourTicks = 0, minuteTicks = 0, nextQuestions = 0, checks = 0;
  int bothRight = 0, handPresses = 0;
  int practiceEvents = 0, settingQuestions = 0, settingChecks = 0, settingRight = 0,
      levelChanges = 0;

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  void note(const QString &text);
  void windowMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button);
  void windowClick(QPoint pos, Qt::MouseButton button);
  void key(int code, Qt::KeyboardModifiers mods, const QString &text);
  Qt::MouseButton freeButton();
  Qt::MouseButton heldButton();
  QPoint handPoint();
  QPoint anyPoint();
  QPoint inside(const QWidget *w) {
    return w->geometry().topLeft() + QPoint(below(w->width()), below(w->height()));
  }
  bool fireTimer(int index);
  BeforeCheck beforeKey() const;
  bool judgeCheck();
  BeforeTick beforeTick() const {
    const QLineEdit *hour = fixture::ansHour(*form_), *minute = fixture::ansMinute(*form_);
    return {fixture::practice(*form_).state().Hr, fixture::practice(*form_).state().Mn,
            hour->text(), minute->text(), hour->isReadOnly()};
  }
  void judgePosed(const BeforeTick &before);
  bool judgeSettingCheck();
  void judgePractice(bool marksBefore);
  bool marksSet() const {
    // Empty while a question is open, "0" (the design caption) before the first one.
    const QString mark = fixture::txtResult1(*form_)->text();
    return !mark.isEmpty() && mark != QStringLiteral("0");
  }
  bool focusFace();
  void judgeHourTick();
  void judgeMinuteTick(int hrBefore, int mnBefore);
  bool judgeRestingTick(int which, const ClockState &before);
  void expect(bool ok, int line, const QString &what);
  bool groupShown(const QList<QLabel *> &group) const { return group.first()->isVisibleTo(form_); }
  bool groupColoured(const QList<QLabel *> &group, TColor colour) const {
    for (const QLabel *label : group) {
      if (look::fontColour(label) != colour) return false;
    }
    return true;
  }
  void realEvents();
  QString randomText();
  // Where the last drag tick of each hand (hour, minute) that drew found the pointer, and the
  // time it left: newX, newY, Hr, Mn.
  std::optional<std::array<int, 4>> lastTick_[2];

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
  QList<QLabel *> hourNumerals_, minuteNumerals_;
  QList<Swatch *> hourSwatches_, minuteSwatches_;
  std::unique_ptr<KeyWatcher> watcher_;
  BeforeCheck beforeCheck_;
  QString oracleFailure_;
  std::unique_ptr<EventWatcher> inputWatcher_;
  AtInput atInput_;
  BeforeTick beforeTick_;
  // The target of the set-the-clock question in hand, as the boxes showed it when it was posed;
  // empty while a reading question stands.
  std::optional<ClockTarget> setting_;
  // The target of the last set-the-clock question, while the practice goes on: with automatic
  // questions off the next one keeps it.
  std::optional<ClockTarget> lastTarget_;
  TallyCount tally_;
  QString lastCheck_;     // the last checked answer, for the tally's failure message
  int levelChanges_ = 0;  // changes of the level choice's index, as it reports them
};

#define ORACLE_EXPECT(ok, what) expect((ok), __LINE__, (what))

void Storm::expect(bool ok, int line, const QString &what) {
  if (ok || !oracleFailure_.isEmpty()) return;
  oracleFailure_ = QStringLiteral("oracle (tst_storm.cpp:%1): %2").arg(line).arg(what);
}

BeforeCheck Storm::beforeKey() const {
  BeforeCheck b;
  b.hour = fixture::ansHour(*form_)->text();
  b.minute = fixture::ansMinute(*form_)->text();
  b.hr = fixture::practice(*form_).state().Hr;
  b.mn = fixture::practice(*form_).state().Mn;
  b.hourNumerals = groupShown(hourNumerals_);
  b.minuteNumerals = groupShown(minuteNumerals_);
  b.hourHand = fixture::practice(*form_).state().HrArmColor;
  b.minuteHand = fixture::practice(*form_).state().MnArmColor;
  b.hourBoxText = look::fontColour(fixture::ansHour(*form_));
  b.minuteBoxText = look::fontColour(fixture::ansMinute(*form_));
  return b;
}

// A checked answer: marks, corrected texts, numerals and pause, from the time on the face.
bool Storm::judgeCheck() {
  const BeforeCheck &b = beforeCheck_;
  const QString hourText = expectedHour(b.hr), minuteText = QString::number(b.mn);
  const bool hourRight = b.hour == hourText, minuteRight = b.minute == minuteText;
  const QString answer = QStringLiteral(" (time %1:%2, typed \"%3\":\"%4\")")
                             .arg(b.hr)
                             .arg(b.mn)
                             .arg(b.hour, b.minute);
  using fixture::Shown;
  ORACLE_EXPECT(
      fixture::markShown(fixture::txtResult1(*form_)) == (hourRight ? Shown::Check : Shown::Cross),
      QStringLiteral("hour mark") + answer);
  ORACLE_EXPECT(fixture::markShown(fixture::txtResult2(*form_)) ==
                    (minuteRight ? Shown::Check : Shown::Cross),
                QStringLiteral("minute mark") + answer);
  ORACLE_EXPECT(
      fixture::ansHour(*form_)->text() == (hourRight ? b.hour : hourText),
      QStringLiteral("hour box shows \"%1\"").arg(fixture::ansHour(*form_)->text()) + answer);
  ORACLE_EXPECT(
      fixture::ansMinute(*form_)->text() == (minuteRight ? b.minute : minuteText),
      QStringLiteral("minute box shows \"%1\"").arg(fixture::ansMinute(*form_)->text()) + answer);
  for (const auto &[box, right, hand] :
       {std::tuple{fixture::ansHour(*form_), hourRight, b.hourBoxText},
        std::tuple{fixture::ansMinute(*form_), minuteRight, b.minuteBoxText}}) {
    ORACLE_EXPECT(look::fontColour(box) == (right ? hand : colors::clYellow) &&
                      look::background(box) == (right ? colors::clWhite : colors::clRed),
                  box->objectName() + QStringLiteral(" colours") + answer);
  }
  // A wrong minute shows the minute numerals; a wrong hour shows the hour numerals and hides
  // the minute ones. Numerals shown by a correction take their hand's colour.
  const bool hourShown = hourRight ? b.hourNumerals : true;
  const bool minuteShown = hourRight ? (minuteRight ? b.minuteNumerals : true) : false;
  ORACLE_EXPECT(groupShown(hourNumerals_) == hourShown, QStringLiteral("hour numerals") + answer);
  ORACLE_EXPECT(groupShown(minuteNumerals_) == minuteShown,
                QStringLiteral("minute numerals") + answer);
  if (!hourRight) {
    ORACLE_EXPECT(groupColoured(hourNumerals_, b.hourHand),
                  QStringLiteral("hour numerals colour") + answer);
  }
  if (!minuteRight) {
    ORACLE_EXPECT(groupColoured(minuteNumerals_, b.minuteHand),
                  QStringLiteral("minute numerals colour") + answer);
  }
  const int pause = hourRight && minuteRight ? 500 : 2150;
  ORACLE_EXPECT(fixture::practice(*form_).timNext->Enabled() &&
                    fixture::practice(*form_).timNext->Interval() == pause,
                QStringLiteral("next question after %1 ms")
                        .arg(fixture::practice(*form_).timNext->Interval()) +
                    answer);
  return hourRight && minuteRight;
}

// A next-question step, judged by what it posed. The practice box ticked: a set-the-clock
// question, whose boxes show the target read-only; the hands start off it; with automatic
// questions on the target's minute is one of the level's, with them off the target is the
// clock's time when the practice began, and it stays. The box clear: a reading question with
// open empty boxes and, with automatic questions on, a new time within the level. A reading
// answer the pupil is typing is never cut short by the switch to setting the clock: then the
// step may leave it as it was.
void Storm::judgePosed(const BeforeTick &before) {
  const QLineEdit *hourBox = fixture::ansHour(*form_), *minuteBox = fixture::ansMinute(*form_);
  const ClockState &s = fixture::practice(*form_).state();
  const QString level = fixture::cbLevel(*form_)->currentText();
  const std::vector<int> minutes = levelMinutes(level);
  const bool practice = fixture::practiceChosen(*form_) == QStringLiteral("撥鐘");
  const bool settingShown = fixture::label(*form_, "Label9")->text() == settingQuestion &&
                            fixture::btnCheck(*form_)->isVisibleTo(form_);
  const QString posed = QStringLiteral(" (level %1, automatic %2, practice %3, before %4:%5)")
                            .arg(level)
                            .arg(s.RandomMode)
                            .arg(practice)
                            .arg(before.hr)
                            .arg(before.mn);
  ORACLE_EXPECT(!minutes.empty(), QStringLiteral("no such level") + posed);

  const bool answering =
      !setting_ && !before.locked && !(before.hour.isEmpty() && before.minute.isEmpty());
  if (!hourBox->isReadOnly() && !(hourBox->text().isEmpty() && minuteBox->text().isEmpty())) {
    ORACLE_EXPECT(practice && answering && hourBox->text() == before.hour &&
                      minuteBox->text() == before.minute,
                  QStringLiteral("the next question left \"%1\":\"%2\" in the open boxes")
                          .arg(hourBox->text(), minuteBox->text()) +
                      posed);
    return;
  }
  ORACLE_EXPECT(!marksSet() && fixture::txtResult2(*form_)->text().isEmpty(),
                QStringLiteral("a new question kept its marks") + posed);
  if (!practice) {
    ORACLE_EXPECT(!hourBox->isReadOnly() && !settingShown,
                  QStringLiteral("the practice box is clear, but no reading question") + posed);
    if (s.RandomMode) {
      ORACLE_EXPECT(s.Hr >= 1 && s.Hr <= 12 && contains(minutes, s.Mn),
                    QStringLiteral("new time %1:%2 outside the level").arg(s.Hr).arg(s.Mn) + posed);
    }
    setting_.reset();
    lastTarget_.reset();
    return;
  }
  ORACLE_EXPECT(
      hourBox->isReadOnly() && settingShown,
      QStringLiteral("the practice box is ticked, but no set-the-clock question") + posed);
  bool hourOk = false, minuteOk = false;
  const ClockTarget target{hourBox->text().toInt(&hourOk), minuteBox->text().toInt(&minuteOk)};
  const bool plain = hourOk && minuteOk && QString::number(target.hour) == hourBox->text() &&
                     QString::number(target.minute) == minuteBox->text() && target.hour >= 1 &&
                     target.hour <= 12 && target.minute >= 0 && target.minute <= 59;
  ORACLE_EXPECT(
      plain,
      QStringLiteral("the target reads \"%1\":\"%2\"").arg(hourBox->text(), minuteBox->text()) +
          posed);
  if (!plain) return;
  if (s.RandomMode) {
    ORACLE_EXPECT(contains(minutes, target.minute),
                  QStringLiteral("target %1 outside the level").arg(target.text()) + posed);
  } else if (lastTarget_) {
    ORACLE_EXPECT(target == *lastTarget_,
                  QStringLiteral("with automatic questions off the target moved from %1 to %2")
                          .arg(lastTarget_->text(), target.text()) +
                      posed);
  } else {
    const ClockTarget shown{before.hr % 12 == 0 ? 12 : before.hr % 12, before.mn % 60};
    ORACLE_EXPECT(target == shown, QStringLiteral("with automatic questions off the first target "
                                                  "%1 is not the clock's time %2")
                                           .arg(target.text(), shown.text()) +
                                       posed);
  }
  ORACLE_EXPECT(!(s.Hr % 12 == target.hour % 12 && s.Mn == target.minute),
                QStringLiteral("the hands start on the target %1").arg(target.text()) + posed);
  setting_ = target;
  lastTarget_ = target;
  ++settingQuestions;
}

// A checked set-the-clock question: the hour hand is right when the clock reads the target's
// hour, the minute hand when it stands on the target's minute, judged on the hands as they were
// when the checking event came. Numerals and pause as for a reading answer; after a wrong answer
// the hands stand on the target, after a right one they stay. Returns whether both were right.
bool Storm::judgeSettingCheck() {
  const ClockTarget &t = *setting_;
  const AtInput &a = atInput_;
  const ClockState &s = fixture::practice(*form_).state();
  const bool hourRight = a.hr % 12 == t.hour % 12, minuteRight = a.mn % 60 == t.minute;
  const QString answer =
      QStringLiteral(" (target %1, hands at %2:%3)").arg(t.text()).arg(a.hr).arg(a.mn);
  using fixture::Shown;
  ORACLE_EXPECT(
      fixture::markShown(fixture::txtResult1(*form_)) == (hourRight ? Shown::Check : Shown::Cross),
      QStringLiteral("hour hand's mark") + answer);
  ORACLE_EXPECT(fixture::markShown(fixture::txtResult2(*form_)) ==
                    (minuteRight ? Shown::Check : Shown::Cross),
                QStringLiteral("minute hand's mark") + answer);
  if (hourRight && minuteRight) {
    ORACLE_EXPECT(s.Hr == a.hr && s.Mn == a.mn,
                  QStringLiteral("a right clock moved to %1:%2").arg(s.Hr).arg(s.Mn) + answer);
  } else {
    // After a wrong answer the hands glide from the pupil's clock to the target: the oracle plays
    // the glide out, and then they must stand on the target.
    if (Timer *glide = form_->findChild<Timer *>(QStringLiteral("timGlide"))) {
      for (int frame = 0; glide->Enabled() && frame < 100; ++frame) fixture::fire(glide);
    }
    ORACLE_EXPECT(s.Hr % 12 == t.hour % 12 && s.Mn == t.minute,
                  QStringLiteral("after a wrong answer the hands show %1:%2, not the target")
                          .arg(s.Hr)
                          .arg(s.Mn) +
                      answer);
  }
  const bool hourShown = hourRight ? a.hourNumerals : true;
  const bool minuteShown = hourRight ? (minuteRight ? a.minuteNumerals : true) : false;
  ORACLE_EXPECT(groupShown(hourNumerals_) == hourShown, QStringLiteral("hour numerals") + answer);
  ORACLE_EXPECT(groupShown(minuteNumerals_) == minuteShown,
                QStringLiteral("minute numerals") + answer);
  const int pause = hourRight && minuteRight ? 500 : 2150;
  ORACLE_EXPECT(fixture::practice(*form_).timNext->Enabled() &&
                    fixture::practice(*form_).timNext->Interval() == pause,
                QStringLiteral("next question after %1 ms")
                        .arg(fixture::practice(*form_).timNext->Interval()) +
                    answer);
  return hourRight && minuteRight;
}

// After every event: a set-the-clock target stays in its boxes whatever is typed; a new check
// is judged by its practice and counted; a new level starts the count again under its name.
void Storm::judgePractice(bool marksBefore) {
  const QLineEdit *hourBox = fixture::ansHour(*form_), *minuteBox = fixture::ansMinute(*form_);
  if (setting_) {
    ORACLE_EXPECT(
        hourBox->isReadOnly() && minuteBox->isReadOnly() &&
            hourBox->text() == QString::number(setting_->hour) &&
            minuteBox->text() == QString::number(setting_->minute),
        QStringLiteral("the boxes show \"%1\":\"%2\"%3, not the target %4")
            .arg(hourBox->text(), minuteBox->text(),
                 hourBox->isReadOnly() ? QString() : QStringLiteral(" (open)"), setting_->text()));
  }
  if (!marksBefore && marksSet()) {
    note(QStringLiteral("answer checked"));
    const bool right = setting_ ? judgeSettingCheck() : judgeCheck();
    lastCheck_ = setting_ ? QStringLiteral("set-the-clock check, target %1, hands at %2:%3")
                                .arg(setting_->text())
                                .arg(atInput_.hr)
                                .arg(atInput_.mn)
                          : QStringLiteral("reading check, typed \"%1\":\"%2\" at %3:%4")
                                .arg(beforeCheck_.hour, beforeCheck_.minute)
                                .arg(beforeCheck_.hr)
                                .arg(beforeCheck_.mn);
    lastCheck_ += right ? QStringLiteral(", right") : QStringLiteral(", not both right");
    ++checks;
    if (right) ++bothRight;
    if (setting_) {
      ++settingChecks;
      if (right) ++settingRight;
    }
    ++tally_.answered;
    if (right) ++tally_.right;
  }
  if (levelChanges_ > 0) {
    levelChanges += levelChanges_;
    levelChanges_ = 0;
    tally_ = TallyCount{0, 0, fixture::cbLevel(*form_)->currentText()};
  }
  const QString tally = fixture::txtTally(*form_)->text();
  ORACLE_EXPECT(
      tally == tally_.text(),
      QStringLiteral("the tally reads \"%1\", not \"%2\" (last answer: %3)")
          .arg(tally, tally_.text(), lastCheck_.isEmpty() ? QStringLiteral("none") : lastCheck_));
}

// An hour-drag tick: the hour hand points at the pointer, and the time drawn is the one the
// pointer's direction stands for, to the nearest minute (half a degree a minute).
void Storm::judgeHourTick() {
  const ClockState &s = fixture::practice(*form_).state();
  if (s.newX == 300 && s.newY == 300) return;
  const double angle = pointerClockAngle(s.newX, s.newY);
  const int drawn = s.Hr * 60 + s.Mn;
  ORACLE_EXPECT(s.Mn >= 0 && s.Mn < 60 && circular(drawn, angle * 2, 720) <= 0.5 + 1e-6,
                QStringLiteral("hour drag to %1,%2 (%3 degrees) gave %4:%5")
                    .arg(s.newX)
                    .arg(s.newY)
                    .arg(angle)
                    .arg(s.Hr)
                    .arg(s.Mn));
  ORACLE_EXPECT(faceAt(*form_, angle, 100) == s.HrArmColor,
                QStringLiteral("hour hand not toward the pointer"));
  ORACLE_EXPECT(faceAt(*form_, s.Mn * 6, 190) == s.MnArmColor,
                QStringLiteral("minute hand not at minute %1").arg(s.Mn));
}

// A minute-drag tick: the minute is the pointer's direction to the nearest minute, and the hour
// moves on one when the minute hand passes 12 forwards, back one when it passes 12 backwards.
void Storm::judgeMinuteTick(int hrBefore, int mnBefore) {
  const ClockState &s = fixture::practice(*form_).state();
  if (s.newX == 300 && s.newY == 300) return;
  const double angle = pointerClockAngle(s.newX, s.newY);
  ORACLE_EXPECT(circular(s.Mn * 6, angle, 360) <= 3 + 1e-6,
                QStringLiteral("minute drag to %1,%2 (%3 degrees) gave minute %4")
                    .arg(s.newX)
                    .arg(s.newY)
                    .arg(angle)
                    .arg(s.Mn));
  const auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  const int forward = (hrBefore + 1) % 12, back = (hrBefore + 11) % 12, same = hrBefore % 12;
  const QString move = QStringLiteral("minute %1 -> %2 moved the hour %3 -> %4")
                           .arg(mnBefore)
                           .arg(s.Mn)
                           .arg(hrBefore)
                           .arg(s.Hr);
  if (in(mnBefore, 45, 59) && in(s.Mn, 0, 15)) {
    ORACLE_EXPECT(s.Hr == forward, move);
  } else if (in(mnBefore, 1, 15) && in(s.Mn, 45, 59)) {
    ORACLE_EXPECT(s.Hr == back, move);
  } else if (mnBefore == 0 && in(s.Mn, 45, 59)) {
    // Back from exactly 12: back one unless the hand had just come forward onto 12.
    ORACLE_EXPECT(s.Hr == back || s.Hr == same, move);
  } else {
    ORACLE_EXPECT(s.Hr == same, move);
  }
  ORACLE_EXPECT(faceAt(*form_, angle, 190) == s.MnArmColor,
                QStringLiteral("minute hand not toward the pointer"));
  ORACLE_EXPECT(faceAt(*form_, s.Hr * 30 + s.Mn * 0.5, 100) == s.HrArmColor,
                QStringLiteral("hour hand not at %1:%2").arg(s.Hr).arg(s.Mn));
}

// A drag tick that drew nothing: a hand held still. It may rest only with the pointer and the
// time where the last tick of that hand left them, and then it changes nothing. Returns false
// when the tick was not such a rest (then it is judged as any tick).
bool Storm::judgeRestingTick(int which, const ClockState &before) {
  const ClockState &s = fixture::practice(*form_).state();
  const std::optional<std::array<int, 4>> &last = lastTick_[which - 2];
  if (!last || *last != std::array<int, 4>{before.newX, before.newY, before.Hr, before.Mn}) {
    return false;
  }
  ORACLE_EXPECT(s.Hr == before.Hr && s.Mn == before.Mn && s.oldMn == before.oldMn &&
                    s.RunningDirection == before.RunningDirection,
                QStringLiteral("a resting drag tick changed the time"));
  return true;
}

void Storm::note(const QString &text) {
  const QString line = QStringLiteral("#%1 %2").arg(index_).arg(text);
  if (trace_) std::printf("%s\n", qPrintable(line));
  last_.push_back(line);
  if (last_.size() > eventsShown) last_.pop_front();
}

QByteArray Storm::report(const char *what) const {
  QString text = QStringLiteral(
                     "%1 broken; seed %2 (replay: VANTOR_STORM_SEED=%2 "
                     "VANTOR_STORM_EVENTS=%3 VANTOR_STORM_EXACT=%4)\nlast events:\n")
                     .arg(QString::fromUtf8(what))
                     .arg(seed_)
                     .arg(index_ + 1)
                     .arg(exact_ ? 1 : 0);
  for (const QString &line : last_) text += QStringLiteral("  ") + line + QLatin1Char('\n');
  text += QStringLiteral("state: ") + fixture::describe(fixture::practice(*form_).state());
  return text.toUtf8();
}

void Storm::windowMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button) {
  // Now and then two presses come close enough together to make a double click.
  timestamp_ += chance(0.2) ? between(1, 100) : between(100, 1500);
  if (type == QEvent::MouseButtonPress) held_ |= button;
  if (type == QEvent::MouseButtonRelease) held_ &= ~Qt::MouseButtons(button);
  QWindow *window = form_->windowHandle();
  qt_handleMouseEvent(window, pos, window->mapToGlobal(pos), held_, button, type, Qt::NoModifier,
                      timestamp_);
}

// A click; when the button is already held, only its release.
void Storm::windowClick(QPoint pos, Qt::MouseButton button) {
  if (!held_.testFlag(button)) windowMouse(QEvent::MouseButtonPress, pos, button);
  windowMouse(QEvent::MouseButtonRelease, pos, button);
}

// A key goes to the window with the keyboard: the level list while it is open (a desktop
// gives an open list the keyboard; the headless platform cannot, so the storm does).
void Storm::key(int code, Qt::KeyboardModifiers mods, const QString &text) {
  QWidget *popup = QApplication::activePopupWidget();
  QWindow *window = popup ? popup->windowHandle() : form_->windowHandle();
  qt_handleKeyEvent(window, QEvent::KeyPress, code, mods, text, false, 1);
  qt_handleKeyEvent(window, QEvent::KeyRelease, code, mods, text, false, 1);
}

Qt::MouseButton Storm::freeButton() {
  static constexpr std::array<Qt::MouseButton, 3> all = {Qt::LeftButton, Qt::RightButton,
                                                         Qt::MiddleButton};
  QList<Qt::MouseButton> free;
  for (Qt::MouseButton b : all) {
    if (!held_.testFlag(b)) free << b;
  }
  return free.isEmpty() ? Qt::NoButton : free.at(below(free.size()));
}

Qt::MouseButton Storm::heldButton() {
  QList<Qt::MouseButton> held;
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    if (held_.testFlag(b)) held << b;
  }
  return held.isEmpty() ? Qt::NoButton : held.at(below(held.size()));
}

// A point on a hand as the face shows it now, found by looking along random directions from
// the middle; a random point of the face when none turns up.
QPoint Storm::handPoint() {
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
QPoint Storm::anyPoint() {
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

bool Storm::fireTimer(int which) {
  Timer *timers[] = {fixture::practice(*form_).timDraw, fixture::practice(*form_).timNext,
                     fixture::practice(*form_).timOnOrderHour,
                     fixture::practice(*form_).timOnOrderMinute};
  Timer *timer = timers[which];
  note(QStringLiteral("tick %1").arg(timer->objectName()));
  const int hrBefore = fixture::practice(*form_).state().Hr,
            mnBefore = fixture::practice(*form_).state().oldMn;
  const ClockState before = fixture::practice(*form_).state();
  const qint64 pictureBefore = fixture::img(*form_)->picture().cacheKey();
  beforeTick_ = beforeTick();
  fixture::fire(timer);
  const bool drawn = fixture::img(*form_)->picture().cacheKey() != pictureBefore;
  if (which >= 2 && (drawn || !judgeRestingTick(which, before))) {
    if (which == 2) judgeHourTick();
    if (which == 3) judgeMinuteTick(hrBefore, mnBefore);
    const ClockState &s = fixture::practice(*form_).state();
    lastTick_[which - 2] = std::array<int, 4>{s.newX, s.newY, s.Hr, s.Mn};
  }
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

void Storm::realEvents() {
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
bool Storm::focusFace() {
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

QString Storm::randomText() {
  static const QString pool = QStringLiteral("0123456789012345678901234567890abcXYZ -+.,:\t\n時鐘");
  QString text;
  const int length = chance(0.1) ? between(0, 200) : between(0, 4);
  for (int i = 0; i < length; ++i) text += pool.at(below(static_cast<int>(pool.size())));
  return text;
}

bool Storm::step(int index) {
  index_ = index;
  const int kind = kind_(rng_);
  ++kinds[kind];
  const bool marksBefore = marksSet();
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
    case PracticeKey: {
      // The other of reading and setting the clock, picked from the practice choice's list.
      const bool setting = fixture::practiceChosen(*form_) == QStringLiteral("撥鐘");
      note(QStringLiteral("practice %1").arg(setting ? "讀鐘" : "撥鐘"));
      fixture::choosePractice(*form_, setting ? QStringLiteral("讀鐘") : QStringLiteral("撥鐘"));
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
    case LevelMouse: {
      // The level choice by mouse: a click opens its list; while the list is open the pointer
      // moves over an entry, Enter takes it, Escape or a click elsewhere closes the list.
      QComboBox *choice = fixture::cbLevel(*form_);
      QWidget *list = choice->view()->window();
      if (!list->isVisible()) {
        if (chance(0.2)) {
          const QPoint p = inside(choice);
          const int delta = chance(0.5) ? 120 : -120;
          note(QStringLiteral("wheel %1 on cbLevel at %2").arg(delta).arg(pointText(p)));
          const QPointF local = choice->mapFrom(form_, p);
          QWheelEvent wheel(local, choice->mapToGlobal(local), QPoint(), QPoint(0, delta), held_,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
          QApplication::sendEvent(choice, &wheel);
          break;
        }
        const QPoint p = inside(choice);
        note(QStringLiteral("click cbLevel at %1").arg(pointText(p)));
        windowClick(p, Qt::LeftButton);
        break;
      }
      switch (below(4)) {
        case 0:
        case 1: {
          QWidget *viewport = choice->view()->viewport();
          const int row = below(choice->count());
          const QPoint p = viewport->mapTo(
              list, choice->view()->visualRect(choice->model()->index(row, 0)).center());
          note(QStringLiteral("move over level list entry %1 at %2").arg(row).arg(pointText(p)));
          timestamp_ += between(100, 1500);
          qt_handleMouseEvent(list->windowHandle(), p, list->windowHandle()->mapToGlobal(p), held_,
                              Qt::NoButton, QEvent::MouseMove, Qt::NoModifier, timestamp_);
          break;
        }
        case 2:
          note(QStringLiteral("Enter in the level list"));
          key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
          break;
        default:
          note(QStringLiteral("Escape in the level list"));
          key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
          break;
      }
      break;
    }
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
      if (!setting_) {
        note(QStringLiteral("no clock to set"));
        break;
      }
      if (!focusFace()) break;
      const int which = below(4);  // 0, 1: both hands; 2: the minute hand only; 3: the hour only
      if (which != 3) {
        const int ahead = (setting_->minute - fixture::practice(*form_).state().Mn % 60 + 60) % 60;
        const bool forward = ahead <= 30;
        note(QStringLiteral("minute hand %1 %2 minutes on the face")
                 .arg(forward ? QStringLiteral("forward") : QStringLiteral("back"))
                 .arg(forward ? ahead : 60 - ahead));
        for (int i = 0; i < (forward ? ahead : 60 - ahead); ++i) {
          key(forward ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier, QString());
        }
      }
      if (which != 2) {
        const int ahead = (setting_->hour - fixture::practice(*form_).state().Hr % 12 + 12) % 12;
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
  judgePractice(marksBefore);
  if (fixture::practiceChosen(*form_) == QStringLiteral("撥鐘")) ++practiceEvents;
  return drew;
}

}  // namespace

// Checks one rule; on failure reports the seed, the last events and the state, and leaves the
// calling function.
#define STORM_VERIFY(cond)                                                               \
  do {                                                                                   \
    if (!(cond)) {                                                                       \
      QTest::qVerify(false, #cond, storm.report(#cond).constData(), __FILE__, __LINE__); \
      return;                                                                            \
    }                                                                                    \
  } while (0)

class StormTest : public QObject {
  Q_OBJECT

  // The rules that hold after every event.
  static void verifyState(const TForm71 &form, const Storm &storm, bool drawn) {
    const ClockState &s = fixture::practice(form).state();
    STORM_VERIFY(s.Hr >= 0 && s.Hr <= 12);
    STORM_VERIFY(s.Mn >= 0 && s.Mn <= 60);
    if (drawn) {
      STORM_VERIFY(s.Hr <= 11);
      STORM_VERIFY(s.Mn <= 59);
    }
    STORM_VERIFY(s.oldMn >= 0 && s.oldMn <= 59);
    STORM_VERIFY(s.RunningDirection >= 0 && s.RunningDirection <= 2);
    STORM_VERIFY(s.RandomMode == fixture::cbRandomMode(form)->isChecked());

    // The hands are told apart by colour, so their colours never meet.
    STORM_VERIFY(isPaletteColour(s.HrArmColor));
    STORM_VERIFY(isPaletteColour(s.MnArmColor) || s.MnArmColor == colors::clFuchsia);
    STORM_VERIFY(s.HrArmColor != s.MnArmColor);
    int hidden = 0;
    for (const Swatch *swatch : storm.minuteSwatches()) {
      if (!swatch->isVisibleTo(&form)) {
        ++hidden;
        STORM_VERIFY(swatch->colour() == s.HrArmColor);
      }
    }
    STORM_VERIFY(hidden == 1);

    // A drag timer runs only while its hand is held.
    STORM_VERIFY(!fixture::practice(form).timOnOrderHour->Enabled() || s.HourArm);
    STORM_VERIFY(!fixture::practice(form).timOnOrderMinute->Enabled() || s.MinuteArm);

    // The answer lock: both boxes together; a marked answer always has the next question armed,
    // both boxes filled and both marks set; an open question has no marks.
    const bool locked = fixture::ansHour(form)->isReadOnly();
    STORM_VERIFY(locked == fixture::ansMinute(form)->isReadOnly());
    const bool settingShown = fixture::label(form, "Label9")->text() == settingQuestion;
    STORM_VERIFY(fixture::btnCheck(form)->isVisibleTo(&form) == settingShown);
    if (locked) {
      STORM_VERIFY(!fixture::ansHour(form)->text().isEmpty() &&
                   !fixture::ansMinute(form)->text().isEmpty());
      // Marked, the next question armed; or a set-the-clock question waiting for its check.
      const bool marked = !fixture::txtResult1(form)->text().isEmpty();
      STORM_VERIFY(marked == !fixture::txtResult2(form)->text().isEmpty());
      if (marked) STORM_VERIFY(fixture::practice(form).timNext->Enabled());
      if (!marked) STORM_VERIFY(settingShown);
    } else {
      // Before the first question the marks still show their design caption.
      STORM_VERIFY(fixture::txtResult1(form)->text() == fixture::txtResult2(form)->text());
      STORM_VERIFY(fixture::txtResult1(form)->text().isEmpty() ||
                   fixture::txtResult1(form)->text() == QStringLiteral("0"));
    }
    for (const QLineEdit *box : {fixture::ansHour(form), fixture::ansMinute(form)}) {
      for (QChar c : box->text()) STORM_VERIFY(c.isDigit() && c.unicode() < 128);
      // A corrected box (yellow on red) belongs to a marked answer.
      const TColor background = look::background(box);
      STORM_VERIFY(background == colors::clWhite || background == colors::clRed);
      if (background == colors::clRed) STORM_VERIFY(locked);
      if (look::fontColour(box) == colors::clYellow) STORM_VERIFY(background == colors::clRed);
    }
    const TColor hourText = look::fontColour(fixture::ansHour(form));
    STORM_VERIFY(hourText == s.HrArmColor || hourText == colors::clYellow);

    // Exactly one hint button: the one of the box that last took the focus.
    STORM_VERIFY(fixture::btnHourHint(form)->isVisibleTo(&form) !=
                 fixture::btnMinuteHint(form)->isVisibleTo(&form));

    // Each numeral group is shown or hidden as a whole.
    for (const QList<QLabel *> *group : {&storm.hourNumerals(), &storm.minuteNumerals()}) {
      STORM_VERIFY(group->size() == 12);
      for (const QLabel *label : *group) {
        STORM_VERIFY(label->isVisibleTo(&form) == group->first()->isVisibleTo(&form));
      }
    }
  }

  // The face holds only its greys and the two hands, each in exactly its colour.
  static void verifyPicture(const TForm71 &form, const Storm &storm) {
    const QImage &picture = fixture::img(form)->picture();
    STORM_VERIFY(picture.size() == QSize(600, 600));
    const TColor hr = fixture::practice(form).state().HrArmColor,
                 mn = fixture::practice(form).state().MnArmColor;
    bool hourSeen = false, minuteSeen = false;
    for (int y = 0; y < picture.height(); ++y) {
      const uchar *row = picture.constScanLine(y);
      for (int x = 0; x < picture.width(); ++x) {
        const uchar *p = row + 3 * x;
        const TColor c = colors::fromRgb(p[0], p[1], p[2]);
        if (c == hr) {
          hourSeen = true;
        } else if (c == mn) {
          minuteSeen = true;
        } else if (!isGrey(c)) {
          const QByteArray where = QByteArray("pixel (") + QByteArray::number(x) + ',' +
                                   QByteArray::number(y) + ") = " + QByteArray::number(c, 16);
          QTest::qVerify(false, where.constData(), storm.report("face colours").constData(),
                         __FILE__, __LINE__);
          return;
        }
      }
    }
    STORM_VERIFY(hourSeen);
    STORM_VERIFY(minuteSeen);
  }

 private slots:
  void randomEventsKeepTheWindowConsistent() {
    // A fixed storm unless another is asked for: the same seed in every run, so that CI runs
    // the same events each time and a failure there replays here.
    const QByteArray seedText = qgetenv("VANTOR_STORM_SEED");
    const quint64 seed =
        seedText == "random"
            ? static_cast<quint64>(std::chrono::steady_clock::now().time_since_epoch().count())
            : envNumber("VANTOR_STORM_SEED", defaultSeed);
    const int events = static_cast<int>(envNumber("VANTOR_STORM_EVENTS", 100000));
    const bool exact = envNumber("VANTOR_STORM_EXACT", 0) != 0;
    const bool trace = envNumber("VANTOR_STORM_TRACE", 0) != 0;
    std::printf("storm: seed %llu, %d events%s (replay with VANTOR_STORM_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), events, exact ? ", exact" : "",
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);

    // Any warning from Qt (a recursive repaint, a painter on a bad device...) is a failure,
    // but for the headless platform's notes that it cannot raise or grab for the level list.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    previousHandler = qInstallMessageHandler(dropPlatformNotes);

    processRandom().seed(seed);
    QWidget elsewhere;  // another program's window, for switching away and back
    elsewhere.setObjectName(QStringLiteral("elsewhere"));
    elsewhere.resize(100, 100);
    elsewhere.show();

    // The window outlives the storm, whose watch on every event ends with it.
    std::unique_ptr<TForm71> window;
    Storm storm(elsewhere, seed, exact, trace);

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < events; ++i) {
      if (i % eventsPerWindow == 0) {
        if (window) {
          storm.releaseAll(i);
          storm.closing(i);
        }
        window.reset();
        window = std::make_unique<TForm71>();
        QVERIFY(fixture::showActive(*window));
        QVERIFY(fixture::ansHour(*window)->hasFocus());
        storm.attach(*window);
      }
      TForm71 &form = *window;
      const bool drawn = storm.step(i);
      if (!storm.oracleFailure().isEmpty()) {
        QTest::qVerify(false, "the oracle's expectation",
                       storm.report(qPrintable(storm.oracleFailure())).constData(), __FILE__,
                       __LINE__);
        return;
      }
      verifyState(form, storm, drawn);
      if (QTest::currentTestFailed()) return;
      if ((i + 1) % pictureCheckEvery == 0) {
        // A colour change since the last drawing is still waiting for its redraw: let it come.
        if (fixture::practice(form).timDraw->Enabled()) {
          fixture::fire(fixture::practice(form).timDraw);
          ++storm.redraws;
          verifyState(form, storm, true);
          if (QTest::currentTestFailed()) return;
        }
        verifyPicture(form, storm);
        if (QTest::currentTestFailed()) return;
      }
    }
    const qint64 ms = clock.elapsed();

    std::printf(
        "storm: %d events in %lld ms: %d redraws, %d hour-drag and %d minute-drag ticks, %d "
        "next questions, %d answers checked (%d both right), %d presses on a hand\n",
        events, static_cast<long long>(ms), storm.redraws, storm.hourTicks, storm.minuteTicks,
        storm.nextQuestions, storm.checks, storm.bothRight, storm.handPresses);
    QString mix;
    for (int k = 0; k < KindCount; ++k) {
      mix += QStringLiteral(" %1 %2;").arg(QString::fromLatin1(kindNames[k])).arg(storm.kinds[k]);
    }
    std::printf("storm: events by kind:%s\n", qPrintable(mix));
    std::printf(
        "storm: %d events with the practice box ticked, %d set-the-clock questions, %d checked "
        "(%d both right), %d level changes\n",
        storm.practiceEvents, storm.settingQuestions, storm.settingChecks, storm.settingRight,
        storm.levelChanges);
    // A long storm that never dragged a hand or checked an answer proves little.
    if (events >= 20000) {
      QVERIFY(storm.hourTicks > 0 && storm.minuteTicks > 0);
      QVERIFY(storm.checks > 0 && storm.bothRight > 0);
      QVERIFY(storm.nextQuestions > 0);
      QVERIFY(storm.settingChecks > storm.settingRight && storm.settingRight > 0);
      QVERIFY(storm.levelChanges > 0);
    }
  }
};

QTEST_MAIN(StormTest)
#include "tst_storm.moc"
