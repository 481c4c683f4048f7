#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "clock/ClockState.h"
#include "clock/DragTickMemory.h"
#include "practice/Lesson.h"
#include "practice/Practice.h"
#include "practice/PracticeView.h"
#include "practice/Round.h"
#include "records/ClassList.h"
#include "records/RecordsTarget.h"

class HandGlide;
class Timer;

// The practice without its widgets: the clock state, the lesson and the tally, the question
// timers, the one check sequence, the waits after a check (for the words and the hands' glide),
// the level rule and what is kept of each answer. It works on a PracticeView; the window is one,
// and forwards its handlers here.
//
// The timers keep the window's names: timDraw (the redraw, 10 ms), timNext (the next question:
// 10 ms at start, then 500 or 2150 ms), timOnOrderHour and timOnOrderMinute (the drag ticks,
// 38 ms). Their handlers are public so that tests drive them as a tick would.
namespace practice {

class PupilRecords;
class SpokenWords;

class Controller : public QObject {
  Q_OBJECT

 public:
  explicit Controller(PracticeView &view, QObject *parent = nullptr);
  ~Controller() override;

  ClockState &state() { return state_; }
  const ClockState &state() const { return state_; }
  const Lesson &lesson() const { return lesson_; }
  // The practice of the question in hand, each practice by its kind, and every practice in the
  // order of the choice.
  Practice &current() const;
  Practice &practice(records::Practice kind) const;
  std::vector<records::Practice> practices() const;
  SpokenWords &spoken() const { return *spoken_; }
  HandGlide &glide() const { return *glide_; }
  // Who practises and what is kept; none while the practice keeps nothing.
  PupilRecords *records() const { return records_.get(); }

  Timer *const timDraw;
  Timer *const timNext;
  Timer *const timOnOrderHour;
  Timer *const timOnOrderMinute;

  // ---- start -----------------------------------------------------------------------------
  // The clock's starting values: hour hand blue, minute hand red, automatic questions on.
  void start();
  // The window's first activation: the first question about 10 ms later (with a class list,
  // once the pupil has picked a name). The speech engine starts once the first question is on
  // screen, or at once behind the name picker.
  void firstActivation();

  // ---- the timers --------------------------------------------------------------------------
  void timDrawTimer();
  void timNextTimer();
  void timOnOrderHourTimer();
  void timOnOrderMinuteTimer();
  // A redraw shortly; many requests close together give one redraw.
  void requestRedraw();
  void armNextQuestion(int milliseconds);
  // Draws the face at once (the view made a new clean face, for another screen density).
  void drawNow();

  // ---- what the pupil does -------------------------------------------------------------------
  // A press on the face holds every hand whose colour is under the pointer; moves drag it; a
  // release lets go.
  void facePressed(int x, int y);
  void pointerMoved(int x, int y);
  void released();
  // A key on the focused face: Enter checks, the hand keys turn a hand.
  void faceKey(int key);
  // A key in an answer box, and the check button.
  void answerKey(QChar key);
  void checkButton();
  // The focus entered an answer box; a hint button was pressed.
  void boxEntered(AnswerBox box);
  void hint(AnswerBox box);
  // The hint of the practice's panel ("時間線").
  void panelHint();
  // A key or a click: what the practice shows moving ends at once.
  void interrupt();
  // A colour for a hand from its palette.
  void pickHourColour(TColor colour);
  void pickMinuteColour(TColor colour);

  // ---- the choices -----------------------------------------------------------------------------
  // Automatic questions on or off; switched on, the next question comes after the pause.
  void setRandomMode(bool on);
  // The practice and its level for the next question; the practice comes after the current
  // pause (at once while no answer has been checked). A level is an index into the chosen
  // practice's levels.
  void choosePractice(records::Practice practice);
  void chooseLevel(int level);
  // The level chosen for a practice.
  int levelOf(records::Practice practice) const;
  // The room's settings fix the practice (and perhaps its level) for every pupil in the room:
  // the questions follow them from the next one on, and the choices above change nothing.
  bool practiceFixed() const { return roomChoice_.practice.has_value(); }
  bool levelFixed() const { return roomChoice_.level.has_value(); }

