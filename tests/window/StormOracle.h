#pragma once
// The storm's oracle: after each of the storm's events it judges what the window shows. It checks
// the rules that must always hold, and from what the window showed before (boxes, marks, hands,
// level, tally) and the pointer it works out, by plain clock arithmetic, what the window must
// show next: every posed question, every checked answer, every tally and every drag tick. What
// belongs to one practice (how its questions are posed and its answers marked) its own judge
// knows; the practices' judges are listed in judges_. The oracle makes no events: it watches
// those the storm makes and those the event loop delivers, and it plays out the hands' glide
// that a wrong setting starts.

#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "StormJudge.h"
#include "StormOtherJudge.h"
#include "StormReadingJudge.h"
#include "StormSettingJudge.h"
#include "clock/Colors.h"
#include "window/Swatch.h"

namespace storm {

inline bool isGrey(TColor c) {
  return colors::red(c) == colors::green(c) && colors::green(c) == colors::blue(c);
}

inline bool isPaletteColour(TColor c) {
  return std::find(colors::palette.begin(), colors::palette.end(), c) != colors::palette.end();
}

// The pixel of the face at the given distance from the hands' origin (299, 299), in the given
// clock direction.
inline TColor faceAt(const TForm71 &form, double clockDegrees, double radius) {
  const double a = clockDegrees * pi / 180;
  return fixture::pixel(form, 299 + static_cast<int>(std::lround(radius * std::sin(a))),
                        299 - static_cast<int>(std::lround(radius * std::cos(a))));
}

// The count the tally must show: right answers, answered questions, and what it counts (the
// practice but for reading the clock, and the level once one was chosen), named once the
// practice or the level has changed.
struct TallyCount {
  int right = 0, answered = 0;
  QString level;
  QString text() const {
    const QString count = QStringLiteral("答對 %1 題／共 %2 題").arg(right).arg(answered);
    return level.isEmpty() ? count : level + QStringLiteral("：") + count;
  }
};

// Keeps a broken rule as the oracle's failure and leaves the calling function.
#define STORM_RULE(cond)                                                                         \
  do {                                                                                           \
    if (!(cond)) {                                                                               \
      sight_.expect(false, __FILE__, __LINE__, QStringLiteral("rule ") + QStringLiteral(#cond)); \
      return;                                                                                    \
    }                                                                                            \
  } while (0)

class Oracle {
 public:
  // `note` adds a line to the storm's account of its last events.
  explicit Oracle(std::function<void(const QString &)> note) : note_(std::move(note)) {
    // Every input event, before the window sees it, for the judges; and every real timer tick:
    // a next-question step that the event loop runs judges what it found then.
    inputWatcher_ = std::make_unique<EventWatcher>([this](QObject *watched, QEvent *event) {
      if (!sight_.attached()) return;
      if (event->type() == QEvent::Timer && qobject_cast<QTimer *>(watched)) {
        beforeTick_ = beforeTick();
        return;
      }
      if (sight_.marksSet()) return;
      switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut:
          for (PracticeJudge *judge : judges_) judge->inputComing();
          break;
        default:
          break;
      }
    });
    qApp->installEventFilter(inputWatcher_.get());
  }
  // The judges keep a reference to the oracle's sight.
  Oracle(const Oracle &) = delete;
  Oracle &operator=(const Oracle &) = delete;

  // Judges this window from now on. A new window is the program as it starts: reading the
  // clock, any minute, nothing counted.
  void attach(TForm71 &form) {
    sight_.attach(form);
    minuteSwatches_ = fixture::minuteSwatches(form);
    for (PracticeJudge *judge : judges_) judge->attach();
    current_ = &reading_;
    currentPractice_ = reading_.practiceName();
    tally_ = TallyCount();
    lastCheck_.clear();
    QObject::connect(fixture::cbLevel(form), &QComboBox::currentIndexChanged, &form,
                     [this](int index) {
                       ++levelChanges_;
                       note_(QStringLiteral("level choice now %1 (%2)")
                                 .arg(index)
                                 .arg(fixture::cbLevel(sight_.form())->itemText(index)));
                     });
    // Runs after the window's own handler.
    QObject::connect(sight_.practice().timNext, &Timer::OnTimer, &form, [this] { judgePosed(); });
  }
  void detach() { sight_.detach(); }

  // The first thing found wrong, with the file and line of its check; empty while all is well.
  const QString &failure() const { return sight_.failure(); }

  // The target of the set-the-clock question in hand; empty while none stands.
  const std::optional<ClockTarget> &settingTarget() const { return setting_.target(); }

  // An event of the storm is coming, and it is done: a check it made is judged by its practice
  // and counted, a new level starts the count again under its name.
  void eventComing() { marksBefore_ = sight_.marksSet(); }
  void eventDone();

  // A timer the storm fires by its handler, before and after the tick.
  struct TickStart {
    int hr = 0, oldMn = 0;
    ClockState state;
    qint64 picture = 0;
  };
  TickStart tickComing() {
    const ClockState &s = sight_.state();
    TickStart start{s.Hr, s.oldMn, s, fixture::img(sight_.form())->picture().cacheKey()};
    beforeTick_ = beforeTick();
    return start;
  }
  void tickDone(const Timer *timer, const TickStart &start);

  // The rules that hold after every event; `drawn`: the event ended with a redraw or a drag tick.
  void checkRules(bool drawn);
  // The face holds only its greys and the two hands, each in exactly its colour.
  void checkPicture();

  // What the oracle judged, for the summary.
  int checks = 0, bothRight = 0, levelChanges = 0;
  const PracticeJudge &setting() const { return setting_; }

 private:
  BeforeTick beforeTick() const {
    const QLineEdit *hour = fixture::ansHour(sight_.form());
    const QLineEdit *minute = fixture::ansMinute(sight_.form());
    return {sight_.state().Hr, sight_.state().Mn, hour->text(), minute->text(), hour->isReadOnly()};
  }
  // The judge of the practice the window's choice asks for.
  PracticeJudge &chosen() {
    for (PracticeJudge *judge : judges_) {
      if (judge->chosen()) return *judge;
    }
    return reading_;
  }
  void judgePosed();
  void judgeHourTick();
  void judgeMinuteTick(int hrBefore, int mnBefore);
  bool judgeRestingTick(int hand, const ClockState &before);

  std::function<void(const QString &)> note_;
  Sight sight_;
  ReadingJudge reading_{sight_};
  SettingJudge setting_{sight_};
  // Every practice's judge. A new practice adds its judge here.
  OtherJudge other_{sight_, {reading_.practiceName(), setting_.practiceName()}};
  const std::array<PracticeJudge *, 3> judges_ = {&reading_, &setting_, &other_};
  // The judge of the question in hand.
  PracticeJudge *current_ = &reading_;
  QString currentPractice_ = QStringLiteral("讀鐘");  // the practice of the question in hand

  std::unique_ptr<EventWatcher> inputWatcher_;
  QList<Swatch *> minuteSwatches_;
  BeforeTick beforeTick_;
  bool marksBefore_ = false;
  TallyCount tally_;
  QString lastCheck_;     // the last checked answer, for the tally's failure message
  int levelChanges_ = 0;  // changes of the level choice's index, as it reports them
  // Where the last drag tick of each hand (hour, minute) that drew found the pointer, and the
  // time it left: newX, newY, Hr, Mn.
  std::optional<std::array<int, 4>> lastTick_[2];
};

// What the tally names: the level when named, else the practice but for reading the clock.
inline QString tallyLabel(const QString &practice, const QString &level, bool nameLevel) {
  if (nameLevel) return level;
  return practice == QStringLiteral("讀鐘") ? QString() : practice;
}

// A next-question step, judged by what it posed: the question of the practice the window's
// choice asks for, judged by that practice's judge, with the marks cleared. An answer the pupil
// has begun to the question in hand is never cut short by a switch to another practice: then
// the step may leave it as it was.
inline void Oracle::judgePosed() {
  // The time line still drawn holds the next question: this step posed nothing.
  const practice::Controller &controller = sight_.practice();
  if (controller.practice(controller.lesson().current).holdsNextQuestion()) return;
  const BeforeTick &before = beforeTick_;
  const TForm71 &form = sight_.form();
  const QLineEdit *hourBox = fixture::ansHour(form), *minuteBox = fixture::ansMinute(form);
  const ClockState &s = sight_.state();
  const QString level = fixture::cbLevel(form)->currentText();
  PracticeJudge &next = chosen();
  Posed posed;
  posed.before = before;
  posed.minutes = levelMinutes(level);
  posed.otherShown = std::any_of(judges_.begin(), judges_.end(), [&next](PracticeJudge *judge) {
    return judge != &next && judge->questionShown();
  });
  posed.context = QStringLiteral(" (level %1, automatic %2, practice %3, before %4:%5)")
                      .arg(level)
                      .arg(s.RandomMode)
                      .arg(fixture::practiceChosen(form))
                      .arg(before.hr)
                      .arg(before.mn);
  ORACLE_EXPECT(sight_, !next.needsMinutes() || !posed.minutes.empty(),
                QStringLiteral("no such level") + posed.context);

  if (!hourBox->isReadOnly() && !(hourBox->text().isEmpty() && minuteBox->text().isEmpty())) {
    ORACLE_EXPECT(sight_,
                  next.practiceName() != currentPractice_ && current_->answering(before) &&
                      hourBox->text() == before.hour && minuteBox->text() == before.minute,
                  QStringLiteral("the next question left \"%1\":\"%2\" in the open boxes")
                          .arg(hourBox->text(), minuteBox->text()) +
                      posed.context);
    return;
  }
  ORACLE_EXPECT(sight_, !sight_.marksSet() && fixture::txtResult2(form)->text().isEmpty(),
                QStringLiteral("a new question kept its marks") + posed.context);
  const bool taken = next.judgePosed(posed);
  for (PracticeJudge *judge : judges_) {
    if (judge != &next) judge->left();
  }
  if (!taken) return;
  // The tally counts per practice: another practice starts it again.
  if (next.practiceName() != currentPractice_)
    tally_ = TallyCount{0, 0, tallyLabel(next.practiceName(), level, level != next.startLevel())};
  current_ = &next;
  currentPractice_ = next.practiceName();
  ++next.posed;
}

inline void Oracle::eventDone() {
  current_->judgeStanding();
  if (!marksBefore_ && sight_.marksSet()) {
    note_(QStringLiteral("answer checked"));
    const bool right = current_->judgeCheck();
    lastCheck_ = current_->lastCheck() +
                 (right ? QStringLiteral(", right") : QStringLiteral(", not both right"));
    ++checks;
    ++current_->checked;
    if (right) {
      ++bothRight;
      ++current_->right;
    }
    ++tally_.answered;
    if (right) ++tally_.right;
  }
  if (levelChanges_ > 0) {
    levelChanges += levelChanges_;
    levelChanges_ = 0;
    tally_ = TallyCount{0, 0,
                        tallyLabel(fixture::practiceChosen(sight_.form()),
                                   fixture::cbLevel(sight_.form())->currentText(), true)};
  }
  const QString tally = fixture::txtTally(sight_.form())->text();
  ORACLE_EXPECT(
      sight_, tally == tally_.text(),
      QStringLiteral("the tally reads \"%1\", not \"%2\" (last answer: %3)")
          .arg(tally, tally_.text(), lastCheck_.isEmpty() ? QStringLiteral("none") : lastCheck_));
}

// A drag tick that drew is judged by the pointer; one that drew nothing may be a hand held still.
inline void Oracle::tickDone(const Timer *timer, const TickStart &start) {
  const int hand = timer == sight_.practice().timOnOrderHour     ? 0
                   : timer == sight_.practice().timOnOrderMinute ? 1
                                                                 : -1;
  if (hand < 0) return;
  const bool drawn = fixture::img(sight_.form())->picture().cacheKey() != start.picture;
  if (drawn || !judgeRestingTick(hand, start.state)) {
    if (hand == 0) judgeHourTick();
    if (hand == 1) judgeMinuteTick(start.hr, start.oldMn);
    const ClockState &s = sight_.state();
    lastTick_[hand] = std::array<int, 4>{s.newX, s.newY, s.Hr, s.Mn};
  }
}

// An hour-drag tick: the hour hand points at the pointer, and the time drawn is the one the
// pointer's direction stands for, to the nearest minute (half a degree a minute).
inline void Oracle::judgeHourTick() {
  const ClockState &s = sight_.state();
  if (s.newX == 300 && s.newY == 300) return;
  const double angle = pointerClockAngle(s.newX, s.newY);
  const int drawn = s.Hr * 60 + s.Mn;
  ORACLE_EXPECT(sight_, s.Mn >= 0 && s.Mn < 60 && circular(drawn, angle * 2, 720) <= 0.5 + 1e-6,
                QStringLiteral("hour drag to %1,%2 (%3 degrees) gave %4:%5")
                    .arg(s.newX)
                    .arg(s.newY)
                    .arg(angle)
                    .arg(s.Hr)
                    .arg(s.Mn));
  ORACLE_EXPECT(sight_, faceAt(sight_.form(), angle, 100) == s.HrArmColor,
                QStringLiteral("hour hand not toward the pointer"));
  ORACLE_EXPECT(sight_, faceAt(sight_.form(), s.Mn * 6, 190) == s.MnArmColor,
                QStringLiteral("minute hand not at minute %1").arg(s.Mn));
}

// A minute-drag tick: the minute is the pointer's direction to the nearest minute, and the hour
// moves on one when the minute hand passes 12 forwards, back one when it passes 12 backwards.
inline void Oracle::judgeMinuteTick(int hrBefore, int mnBefore) {
  const ClockState &s = sight_.state();
  if (s.newX == 300 && s.newY == 300) return;
  const double angle = pointerClockAngle(s.newX, s.newY);
  ORACLE_EXPECT(sight_, circular(s.Mn * 6, angle, 360) <= 3 + 1e-6,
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
    ORACLE_EXPECT(sight_, s.Hr == forward, move);
  } else if (in(mnBefore, 1, 15) && in(s.Mn, 45, 59)) {
    ORACLE_EXPECT(sight_, s.Hr == back, move);
  } else if (mnBefore == 0 && in(s.Mn, 45, 59)) {
    // Back from exactly 12: back one unless the hand had just come forward onto 12.
    ORACLE_EXPECT(sight_, s.Hr == back || s.Hr == same, move);
  } else {
    ORACLE_EXPECT(sight_, s.Hr == same, move);
  }
  ORACLE_EXPECT(sight_, faceAt(sight_.form(), angle, 190) == s.MnArmColor,
                QStringLiteral("minute hand not toward the pointer"));
  ORACLE_EXPECT(sight_, faceAt(sight_.form(), s.Hr * 30 + s.Mn * 0.5, 100) == s.HrArmColor,
                QStringLiteral("hour hand not at %1:%2").arg(s.Hr).arg(s.Mn));
}

// A drag tick that drew nothing: a hand held still. It may rest only with the pointer and the
// time where the last tick of that hand left them, and then it changes nothing. Returns false
// when the tick was not such a rest (then it is judged as any tick).
inline bool Oracle::judgeRestingTick(int hand, const ClockState &before) {
  const ClockState &s = sight_.state();
  const std::optional<std::array<int, 4>> &last = lastTick_[hand];
  if (!last || *last != std::array<int, 4>{before.newX, before.newY, before.Hr, before.Mn}) {
    return false;
  }
  ORACLE_EXPECT(sight_,
                s.Hr == before.Hr && s.Mn == before.Mn && s.oldMn == before.oldMn &&
                    s.RunningDirection == before.RunningDirection,
                QStringLiteral("a resting drag tick changed the time"));
  return true;
}

inline void Oracle::checkRules(bool drawn) {
  const TForm71 &form = sight_.form();
  const ClockState &s = sight_.state();
  STORM_RULE(s.Hr >= 0 && s.Hr <= 12);
  STORM_RULE(s.Mn >= 0 && s.Mn <= 60);
  if (drawn) {
    STORM_RULE(s.Hr <= 11);
    STORM_RULE(s.Mn <= 59);
  }
  STORM_RULE(s.oldMn >= 0 && s.oldMn <= 59);
  STORM_RULE(s.RunningDirection >= 0 && s.RunningDirection <= 2);
  STORM_RULE(s.RandomMode == fixture::cbRandomMode(form)->isChecked());

  // The hands are told apart by colour, so their colours never meet.
  STORM_RULE(isPaletteColour(s.HrArmColor));
  STORM_RULE(isPaletteColour(s.MnArmColor) || s.MnArmColor == colors::clFuchsia);
  STORM_RULE(s.HrArmColor != s.MnArmColor);
  // The minute palette hides the hour hand's colour; a practice's panel hides both palettes.
  const bool panelShown =
      form.findChild<QWidget *>(QStringLiteral("dayPanel"))->isVisibleTo(&form) ||
      form.findChild<QWidget *>(QStringLiteral("elapsedPanel"))->isVisibleTo(&form);
  int hidden = 0;
  for (const Swatch *swatch : minuteSwatches_) {
    if (!swatch->isVisibleTo(&form)) {
      ++hidden;
      if (!panelShown) STORM_RULE(swatch->colour() == s.HrArmColor);
    }
  }
  STORM_RULE(panelShown ? hidden == 7 : hidden == 1);

  // A drag timer runs only while its hand is held.
  STORM_RULE(!sight_.practice().timOnOrderHour->Enabled() || s.HourArm);
  STORM_RULE(!sight_.practice().timOnOrderMinute->Enabled() || s.MinuteArm);

  // The answer lock: both boxes together; a marked answer always has the next question armed,
  // both boxes filled and both marks set; an open question has no marks.
  const bool locked = fixture::ansHour(form)->isReadOnly();
  STORM_RULE(locked == fixture::ansMinute(form)->isReadOnly());
  // The time-passing practices (two faces, a duration typed or the hands set from a start) keep
  // their own boxes and check button; their judge reads their marks.
  const records::Practice current = sight_.practice().lesson().current;
  const bool timePassing =
      current == records::Practice::Elapsed || current == records::Practice::Later;
  const bool settingShown = fixture::label(form, "Label9")->text() == settingQuestion;
  if (!timePassing) STORM_RULE(fixture::btnCheck(form)->isVisibleTo(&form) == settingShown);
  if (locked) {
    if (!timePassing)
      STORM_RULE(!fixture::ansHour(form)->text().isEmpty() &&
                 !fixture::ansMinute(form)->text().isEmpty());
    // Marked, the next question armed; or a set-the-clock question waiting for its check.
    const bool marked = !fixture::txtResult1(form)->text().isEmpty();
    STORM_RULE(marked == !fixture::txtResult2(form)->text().isEmpty());
    // (A time line being drawn holds the next question until it ends.)
    const practice::Controller &controller = sight_.practice();
    const bool held = controller.practice(controller.lesson().current).holdsNextQuestion();
    if (marked) STORM_RULE(controller.timNext->Enabled() || held);
    if (!marked && !timePassing) STORM_RULE(settingShown);
  } else {
    // Before the first question the marks still show their design caption.
    STORM_RULE(fixture::txtResult1(form)->text() == fixture::txtResult2(form)->text());
    STORM_RULE(fixture::txtResult1(form)->text().isEmpty() ||
               fixture::txtResult1(form)->text() == QStringLiteral("0"));
  }
  for (const QLineEdit *box : {fixture::ansHour(form), fixture::ansMinute(form)}) {
    for (QChar c : box->text()) STORM_RULE(c.isDigit() && c.unicode() < 128);
    // A corrected box (yellow on red) belongs to a marked answer.
    const TColor background = look::background(box);
    STORM_RULE(background == colors::clWhite || background == colors::clRed);
    if (background == colors::clRed) STORM_RULE(locked);
    if (look::fontColour(box) == colors::clYellow) STORM_RULE(background == colors::clRed);
  }
  const TColor hourText = look::fontColour(fixture::ansHour(form));
  STORM_RULE(hourText == s.HrArmColor || hourText == colors::clYellow);

  // Exactly one hint button: the one of the box that last took the focus; none where a
  // practice's panel stands.
  if (panelShown) {
    STORM_RULE(!fixture::btnHourHint(form)->isVisibleTo(&form) &&
               !fixture::btnMinuteHint(form)->isVisibleTo(&form));
  } else {
    STORM_RULE(fixture::btnHourHint(form)->isVisibleTo(&form) !=
               fixture::btnMinuteHint(form)->isVisibleTo(&form));
  }

  // Each numeral group is shown or hidden as a whole.
  for (const QList<QLabel *> *group : {&sight_.hourNumerals(), &sight_.minuteNumerals()}) {
    STORM_RULE(group->size() == 12);
    for (const QLabel *label : *group) {
      STORM_RULE(label->isVisibleTo(&form) == group->first()->isVisibleTo(&form));
    }
  }
}

inline void Oracle::checkPicture() {
  const QImage &picture = fixture::img(sight_.form())->picture();
  STORM_RULE(picture.size() == QSize(600, 600));
  const TColor hr = sight_.state().HrArmColor, mn = sight_.state().MnArmColor;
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
        ORACLE_EXPECT(
            sight_, false,
            QStringLiteral("face colours: pixel (%1,%2) = %3").arg(x).arg(y).arg(c, 0, 16));
        return;
      }
    }
  }
  STORM_RULE(hourSeen);
  STORM_RULE(minuteSeen);
}

#undef STORM_RULE

}  // namespace storm
