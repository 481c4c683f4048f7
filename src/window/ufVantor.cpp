#include "window/ufVantor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <future>

#include "clock/FacePicture.h"
#include "clock/Palette.h"
#include "clock/PointerMapping.h"
#include "clock/TimeSteps.h"
#include "exercise/Exercise.h"
#include "exercise/Random.h"
#include "look/FormLook.h"
#include "practice/AnswerNotes.h"
#include "practice/HandGlide.h"
#include "records/RecordsTarget.h"
#include "ui_ufVantor.h"
#include "window/Accessibility.h"
#include "window/AnswerBoxInput.h"
#include "window/EnterClicks.h"
#include "window/Placement.h"
#include "window/PupilSession.h"
#include "window/SpeechWiring.h"

namespace {
// The window's outer height is the face's height plus this; the title bar and frame take 30 of
// it, which leaves the face's blank bottom rows below the client area.
constexpr int outerHeightOverFace = 26;
constexpr int titleBarAndFrame = 30;

constexpr TColor checkColour = colors::clBlue;
constexpr TColor crossColour = colors::clRed;
}  // namespace

// What a check needs to know of the moment before it: whether it counts (the tally moves on
// each check), which practice it belongs to and where the pupil put the hands.
struct TForm71::BeforeCheck {
  int answered;
  int right;
  exercise::Stage stage;
  ClockTime hands;
};

TForm71::TForm71(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm71>()) {
  // The clean face takes a few milliseconds to draw: do it while the controls are being made.
  // It is drawn for the density of the screen the window opens on.
  std::future<QImage> cleanFace =
      std::async(std::launch::async, face::makeCleanFace, screen()->devicePixelRatio());
  ui->setupUi(this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(ClientWidth, height());
  look::applyFormLook(this);

  const QImage clean = cleanFace.get();
  ui->img->setPicture(clean);
  ui->imgCopy->setPicture(clean);

  for (QLineEdit *answer : {ui->ansHour, ui->ansMinute}) {
    makeForgivingAnswerBox(answer);
    answer->installEventFilter(this);
  }
  for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
           ui->btnHourHint, ui->btnMinuteHint, ui->cbRandomMode}) {
    clickOnEnter(button);
  }
  // The whole Tab chain: the answer boxes, the hint buttons and the mode box, then the face and
  // the swatches. The face and the swatches stand before the hour box in the form, so the hour box
  // is named as the control that takes the focus when the window first opens.
  QWidget *previous = nullptr;
  for (QWidget *next : std::initializer_list<QWidget *>{
           ui->ansHour,  ui->ansMinute, ui->btnHourHint, ui->btnMinuteHint, ui->cbRandomMode,
           ui->img,      ui->HrColor1,  ui->HrColor2,    ui->HrColor3,      ui->HrColor4,
           ui->HrColor5, ui->HrColor6,  ui->HrColor7,    ui->MnColor1,      ui->MnColor2,
           ui->MnColor3, ui->MnColor4,  ui->MnColor5,    ui->MnColor6,      ui->MnColor7}) {
    if (previous) setTabOrder(previous, next);
    previous = next;
  }
  ui->ansHour->setFocus();

  for (QObject *child : children()) {
    if (child->isWidgetType()) components_.append(child);
  }
  // The four timers, after the controls in the component list. All start off.
  struct TimerEntry {
    Timer *TForm71::*field;
    const char *name;
    int intervalMs;
    void (TForm71::*handler)();
  };
  static const TimerEntry timers[] = {
      {&TForm71::timDraw, "timDraw", 10, &TForm71::timDrawTimer},
      {&TForm71::timNext, "timNext", 10, &TForm71::timNextTimer},
      {&TForm71::timOnOrderHour, "timOnOrderHour", 38, &TForm71::timOnOrderHourTimer},
      {&TForm71::timOnOrderMinute, "timOnOrderMinute", 38, &TForm71::timOnOrderMinuteTimer},
  };
  for (const TimerEntry &entry : timers) {
    Timer *timer = new Timer(QString::fromLatin1(entry.name), entry.intervalMs, this);
    this->*entry.field = timer;
    components_ << timer;
    connect(timer, &Timer::OnTimer, this, entry.handler);
  }

  // Made after the component list, so the list holds only the window's own controls.
  practice = makePracticeWidgets(this);
  connect(practice.cbPractice, &QCheckBox::toggled, this, &TForm71::cbPracticeClick);
  connect(practice.cbLevel, &QComboBox::currentIndexChanged, this, &TForm71::cbLevelChange);
  connect(practice.btnCheck, &QPushButton::clicked, this, &TForm71::btnCheckClick);
  clickOnEnter(practice.cbPractice);
  clickOnEnter(practice.btnCheck);
  makeSpeech();

  connect(ui->img, &FaceView::mouseDown, this, &TForm71::imgMouseDown);
  connect(ui->img, &FaceView::mouseMove, this, &TForm71::imgMouseMove);
  connect(ui->img, &FaceView::mouseUp, this, &TForm71::imgMouseUp);
  connect(ui->img, &FaceView::keyDown, this, &TForm71::imgKeyDown);
  connect(ui->img, &FaceView::resolutionChanged, this, &TForm71::faceResolutionChanged,
          Qt::QueuedConnection);
  for (QObject *c : components_) {
    if (auto *swatch = qobject_cast<Swatch *>(c)) {
      connect(swatch, &Swatch::pressed, this,
              look::tagOf(swatch) == palette::hourSwatchTag ? &TForm71::HrColor1MouseDown
                                                            : &TForm71::MnColor1MouseDown);
    }
  }
  connect(ui->btnHourHint, &QPushButton::clicked, this, &TForm71::btnHourHintClick);
  connect(ui->btnMinuteHint, &QPushButton::clicked, this, &TForm71::btnMinuteHintClick);
  connect(ui->cbRandomMode, &QCheckBox::toggled, this, &TForm71::cbRandomModeClick);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget *, QWidget *now) { onFocusChanged(now); });
  describeControls();
  auto *teacherKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
  connect(teacherKey, &QShortcut::activated, this, &TForm71::teacherViewWanted);

  FormCreate();
}

