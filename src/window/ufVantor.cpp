#include "window/ufVantor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <future>

#include "clock/FacePicture.h"
#include "clock/Palette.h"
#include "demo/DemoClock.h"
#include "look/FormLook.h"
#include "practice/Controller.h"
#include "practice/PupilRecords.h"
#include "practice/SpokenWords.h"
#include "practice/Timer.h"
#include "records/RecordsTarget.h"
#include "ui_ufVantor.h"
#include "window/Accessibility.h"
#include "window/AnswerBoxInput.h"
#include "window/AnswersAtClose.h"
#include "window/DayPanelWidget.h"
#include "window/ElapsedPanelWidget.h"
#include "window/EnterClicks.h"
#include "window/Placement.h"
#include "window/PupilSession.h"
#include "window/ResultPage.h"
#include "window/SpeechWiring.h"

namespace {
// The window's outer height is the face's height plus this; the title bar and frame take 30 of
// it, which leaves the face's blank bottom rows below the client area.
constexpr int outerHeightOverFace = 26;
constexpr int titleBarAndFrame = 30;

constexpr TColor checkColour = colors::clBlue;
constexpr TColor crossColour = colors::clRed;

// Watches the whole program's input for a key or a click in the window: what the practice shows
// moving ends at once. A key that a box passes on to the window (Enter, which checks and may
// start what moves) is the same key: only its first receiver, the focused control, counts.
class InputInterrupts : public QObject {
 public:
  InputInterrupts(QWidget *window, practice::Controller *practice)
      : QObject(window), window_(window), practice_(practice) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::TouchBegin)
      return false;
    const auto *widget = qobject_cast<const QWidget *>(watched);
    const QWidget *focus = QApplication::focusWidget();
    const bool passedOn = type == QEvent::KeyPress && focus && widget != focus;
    if (widget && widget->window() == window_ && !passedOn) practice_->interrupt();
    return false;
  }

 private:
  QWidget *window_;
  practice::Controller *practice_;
};

}  // namespace

TForm71::TForm71(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm71>()) {
  // The clean face takes a few milliseconds to draw: do it while the controls are being made.
  // It is drawn for the density of the screen the window opens on.
  std::future<QImage> cleanFace =
      std::async(std::launch::async, face::makeCleanFace, screen()->devicePixelRatio());
  ui->setupUi(this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(ClientWidth, height());
  practice_ = new practice::Controller(*this, this);
  look::applyFormLook(this);
  fillChoices();

  const QImage clean = cleanFace.get();
  ui->img->setPicture(clean);
  ui->imgCopy->setPicture(clean);

  for (QLineEdit *answer : {ui->ansHour, ui->ansMinute}) {
    makeForgivingAnswerBox(answer);
    answer->installEventFilter(this);
  }
  // A key or a click anywhere in the window ends at once what the practice shows moving.
  qApp->installEventFilter(new InputInterrupts(this, practice_));
  for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
           ui->btnHourHint, ui->btnMinuteHint, ui->cbRandomMode, ui->btnCheck}) {
    clickOnEnter(button);
  }
  makeTabChain();
  ui->ansHour->setFocus();

  for (QObject *child : children()) {
    if (child->isWidgetType() && !child->property("Added").toBool()) components_.append(child);
  }
  // The four timers, after the controls in the component list.
  components_ << practice_->timDraw << practice_->timNext << practice_->timOnOrderHour
              << practice_->timOnOrderMinute;
  speech_ = new SpeechWiring(this, ui->cbSpeak, ui->cbListenOnly, ui->btnSay, practice_->spoken());
  session_ = new PupilSession(this, *practice_, ui->namePicker, ui->btnChangePupil,
                              ui->recordsStatus, ui->levelUpStars);
  atClose_ = new AnswersAtClose(this, *practice_);
  resultPage_ = new ResultPage(this);
  resultPage_->setProperty("Added", true);
  resultPage_->setGeometry(ui->img->geometry());
  wireControls();
  describeControls();
  FormCreate();
}

