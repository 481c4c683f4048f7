#pragma once

#include <QImage>
#include <QList>
#include <QWidget>
#include <memory>

#include "clock/ClockState.h"
#include "clock/DragTickMemory.h"
#include "exercise/PracticeControls.h"
#include "practice/Lesson.h"
#include "practice/Timer.h"
#include "speech/Voice.h"
#include "window/PracticeWidgets.h"

class HandGlide;
class PupilSession;
class QLineEdit;
class SpeechWiring;
class Swatch;
namespace exercise {
struct QuestionAtCheck;
}
namespace records {
struct RecordsTarget;
}
namespace Ui {
class TForm71;
}

// The main window: the clock face, the palettes, the answer boxes and the four timers that carry
// all deferred work. Its controls come from the form file and stay private to it; others find a
// control by its object name. Its handlers are thin and call the rules in clock/ and exercise/.
//
// The window layer keeps the names of the original program's design: the class TForm71, the
// control names (ansHour, img, timNext, Label9, HrColor1...), the handler names, HrStr, the
// timers' Enabled() and OnTimer, and the fields of the clock state. Everything else follows Qt's
// naming.
class TForm71 : public QWidget, private PracticeControls {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 1018;

  explicit TForm71(QWidget *parent = nullptr);
  ~TForm71() override;

  // Every control in form order, then the four timers. The walks over groups use this order.
  const QList<QObject *> &Components() const { return components_; }

  // The clock state, and the window's first-activation flag.
  ClockState state;
  int Tag = 0;

  Timer *timDraw = nullptr;
  Timer *timNext = nullptr;
  Timer *timOnOrderHour = nullptr;
  Timer *timOnOrderMinute = nullptr;

  // The set-the-clock practice, the level choice and the tally (not in the component list).
  PracticeWidgets practice;
  // Which practice and level the questions follow, and the tally.
  exercise::Lesson lesson;
  // The spoken words (the box "說出時間", F5...) and the hands' glide to the right time after a
  // wrong setting. The window speaks once it is given a voice (setVoice).
  SpeechWiring *speech = nullptr;
  HandGlide *glide = nullptr;
  void setVoice(std::unique_ptr<Voice> voice);

  // Shows the window centred on its screen.
  void ShowCentred();

  // Who practises and what is kept: the records of `target`, when they exist. With a class list
  // the pupil picks a name before the first question. Without this call (or without a class
  // list) nothing is kept and the window is as it always was.
  void useRecords(const records::RecordsTarget &target);
  PupilSession *session() const { return session_; }
  // The records in use: those of the pupil session, else where they would be by default.
  records::RecordsTarget recordsTarget() const;
  // The teacher changed the records (the class list, the room's settings): they hold from now on.
  void recordsChanged();

  // Handlers.
  void FormCreate();
  void FormActivate();
  void timDrawTimer();
  void timNextTimer();
  void timOnOrderHourTimer();
  void timOnOrderMinuteTimer();
  void imgMouseDown(Qt::MouseButton button, int x, int y);
  void imgMouseMove(int x, int y);
  void imgMouseUp(Qt::MouseButton button, int x, int y);
  void imgKeyDown(int key);
  void HrColor1MouseDown(Swatch *sender);
  void MnColor1MouseDown(Swatch *sender);
  void ansHourEnter();
  void ansMinuteEnter();
  void ansHourKeyPress(QLineEdit *sender, QChar key);
  void btnHourHintClick();
  void btnMinuteHintClick();
  void cbRandomModeClick();
  void cbPracticeClick();
  void cbLevelChange(int index);
  void btnCheckClick();

  // Group operations over the component list.
  void SetComponentVisible(int aTag, bool aVisible);
  void ColorHrArm();
  void ColorMnArm();

 signals:
  // Ctrl+T: the teacher asks for the teacher's view over recordsTarget().
  void teacherViewWanted();

 protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void describeControls();
  void requestRedraw() override;
  void faceResolutionChanged();
  void placeCentred();
  void offerMinuteSwatches();
  void onFocusChanged(QWidget *now);
  void makeActive(QWidget *control);
  QLineEdit *box(AnswerBox which) const;
  // The spoken words and the glide around a check, and the next question held until both end.
  struct BeforeCheck;
  BeforeCheck beforeCheck() const;
  void afterCheck(const BeforeCheck &before);
  void makeSpeech();
  void openNextQuestion();
  void nextQuestionMayCome();
  void showTargetAsChosen();
  void firstQuestion();
  void pupilPicked();
  // The question in hand as its check finds it, and what the check leaves to keep.
  exercise::QuestionAtCheck questionAtCheck() const;
  void keepIfChecked(const exercise::QuestionAtCheck &question, int answeredBefore);
  // The room's setting holds the hands still during a reading question.
  bool handsHeld() const;

  // ExerciseControls
  QString answerText(AnswerBox which) const override;
  void setAnswerText(AnswerBox which, const QString &text) override;
  void setAnswerTextColour(AnswerBox which, TColor colour) override;
  void setAnswerBackground(AnswerBox which, TColor colour) override;
  bool answersLocked() const override;
  void setAnswersLocked(bool locked) override;
  void repaintAnswer(AnswerBox which) override;
  void focusAnswer(AnswerBox which) override;
  void setMark(AnswerBox which, Mark mark, const QString &spoken) override;
  void clearMark(AnswerBox which) override;
  void setNumeralsVisible(NumeralGroup group, bool visible) override;
  void colourNumerals(NumeralGroup group, TColor colour) override;
  void setHintButtonVisible(AnswerBox which, bool visible) override;
  void armNextQuestion(int milliseconds) override;
  // PracticeControls
  void setQuestionText(const QString &text) override;
  void setCheckButtonVisible(bool visible) override;
  void showTally(const QString &text) override;
  void focusFace() override;

  std::unique_ptr<Ui::TForm71> ui;
  QList<QObject *> components_;
  // The control that last took the focus inside this window; entering a box runs its enter
  // handler only when the focus comes from another control, not when the window is re-activated.
  QWidget *activeControl_ = nullptr;
  // What the last tick of each drag read and left; a tick with nothing new to do is skipped.
  drag::TickMemory hourTick_, minuteTick_;
  // timNext came while words were still said or the hands still gliding.
  bool nextQuestionDue_ = false;
  // The pupil, the records and the room's settings; none when the window keeps nothing.
  PupilSession *session_ = nullptr;
  bool firstQuestionArmed_ = false;
};