void TForm71::describeControls() {
  access::installFactory();
  access::nameAnswerBox(ui->ansHour, AnswerBox::Hour, ui->Label6->text());
  access::nameAnswerBox(ui->ansMinute, AnswerBox::Minute, ui->Label7->text());
  access::nameFace(ui->img);
  for (QObject *c : components_) {
    if (auto *swatch = qobject_cast<Swatch *>(c)) {
      access::nameSwatch(swatch, look::tagOf(swatch) == palette::hourSwatchTag ? AnswerBox::Hour
                                                                               : AnswerBox::Minute);
    }
  }
  for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
           ui->btnHourHint, ui->btnMinuteHint, ui->cbRandomMode}) {
    access::nameByCaption(button);
  }
}

TForm71::~TForm71() {
  // Closing the window moves the focus; by then this object is no longer a TForm71, so its
  // focus handler must not run.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TForm71::ShowCentred() {
  placeCentred();
  show();
  activateWindow();
}

// The frame is known only once a window manager has put one round the shown window; until then
// the client area stands for it. A top-level's position is that of its frame.
void TForm71::placeCentred() {
  const QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
  move(centredFramePosition(on->geometry(), on->availableGeometry(), frameGeometry().size()));
}

// ---- start-up --------------------------------------------------------------------------

void TForm71::FormCreate() {
  setFixedHeight(ui->img->height() + outerHeightOverFace - titleBarAndFrame);
  state.HourArm = false;
  state.MinuteArm = false;
  state.HrArmColor = colors::clBlue;
  state.MnArmColor = colors::clRed;
  state.RandomMode = true;
  state.RunningDirection = 0;
  // The minute palette never offers the hour hand's colour: two hands of one colour could not
  // be told apart on the face.
  offerMinuteSwatches();
  look::setFontColour(ui->ansHour, state.HrArmColor);
  look::setFontColour(ui->ansMinute, state.MnArmColor);
}

void TForm71::FormActivate() {
  if (Tag != 0) return;
  Tag = 1;
  // With a class list the first question waits for the pupil's name.
  if (session_ && session_->choosing()) return;
  firstQuestion();
}

void TForm71::firstQuestion() {
  firstQuestionArmed_ = true;
  if (state.RandomMode) exercise::setFirstTime(state, processRandom());
  requestRedraw();
  timNext->setEnabled(true);
}