// The whole Tab chain: the answer boxes, the hint buttons and the mode box, then the face and
// the swatches. The face and the swatches stand before the hour box in the form, so the hour box
// is named as the control that takes the focus when the window first opens. The added controls
// are reached by their shortcuts instead.
void TForm71::makeTabChain() {
  QList<QWidget *> chain = {ui->ansHour, ui->ansMinute};
  // A practice's panel, shown only in its practice, comes after the boxes.
  chain << ui->dayPanel->tabChain() << ui->elapsedPanel->tabChain();
  chain << QList<QWidget *>{ui->btnHourHint, ui->btnMinuteHint, ui->cbRandomMode, ui->img,
                            ui->HrColor1,    ui->HrColor2,      ui->HrColor3,     ui->HrColor4,
                            ui->HrColor5,    ui->HrColor6,      ui->HrColor7,     ui->MnColor1,
                            ui->MnColor2,    ui->MnColor3,      ui->MnColor4,     ui->MnColor5,
                            ui->MnColor6,    ui->MnColor7};
  QWidget *previous = nullptr;
  for (QWidget *next : chain) {
    if (previous) setTabOrder(previous, next);
    previous = next;
  }
}

void TForm71::wireControls() {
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
  connect(ui->cbPractice, &QComboBox::currentIndexChanged, this, &TForm71::cbPracticeChange);
  connect(ui->cbLevel, &QComboBox::currentIndexChanged, this, &TForm71::cbLevelChange);
  connect(ui->btnCheck, &QPushButton::clicked, this, &TForm71::btnCheckClick);
  connect(ui->dayPanel, &DayPanelWidget::hourScaleWanted, this, [this] {
    practice_->hint(AnswerBox::Hour);
    showHourScale(true);
  });
  connect(ui->dayPanel, &DayPanelWidget::readoutChanged, practice_,
          &practice::Controller::requestRedraw);
  ui->elapsedPanel->setTimeLineView(ui->timeLine);
  connect(ui->elapsedPanel, &ElapsedPanelWidget::timeLineWanted, practice_,
          &practice::Controller::panelHint);
  // 自動升級 moved the level: the choice shows it.
  connect(practice_, &practice::Controller::levelRaised, this, &TForm71::showLevels);
  // The room's settings fix the practice and level, or free them again; today's round holds
  // them while a go runs.
  connect(practice_, &practice::Controller::roomChoiceChanged, this, &TForm71::showRoomChoice);
  // Today's round: its result over the face at the end.
  connect(practice_, &practice::Controller::roundChanged, this, &TForm71::showRoomChoice);
  connect(practice_, &practice::Controller::roundFinished, this,
          [this](const practice::RoundResult &result) {
            const practice::PupilRecords *records = practice_->records();
            resultPage_->showResult(result, records && records->hasClassList());
          });
  connect(resultPage_, &ResultPage::againWanted, this, [this] {
    resultPage_->hide();
    ui->ansHour->setFocus();
    practice_->roundAgain();
  });
  connect(resultPage_, &ResultPage::changePupilWanted, practice_,
          &practice::Controller::choosePupil);
  connect(practice_, &practice::Controller::pupilChoiceWanted, resultPage_, &QWidget::hide);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget *, QWidget *now) { onFocusChanged(now); });

  // Alt+P opens the practice choice's list, where the arrow keys and Enter pick a practice; the
  // focus goes back where it was. Alt+L puts the focus on the level choice, where the arrow keys
  // pick a level.
  auto *practiceKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), this);
  connect(practiceKey, &QShortcut::activated, ui->cbPractice, [choice = ui->cbPractice] {
    if (choice->isEnabled()) choice->showPopup();  // not while the room fixes the practice
  });
  auto *levelKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this);
  connect(levelKey, &QShortcut::activated, ui->cbLevel,
          [choice = ui->cbLevel] { choice->setFocus(Qt::ShortcutFocusReason); });
  auto *teacherKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
  connect(teacherKey, &QShortcut::activated, this, &TForm71::teacherViewWanted);
  // Ctrl+D: the demonstration clock over the whole screen. While one is open (from here or from
  // the teacher's view) no question comes: the next one waits until it closes.
  auto *demoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
  connect(demoKey, &QShortcut::activated, this, [this] { demo::DemoClock::open(this); });
  connect(demo::DemoClock::presence(), &demo::Presence::changed, this,
          [next = QPointer<Timer>(practice_->timNext), due = false](bool open) mutable {
            if (!next) return;
            if (open) {
              due = next->Enabled();
              next->setEnabled(false);
            } else if (due) {
              next->setEnabled(true);
            }
          });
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

