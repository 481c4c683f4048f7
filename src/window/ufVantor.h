#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "practice/PracticeView.h"
#include "records/AnswerRecord.h"

class AnswersAtClose;
class PupilSession;
class QLineEdit;
class ResultPage;
class SpeechWiring;
class Swatch;
class Voice;
namespace practice {
class Controller;
}
namespace records {
struct RecordsTarget;
}
namespace Ui {
class TForm71;
}

// The main window: the clock face, the palettes, the answer boxes and the practice's controls,
// all from the form file and private to it; others find a control by its object name. It is the
// view of the practice (practice::Controller), which owns the clock state, the timers and every
// rule: the window's handlers pass on what the pupil did, and the controller works on the window
// through the PracticeView interface.
//
// The window keeps the names of the original program's design: the class TForm71, the control
// names (ansHour, img, Label9, HrColor1...), the handler names, the timers' names (timDraw,
// timNext...), HrStr, SetComponentVisible, and the window's Tag (a dynamic property, as the
// controls' tags are: 1 once the window was first activated). Everything else follows Qt's
// naming.
class TForm71 : public QWidget, private PracticeView {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 1018;

  explicit TForm71(QWidget *parent = nullptr);
  ~TForm71() override;

  // Every control of the original window in form order, then the four timers. The walks over
  // groups use this order.
  const QList<QObject *> &Components() const { return components_; }

  // The practice and its level (an index into its levels) the questions follow, as if chosen.
  void startWith(records::Practice practice, int level);

  // The voice the practice speaks with (until then, a voice that is never available).
  void setVoice(std::unique_ptr<Voice> voice);

  // Shows the window centred on its screen.
  void ShowCentred();

  // Who practises and what is kept: the records of `target`, when they exist. With a class list
  // the pupil picks a name before the first question. Without this call (or without a class
  // list) nothing is kept and the window is as it always was.
  void useRecords(const records::RecordsTarget &target);
  // The records in use: those of useRecords, else where they would be by default.
  records::RecordsTarget recordsTarget() const;
  // The teacher changed the records (the class list, the room's settings): they hold from now on.
  void recordsChanged();

  // The result of a go at today's round, over the face; hidden while none is shown.
  ResultPage *resultPage() const { return resultPage_; }

  // Group operations over the component list.
  void SetComponentVisible(int aTag, bool aVisible);
  void ColorHrArm();
  void ColorMnArm();

 signals:
  // Ctrl+T: the teacher asks for the teacher's view over recordsTarget().
  void teacherViewWanted();

 protected:
  bool event(QEvent *event) override;
  // With answers still waiting for the room's server, tries once more first (AnswersAtClose).
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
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
  void cbPracticeChange(int index);
  void cbLevelChange(int index);
  void btnCheckClick();

  void makeTabChain();
  void fillChoices();
  void showLevels();
  void showRoomChoice();
  void wireControls();
  void describeControls();
  void faceResolutionChanged();
  void placeCentred();
  void offerMinuteSwatches();
  void onFocusChanged(QWidget *now);
  void makeActive(QWidget *control);
  QLineEdit *box(AnswerBox which) const;

  // PracticeView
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
  void requestRedraw() override;
  void setQuestionText(const QString &text) override;
  void setCheckButtonVisible(bool visible) override;
  void showTally(const QString &text) override;
  void focusFace() override;
  const QImage &cleanFace() const override;
  QImage &shownFace() override;
  void showFace() override;
  QPoint devicePixelIn(int x, int y) const override;
  void setAnswerRange(AnswerBox which, int low, int high, bool refuseHigher) override;
  void setAnswerUnits(const QString &hour, const QString &minute) override;
  void showPanel(std::optional<records::Practice> practice) override;
  PracticePanel *panel(records::Practice practice) override;
  // The palettes and their headings, which a practice's panel takes the place of.
  QList<QWidget *> paletteBlock() const;
  void showHourScale(bool shown);

  std::unique_ptr<Ui::TForm71> ui;
  practice::Controller *practice_ = nullptr;
  SpeechWiring *speech_ = nullptr;
  PupilSession *session_ = nullptr;
  AnswersAtClose *atClose_ = nullptr;
  ResultPage *resultPage_ = nullptr;
  QList<QObject *> components_;
  // The control that last took the focus inside this window; entering a box runs its enter
  // handler only when the focus comes from another control, not when the window is re-activated.
  QWidget *activeControl_ = nullptr;
  // The hint button that showed when a practice's panel took the palettes' place.
  QWidget *hintUnderPanel_ = nullptr;
};