bool TForm71::event(QEvent *event) {
  if (event->type() == QEvent::WindowActivate) {
    // By the first activation the window manager has framed the window: centre the frame.
    if (Tag == 0 && frameGeometry().size() != size()) placeCentred();
    FormActivate();
  }
  return QWidget::event(event);
}

// ---- timers ----------------------------------------------------------------------------

void TForm71::requestRedraw() {
  timDraw->restart();
}

void TForm71::timDrawTimer() {
  timDraw->setEnabled(false);
  face::drawClock(state, ui->imgCopy->picture(), ui->img->picture());
  ui->img->update();
  if (session_) session_->frameShown();
}

void TForm71::timNextTimer() {
  timNext->setEnabled(false);
  // No question behind the name picker: the pupil has not seen it.
  if (session_ && session_->choosing()) return;
  // The pause after a check lasts until the words end and the hands have landed.
  if (speech->wordsPending() || glide->running()) {
    nextQuestionDue_ = true;
    return;
  }
  openNextQuestion();
}

// A drag tick with a still pointer and an unchanged time would only draw the same face again:
// it does nothing, so a hand held still stays still and the program rests.
void TForm71::timOnOrderHourTimer() {
  if (!hourTick_.hasWork(state)) return;
  const ClockTime before = shownTime(state);
  timDraw->setEnabled(false);
  drag::hourDragTick(state, ui->imgCopy->picture(), ui->img->picture());
  ui->img->update();
  hourTick_.remember(state);
  if (session_ && !shownTime(state).sameClock(before)) session_->handsMoved();
}

void TForm71::timOnOrderMinuteTimer() {
  if (!minuteTick_.hasWork(state)) return;
  const ClockTime before = shownTime(state);
  timDraw->setEnabled(false);
  drag::minuteDragTick(state, ui->imgCopy->picture(), ui->img->picture());
  ui->img->update();
  requestRedraw();
  minuteTick_.remember(state);
  if (session_ && !shownTime(state).sameClock(before)) session_->handsMoved();
}

// The window went to a screen of another density: draw the face anew for it, at once, so that
// the pixels shown and the pixels that pick a hand stay the same.
void TForm71::faceResolutionChanged() {
  const qreal scale = ui->img->devicePixelRatioF();
  if (scale == ui->imgCopy->picture().devicePixelRatio()) return;
  ui->imgCopy->setPicture(face::makeCleanFace(scale));
  if (Tag == 0) {
    ui->img->setPicture(ui->imgCopy->picture());  // no hands before the first activation
  } else {
    timDrawTimer();
  }
}

// ---- dragging a hand -------------------------------------------------------------------

void TForm71::imgMouseDown(Qt::MouseButton, int x, int y) {
  if (handsHeld()) return;
  glide->stop();
  hourTick_.forget();
  minuteTick_.forget();
  // The pixel that the pupil sees under the pointer, on a dense screen one of several.
  const QPoint seen = ui->img->devicePixelIn(x, y);
  if (face::pixelAt(ui->img->picture(), seen.x(), seen.y()) == state.MnArmColor) {
    state.MinuteArm = true;
    // The hour carry measures from where the hand is taken, not from an earlier drag.
    state.oldMn = state.Mn;
  }
  if (face::pixelAt(ui->img->picture(), seen.x(), seen.y()) == state.HrArmColor)
    state.HourArm = true;
}

void TForm71::imgMouseMove(int x, int y) {
  if (state.HourArm) {
    state.newX = x;
    state.newY = y;
    if (!timOnOrderHour->Enabled()) timOnOrderHour->setEnabled(true);
  }
  if (state.MinuteArm) {
    state.newX = x;
    state.newY = y;
    if (!timOnOrderMinute->Enabled()) timOnOrderMinute->setEnabled(true);
  }
}

void TForm71::imgMouseUp(Qt::MouseButton, int, int) {
  if (state.HourArm) {
    state.HourArm = false;
    timOnOrderHour->setEnabled(false);
  }
  if (state.MinuteArm) {
    state.MinuteArm = false;
    timOnOrderMinute->setEnabled(false);
  }
}

// A key on the focused face turns a hand by a minute or an hour, redrawn as any change is; Enter
// checks the hands while the pupil sets the clock.
void TForm71::imgKeyDown(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const exercise::QuestionAtCheck question = questionAtCheck();
    const int answered = lesson.tally.answered();
    const BeforeCheck before = beforeCheck();
    exercise::checkHands(state, *this, lesson);
    keepIfChecked(question, answered);
    afterCheck(before);
  } else if (!handsHeld() && steps::applyKey(state, key)) {
    glide->stop();  // the pupil's key wins over the glide
    if (session_) session_->handsMoved();
    requestRedraw();
  }
}