void TForm71::startWith(records::Practice practice, int level) {
  const std::vector<records::Practice> kinds = practice_->practices();
  const auto at = std::find(kinds.cbegin(), kinds.cend(), practice);
  if (at == kinds.cend()) return;
  ui->cbPractice->setCurrentIndex(static_cast<int>(at - kinds.cbegin()));
  ui->cbLevel->setCurrentIndex(level);
}

void TForm71::setVoice(std::unique_ptr<Voice> voice) {
  practice_->spoken().setVoice(std::move(voice));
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
  practice_->start();
  // The minute palette never offers the hour hand's colour: two hands of one colour could not
  // be told apart on the face.
  offerMinuteSwatches();
  look::setFontColour(ui->ansHour, practice_->state().HrArmColor);
  look::setFontColour(ui->ansMinute, practice_->state().MnArmColor);
}

void TForm71::FormActivate() {
  if (look::tagOf(this) != 0) return;
  setProperty("Tag", 1);
  practice_->firstActivation();
}

void TForm71::closeEvent(QCloseEvent *event) {
  if (atClose_->holdClose(event)) return;
  QWidget::closeEvent(event);
}

bool TForm71::event(QEvent *event) {
  if (event->type() == QEvent::WindowActivate) {
    // By the first activation the window manager has framed the window: centre the frame.
    if (look::tagOf(this) == 0 && frameGeometry().size() != size()) placeCentred();
    FormActivate();
  }
  return QWidget::event(event);
}

// The window went to a screen of another density: draw the face anew for it, at once, so that
// the pixels shown and the pixels that pick a hand stay the same.
void TForm71::faceResolutionChanged() {
  const qreal scale = ui->img->devicePixelRatioF();
  if (scale == ui->imgCopy->picture().devicePixelRatio()) return;
  ui->imgCopy->setPicture(face::makeCleanFace(scale));
  if (look::tagOf(this) == 0) {
    ui->img->setPicture(ui->imgCopy->picture());  // no hands before the first activation
  } else {
    practice_->timDrawTimer();
  }
}

// ---- what the pupil does: passed on to the practice ------------------------------------------

void TForm71::imgMouseDown(Qt::MouseButton, int x, int y) {
  practice_->facePressed(x, y);
}
void TForm71::imgMouseMove(int x, int y) {
  practice_->pointerMoved(x, y);
}
void TForm71::imgMouseUp(Qt::MouseButton, int, int) {
  practice_->released();
}
void TForm71::imgKeyDown(int key) {
  practice_->faceKey(key);
}

void TForm71::HrColor1MouseDown(Swatch *sender) {
  practice_->pickHourColour(sender->colour());
  offerMinuteSwatches();
  ColorHrArm();
}

void TForm71::MnColor1MouseDown(Swatch *sender) {
  practice_->pickMinuteColour(sender->colour());
  ColorMnArm();
}

void TForm71::offerMinuteSwatches() {
  for (QObject *c : components_) {
    if (look::tagOf(c) == palette::minuteSwatchTag) {
      auto *swatch = static_cast<Swatch *>(c);
      swatch->setVisible(
          palette::minuteSwatchOffered(swatch->colour(), practice_->state().HrArmColor));
    }
  }
}

void TForm71::ansHourEnter() {
  practice_->boxEntered(AnswerBox::Hour);
}
void TForm71::ansMinuteEnter() {
  practice_->boxEntered(AnswerBox::Minute);
}
void TForm71::ansHourKeyPress(QLineEdit *, QChar key) {
  practice_->answerKey(key);
}
void TForm71::btnHourHintClick() {
  practice_->hint(AnswerBox::Hour);
}
void TForm71::btnMinuteHintClick() {
  practice_->hint(AnswerBox::Minute);
}
void TForm71::cbRandomModeClick() {
  practice_->setRandomMode(ui->cbRandomMode->isChecked());
}
void TForm71::cbPracticeChange(int index) {
  const records::Practice chosen = practice_->practices().at(static_cast<size_t>(index));
  practice_->choosePractice(chosen);
  // The room fixes the practice: the choice goes back to it.
  if (practice_->lesson().chosen != chosen) return showRoomChoice();
  showLevels();
  speech_->setPracticeShown(chosen == records::Practice::Setting);
}
void TForm71::cbLevelChange(int index) {
  if (index < 0) return;
  practice_->chooseLevel(index);
  if (practice_->levelOf(practice_->lesson().chosen) != index) showRoomChoice();
}