  // ---- who practises -----------------------------------------------------------------------
  // Keeps the answers in the records of `target` when they exist. With a class list the pupil
  // picks a name before the first question.
  void useRecords(const records::RecordsTarget &target);
  // The teacher changed the records: the class list and the room's settings are read again.
  void recordsChanged();
  // "換人": the next pupil picks a name.
  void choosePupil();
  // A name was picked (empty: the guest, who keeps nothing). The tally starts again.
  void pupilPicked(const QString &name);
  bool choosingPupil() const { return choosingPupil_; }

  // ---- today's round -------------------------------------------------------------------------
  // With a round set in the room, the first question of a pupil begins a go at it: its practice
  // and level, until its last question is checked; after the pause the result comes
  // (roundFinished) and no question follows. Without one the practice is endless.
  const Round &round() const { return round_; }
  // "再練一次": another go, at the round as the room has it now.
  void roundAgain();
  // The hands stay still: the practice's question is read off them, or the room's setting holds
  // them while the pupil reads the face.
  bool handsHeld() const;

 signals:
  // The view shows the name picker with these pupils (names and seat numbers).
  void pupilChoiceWanted(const QList<records::ListedPupil> &pupils);
  // A pupil was picked: the view shows whose practice it is.
  void pupilChanged();
  // The records' trouble, once; an empty message when all is well again.
  void recordsStatusChanged(const QString &message);
  // 自動升級 moved the questions of the practice in hand up to this level by itself.
  void levelRaised(int level);
  // A go at today's round began or was let go: the practice and level chosen may have changed,
  // and the choice is the round's while it runs.
  void roundChanged();
  // The go's last question was checked and its pause is over: its result.
  void roundFinished(const practice::RoundResult &result);
  // The room fixed or freed the practice or its level: the view shows the practice and level
  // chosen, and its choices locked while fixed.
  void roomChoiceChanged();

 private:
  Context context(int level);
  QString tallyLabel(records::Practice kind, int level, bool nameLevel) const;
  void check(CheckAsked asked, QChar key);
  void keep(const Checked &checked);
  void firstQuestion();
  void openNextQuestion();
  void nextQuestionMayCome();
  void showListening();
  void handsMovedBy(const ClockTime &before);
  void faceDrawn();
  void offerPupilChoice();
  void startVoiceSoon();
  void beginRoundIfSet();
  void letRoundGo();
  void followRoom();
  void setLevel(int level);

  PracticeView &view_;
  ClockState state_;
  Lesson lesson_;
  std::vector<std::unique_ptr<Practice>> practices_;
  SpokenWords *spoken_ = nullptr;
  HandGlide *glide_ = nullptr;
  std::unique_ptr<PupilRecords> records_;
  // What the last tick of each drag read and left; a tick with nothing new to do is skipped.
  drag::TickMemory hourTick_, minuteTick_;
  bool activated_ = false;
  bool firstQuestionArmed_ = false;
  bool questionPosed_ = false;
  bool voiceStartAsked_ = false;
  // timNext came while words were still said or the hands still gliding.
  bool nextQuestionDue_ = false;
  bool choosingPupil_ = false;
  Round round_;
  int roundLevel_ = 0;
  bool roundResultShown_ = false;
  QElapsedTimer steady_;
  // What the room's settings fix; nothing without records.
  struct RoomChoice {
    std::optional<records::Practice> practice;
    std::optional<int> level;  // an index into the practice's levels
    bool operator==(const RoomChoice &other) const {
      return practice == other.practice && level == other.level;
    }
  };
  RoomChoice roomChoice_;
};

}  // namespace practice