// ---- palettes --------------------------------------------------------------------------

void TForm71::HrColor1MouseDown(Swatch *sender) {
  state.HrArmColor = sender->colour();
  look::setFontColour(ui->ansHour, state.HrArmColor);
  requestRedraw();
  offerMinuteSwatches();
  ColorHrArm();
  state.MnArmColor = palette::minuteColourAfterHourPick(state.HrArmColor, state.MnArmColor);
}

void TForm71::MnColor1MouseDown(Swatch *sender) {
  state.MnArmColor = sender->colour();
  look::setFontColour(ui->ansMinute, state.MnArmColor);
  ColorMnArm();
  requestRedraw();
}

void TForm71::offerMinuteSwatches() {
  for (QObject *c : components_) {
    if (look::tagOf(c) == palette::minuteSwatchTag) {
      auto *swatch = static_cast<Swatch *>(c);
      swatch->setVisible(palette::minuteSwatchOffered(swatch->colour(), state.HrArmColor));
    }
  }
}

// ---- answer boxes, hints and the question cycle ----------------------------------------

void TForm71::ansHourEnter() {
  exercise::enterHourBox(*this);
}
void TForm71::ansMinuteEnter() {
  exercise::enterMinuteBox(*this);
}

void TForm71::ansHourKeyPress(QLineEdit *, QChar key) {
  const exercise::QuestionAtCheck question = questionAtCheck();
  const int answered = lesson.tally.answered();
  const BeforeCheck before = beforeCheck();
  exercise::answerBoxKey(state, *this, lesson, key);
  keepIfChecked(question, answered);
  afterCheck(before);
}

void TForm71::btnHourHintClick() {
  exercise::hourHint(state, *this);
  if (session_) session_->hintShown(AnswerBox::Hour);
}
void TForm71::btnMinuteHintClick() {
  exercise::minuteHint(state, *this);
  if (session_) session_->hintShown(AnswerBox::Minute);
}

void TForm71::cbRandomModeClick() {
  state.RandomMode = ui->cbRandomMode->isChecked();
  if (state.RandomMode) timNext->restart();
}

// The practice box takes effect at the next question, which comes after the current pause (at
// once while no answer has been checked), as with the mode box.
void TForm71::cbPracticeClick() {
  lesson.chosen =
      practice.cbPractice->isChecked() ? exercise::Practice::Setting : exercise::Practice::Reading;
  speech->setPracticeShown(practice.cbPractice->isChecked());
  timNext->restart();
}

void TForm71::cbLevelChange(int index) {
  exercise::chooseLevel(*this, lesson, exercise::allLevels.at(static_cast<size_t>(index)));
}

void TForm71::btnCheckClick() {
  const exercise::QuestionAtCheck question = questionAtCheck();
  const int answered = lesson.tally.answered();
  const BeforeCheck before = beforeCheck();
  exercise::checkHands(state, *this, lesson);
  keepIfChecked(question, answered);
  afterCheck(before);
}

bool TForm71::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress && (watched == ui->ansHour || watched == ui->ansMinute)) {
    ansHourKeyPress(static_cast<QLineEdit *>(watched),
                    answerBoxKey(*static_cast<QKeyEvent *>(event)));
  }
  return QWidget::eventFilter(watched, event);
}

void TForm71::onFocusChanged(QWidget *now) {
  if (now && now->window() == this && now != activeControl_) makeActive(now);
}

void TForm71::makeActive(QWidget *control) {
  activeControl_ = control;
  control->setFocus(Qt::OtherFocusReason);
  if (control == ui->ansHour) ansHourEnter();
  if (control == ui->ansMinute) ansMinuteEnter();
}

void TForm71::SetComponentVisible(int aTag, bool aVisible) {
  for (auto it = components_.crbegin(); it != components_.crend(); ++it) {
    auto *label = qobject_cast<QLabel *>(*it);
    if (label && look::tagOf(label) == aTag && label->isVisibleTo(this) != aVisible) {
      label->setVisible(aVisible);
    }
  }
}