namespace {

// A choice the room fixes is disabled, and says why where its own words stood.
void lockChoice(QComboBox *choice, bool fixed, const QString &why) {
  if (!choice->property("freeToolTip").isValid())
    choice->setProperty("freeToolTip", choice->toolTip());
  const QString tip = fixed ? why : choice->property("freeToolTip").toString();
  choice->setEnabled(!fixed);
  choice->setToolTip(tip);
  choice->setAccessibleDescription(tip);
}

}  // namespace

// The practice and level the questions follow, shown in the choices without choosing them again,
// each locked while the room fixes it or a go at today's round runs.
void TForm71::showRoomChoice() {
  const records::Practice chosen = practice_->lesson().chosen;
  const std::vector<records::Practice> kinds = practice_->practices();
  const auto at = std::find(kinds.cbegin(), kinds.cend(), chosen);
  {
    const QSignalBlocker quiet(ui->cbPractice);
    if (at != kinds.cend()) ui->cbPractice->setCurrentIndex(static_cast<int>(at - kinds.cbegin()));
  }
  showLevels();
  speech_->setPracticeShown(chosen == records::Practice::Setting);
  lockChoice(ui->cbPractice, practice_->practiceFixed(),
             QStringLiteral("老師固定了這間教室的練習（在老師的畫面可以改）"));
  lockChoice(ui->cbLevel, practice_->levelFixed(),
             QStringLiteral("老師固定了這間教室的程度（在老師的畫面可以改）"));
  // A go at today's round holds its practice and level to its end.
  if (practice_->round().running()) {
    ui->cbPractice->setEnabled(false);
    ui->cbLevel->setEnabled(false);
  }
}

// The practices in the order of the choice, and the levels of the one chosen.
void TForm71::fillChoices() {
  for (records::Practice kind : practice_->practices())
    ui->cbPractice->addItem(practice_->practice(kind).name());
  showLevels();
}

void TForm71::showLevels() {
  const records::Practice chosen = practice_->lesson().chosen;
  const QSignalBlocker quiet(ui->cbLevel);
  ui->cbLevel->clear();
  ui->cbLevel->addItems(practice_->practice(chosen).levels());
  ui->cbLevel->setCurrentIndex(practice_->levelOf(chosen));
  if (ui->cbLevel->property("AutoSize").toBool()) ui->cbLevel->resize(ui->cbLevel->sizeHint());
}

void TForm71::btnCheckClick() {
  practice_->checkButton();
}

bool TForm71::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress && (watched == ui->ansHour || watched == ui->ansMinute)) {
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
  colourNumerals(NumeralGroup::Hour, practice_->state().HrArmColor);
}
void TForm71::ColorMnArm() {
  colourNumerals(NumeralGroup::Minute, practice_->state().MnArmColor);
}

// ---- the records -------------------------------------------------------------------------

void TForm71::useRecords(const records::RecordsTarget &target) {
  practice_->useRecords(target);
}

records::RecordsTarget TForm71::recordsTarget() const {
  return practice_->records() ? practice_->records()->target()
                              : records::chooseRecordsTarget(QString());
}

void TForm71::recordsChanged() {
  if (practice_->records()) {
    practice_->recordsChanged();
  } else {
    useRecords(recordsTarget());
  }
}

// ---- the practice's view of the controls -------------------------------------------------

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
  // The 24-hour scale goes with the hour numerals.
  if (group == NumeralGroup::Hour && !visible) showHourScale(false);
}

void TForm71::colourNumerals(NumeralGroup group, TColor colour) {
  for (auto it = components_.crbegin(); it != components_.crend(); ++it) {
    if (look::tagOf(*it) == static_cast<int>(group)) {
      look::setFontColour(static_cast<QWidget *>(*it), colour);
    }
  }
}

void TForm71::setHintButtonVisible(AnswerBox which, bool visible) {
  QPushButton *button = which == AnswerBox::Hour ? ui->btnHourHint : ui->btnMinuteHint;
  // A practice's panel stands where the hint buttons do: they make way for it, and the one of
  // the box last entered comes back with the palettes.
  if (ui->dayPanel->isVisibleTo(this) || ui->elapsedPanel->isVisibleTo(this)) {
    if (visible) hintUnderPanel_ = button;
    return;
  }
  button->setVisible(visible);
}

void TForm71::armNextQuestion(int milliseconds) {
  practice_->armNextQuestion(milliseconds);
}

void TForm71::requestRedraw() {
  practice_->requestRedraw();
}

void TForm71::setQuestionText(const QString &text) {
  ui->Label9->setText(text);
  ui->Label9->resize(ui->Label9->sizeHint());
}

void TForm71::setCheckButtonVisible(bool visible) {
  ui->btnCheck->setVisible(visible);
}

void TForm71::showTally(const QString &text) {
  ui->txtTally->setText(text);
  ui->txtTally->resize(ui->txtTally->sizeHint());
}

void TForm71::focusFace() {
  ui->img->setFocus(Qt::OtherFocusReason);
}

const QImage &TForm71::cleanFace() const {
  return ui->imgCopy->picture();
}

QImage &TForm71::shownFace() {
  return ui->img->picture();
}

void TForm71::showFace() {
  ui->img->update();
}

QPoint TForm71::devicePixelIn(int x, int y) const {
  return ui->img->devicePixelIn(x, y);
}

void TForm71::setAnswerRange(AnswerBox which, int low, int high, bool refuseHigher) {
  limitAnswer(box(which), refuseHigher ? std::optional<int>(high) : std::nullopt);
  QLabel *note = which == AnswerBox::Hour ? ui->Label6 : ui->Label7;
  const QString text = QStringLiteral("範圍：%1..%2").arg(low).arg(high);
  if (note->text() == text) return;
  note->setText(text);
  note->resize(note->sizeHint());
  box(which)->setAccessibleDescription(text);  // its name is its unit's (setAnswerUnits)
}

QList<QWidget *> TForm71::paletteBlock() const {
  QList<QWidget *> block = {ui->Label3, ui->Label34, ui->btnHourHint, ui->btnMinuteHint};
  for (QObject *c : components_) {
    if (qobject_cast<Swatch *>(c)) block << static_cast<QWidget *>(c);
  }
  return block;
}

// A practice's panel takes the place of the palettes (the hands keep their colours); without
// one the palettes are back, the minute palette offering what it offered.
void TForm71::showPanel(std::optional<records::Practice> practice) {
  QWidget *wanted = practice ? dynamic_cast<QWidget *>(panel(*practice)) : nullptr;
  QWidget *shown = nullptr;
  for (QWidget *p : std::initializer_list<QWidget *>{ui->dayPanel, ui->elapsedPanel}) {
    if (p->isVisibleTo(this)) shown = p;
  }
  if (wanted == shown) return;
  if (shown) shown->hide();
  ui->timeLine->hide();
  if (wanted) {
    if (!shown)
      hintUnderPanel_ = ui->btnMinuteHint->isVisibleTo(this) ? ui->btnMinuteHint : ui->btnHourHint;
    wanted->show();
    wanted->raise();
    for (QWidget *w : paletteBlock()) w->hide();
    return;
  }
  showHourScale(false);
  for (QWidget *w : {ui->Label3, ui->Label34}) w->show();
  for (Swatch *swatch : findChildren<Swatch *>()) swatch->show();
  offerMinuteSwatches();
  if (hintUnderPanel_) hintUnderPanel_->show();
}

PracticePanel *TForm71::panel(records::Practice practice) {
  switch (practice) {
    case records::Practice::TimeOfDay:
    case records::Practice::TwentyFour:
      return ui->dayPanel;
    case records::Practice::Elapsed:
    case records::Practice::Later:
      return ui->elapsedPanel;
    default:
      return nullptr;
  }
}

void TForm71::setAnswerUnits(const QString &hour, const QString &minute) {
  for (auto [label, text] : {std::pair{ui->Label4, hour}, std::pair{ui->Label8, minute}}) {
    if (label->text() == text) continue;
    label->setText(text);
    label->resize(label->sizeHint());
  }
  // A screen reader names each box by its unit.
  ui->ansHour->setAccessibleName(hour);
  ui->ansMinute->setAccessibleName(minute);
}

void TForm71::showHourScale(bool shown) {
  for (QLabel *label : findChildren<QLabel *>(QRegularExpression(QStringLiteral("^hr24_"))))
    label->setVisible(shown);
}