void TForm71::ColorHrArm() {
  colourNumerals(NumeralGroup::Hour, state.HrArmColor);
}
void TForm71::ColorMnArm() {
  colourNumerals(NumeralGroup::Minute, state.MnArmColor);
}

// ---- the exercise's view of the controls -----------------------------------------------

QLineEdit *TForm71::box(AnswerBox which) const {
  return which == AnswerBox::Hour ? ui->ansHour : ui->ansMinute;
}

QString TForm71::answerText(AnswerBox which) const {
  return box(which)->text();
}
void TForm71::setAnswerText(AnswerBox which, const QString &text) {
  box(which)->setText(text);
}
void TForm71::setAnswerTextColour(AnswerBox which, TColor colour) {
  look::setFontColour(box(which), colour);
}
void TForm71::setAnswerBackground(AnswerBox which, TColor colour) {
  look::setBackground(box(which), colour);
}
bool TForm71::answersLocked() const {
  return ui->ansHour->isReadOnly();
}
void TForm71::setAnswersLocked(bool locked) {
  ui->ansHour->setReadOnly(locked);
  ui->ansMinute->setReadOnly(locked);
}
void TForm71::repaintAnswer(AnswerBox which) {
  box(which)->repaint();
}

void TForm71::focusAnswer(AnswerBox which) {
  QLineEdit *target = box(which);
  if (target == activeControl_) {
    target->setFocus(Qt::OtherFocusReason);
  } else {
    makeActive(target);
  }
}

void TForm71::setMark(AnswerBox which, Mark mark, const QString &spoken) {
  QLabel *label = which == AnswerBox::Hour ? ui->txtResult1 : ui->txtResult2;
  access::setMarkWords(label, spoken);
  const bool right = mark == Mark::Right;
  if (session_) session_->markSeen(which, right);
  label->setText(look::markGlyph(label, right));
  look::setFontColour(label, right ? checkColour : crossColour);
}

void TForm71::clearMark(AnswerBox which) {
  QLabel *label = which == AnswerBox::Hour ? ui->txtResult1 : ui->txtResult2;
  label->clear();
  access::setMarkWords(label, QString());
}

void TForm71::setNumeralsVisible(NumeralGroup group, bool visible) {
  SetComponentVisible(static_cast<int>(group), visible);
}

void TForm71::colourNumerals(NumeralGroup group, TColor colour) {
  for (auto it = components_.crbegin(); it != components_.crend(); ++it) {
    if (look::tagOf(*it) == static_cast<int>(group)) {
      look::setFontColour(static_cast<QWidget *>(*it), colour);
    }
  }
}

void TForm71::setHintButtonVisible(AnswerBox which, bool visible) {
  (which == AnswerBox::Hour ? ui->btnHourHint : ui->btnMinuteHint)->setVisible(visible);
}

void TForm71::armNextQuestion(int milliseconds) {
  timNext->setInterval(milliseconds);
  timNext->setEnabled(true);
}

void TForm71::setQuestionText(const QString &text) {
  ui->Label9->setText(text);
  ui->Label9->resize(ui->Label9->sizeHint());
}

void TForm71::setCheckButtonVisible(bool visible) {
  practice.btnCheck->setVisible(visible);
}

void TForm71::showTally(const QString &text) {
  practice.txtTally->setText(text);
  practice.txtTally->resize(practice.txtTally->sizeHint());
}

void TForm71::focusFace() {
  ui->img->setFocus(Qt::OtherFocusReason);
}

// ---- the spoken words and the glide -----------------------------------------------------

void TForm71::makeSpeech() {
  speech = new SpeechWiring(this);
  glide = new HandGlide(state, this);
  connect(glide, &HandGlide::moved, this, &TForm71::requestRedraw);
  connect(glide, &HandGlide::ended, this, &TForm71::nextQuestionMayCome);
  connect(speech, &SpeechWiring::wordsEnded, this, &TForm71::nextQuestionMayCome);
  connect(speech, &SpeechWiring::listeningChanged, this, &TForm71::showTargetAsChosen);
}

void TForm71::setVoice(std::unique_ptr<Voice> voice) {
  speech->setVoice(std::move(voice));
}

TForm71::BeforeCheck TForm71::beforeCheck() const {
  return {lesson.tally.answered(), lesson.tally.right(), lesson.stage, shownTime(state)};
}

// After a reading check the right time is said, and 答對了 when both answers were right; after
// a setting check, the time the pupil set and whether it is right, while wrong hands glide from
// there to the target.
void TForm71::afterCheck(const BeforeCheck &before) {
  if (lesson.tally.answered() == before.answered) return;
  const bool right = lesson.tally.right() != before.right;
  const speech::HalfPast half = halfPastAt(lesson.level);
  if (before.stage == exercise::Stage::Reading) {
    const ClockTime shown = shownTime(state);
    speech->say(speech::readingChecked(shown.hour, shown.minute, right, half));
    return;
  }
  speech->say(speech::settingChecked(before.hands.hour, before.hands.minute, right, half));
  if (!right) glide->start(before.hands, ClockTime{state.Hr, state.Mn});
}

void TForm71::openNextQuestion() {
  nextQuestionDue_ = false;
  speech->forgetWords();
  const bool posed = exercise::openNextQuestion(state, *this, lesson, processRandom());
  if (posed && session_) session_->questionPosed(lesson.level);
  if (lesson.stage != exercise::Stage::SettingOpen || !lesson.target) return;
  showTargetAsChosen();
  speech->say(speech::setTheClockQuestion(lesson.target->hour, lesson.target->minute,
                                          halfPastAt(lesson.level)));
}

void TForm71::nextQuestionMayCome() {
  if (nextQuestionDue_ && !speech->wordsPending() && !glide->running()) openNextQuestion();
}

// Listening only, the set-the-clock target is heard, not read: its boxes stay empty.
void TForm71::showTargetAsChosen() {
  if (lesson.stage == exercise::Stage::Reading || !lesson.target) return;
  const bool shown = !speech->listeningOnly();
  setAnswerText(AnswerBox::Hour, shown ? hourText(lesson.target->hour) : QString());
  setAnswerText(AnswerBox::Minute, shown ? QString::number(lesson.target->minute) : QString());
}

// ---- the pupil, the records and the teacher's view -------------------------------------

void TForm71::useRecords(const records::RecordsTarget &target) {
  delete session_;
  session_ = new PupilSession(this, target);
  connect(session_, &PupilSession::picked, this, &TForm71::pupilPicked);
}

// The tally belongs to the pupil: a new pick starts a new one, and a new question.
void TForm71::pupilPicked() {
  lesson.tally = exercise::Tally();
  if (lesson.level != exercise::startLevel) lesson.tally.restartFor(lesson.level);
  showTally(lesson.tally.text());
  if (Tag == 0) return;  // the first activation poses the first question
  if (!firstQuestionArmed_) {
    firstQuestion();
  } else {
    armNextQuestion(10);
  }
}

records::RecordsTarget TForm71::recordsTarget() const {
  return session_ ? session_->target() : records::chooseRecordsTarget(QString());
}

void TForm71::recordsChanged() {
  if (session_) {
    session_->reload();
  } else {
    useRecords(recordsTarget());
  }
}

exercise::QuestionAtCheck TForm71::questionAtCheck() const {
  exercise::QuestionAtCheck question;
  if (lesson.stage == exercise::Stage::Reading) {
    question.practice = exercise::Practice::Reading;
    question.asked = shownTime(state);
    question.typedHour = ui->ansHour->text();
    question.typedMinute = ui->ansMinute->text();
  } else {
    question.practice = exercise::Practice::Setting;
    question.asked = lesson.target.value_or(ClockTime());
    question.set = shownTime(state);
  }
  return question;
}

void TForm71::keepIfChecked(const exercise::QuestionAtCheck &question, int answeredBefore) {
  if (!session_ || lesson.tally.answered() == answeredBefore) return;
  const std::optional<records::AnswerRecord> kept = session_->answerChecked(question);
  if (!kept) return;
  // 自動升級: the next question is of the next level, and the level choice shows it.
  if (const std::optional<exercise::Level> next = session_->levelUp(*kept, lesson.level)) {
    const auto at = std::find(exercise::allLevels.cbegin(), exercise::allLevels.cend(), *next);
    practice.cbLevel->setCurrentIndex(static_cast<int>(at - exercise::allLevels.cbegin()));
  }
}

bool TForm71::handsHeld() const {
  return session_ && session_->room().handsLockedWhileReading && state.RandomMode &&
         lesson.stage == exercise::Stage::Reading;
}
