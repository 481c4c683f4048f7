#include "practice/Controller.h"

#include <algorithm>

#include "clock/FacePicture.h"
#include "clock/Palette.h"
#include "clock/PointerMapping.h"
#include "clock/TimeSteps.h"
#include "exercise/Exercise.h"
#include "practice/HandGlide.h"
#include "practice/Practices.h"
#include "practice/PupilRecords.h"
#include "practice/SpokenWords.h"
#include "practice/Timer.h"
#include "speech/RoundWords.h"

namespace practice {

namespace {

constexpr int redrawMs = 10;
constexpr int firstQuestionMs = 10;
constexpr int dragTickMs = 38;
// After a pupil is picked, the next question comes at once.
constexpr int questionForNewPupilMs = 10;

}  // namespace

Controller::Controller(PracticeView &view, QObject *parent)
    : QObject(parent),
      timDraw(new Timer(QStringLiteral("timDraw"), redrawMs, this)),
      timNext(new Timer(QStringLiteral("timNext"), firstQuestionMs, this)),
      timOnOrderHour(new Timer(QStringLiteral("timOnOrderHour"), dragTickMs, this)),
      timOnOrderMinute(new Timer(QStringLiteral("timOnOrderMinute"), dragTickMs, this)),
      view_(view),
      practices_(makePractices()) {
  setObjectName(QStringLiteral("practice"));
  steady_.start();
  // Before the first question the face's time is read at the first practice's start level.
  lesson_.posedLevel = current().startLevel();
  connect(timDraw, &Timer::OnTimer, this, &Controller::timDrawTimer);
  connect(timNext, &Timer::OnTimer, this, &Controller::timNextTimer);
  connect(timOnOrderHour, &Timer::OnTimer, this, &Controller::timOnOrderHourTimer);
  connect(timOnOrderMinute, &Timer::OnTimer, this, &Controller::timOnOrderMinuteTimer);

  spoken_ = new SpokenWords(this);
  glide_ = new HandGlide(state_, this);
  connect(glide_, &HandGlide::moved, this, &Controller::requestRedraw);
  connect(glide_, &HandGlide::ended, this, &Controller::nextQuestionMayCome);
  connect(spoken_, &SpokenWords::wordsEnded, this, &Controller::nextQuestionMayCome);
  connect(spoken_, &SpokenWords::listeningChanged, this, &Controller::showListening);
}

Controller::~Controller() = default;

Practice &Controller::current() const {
  return practice(lesson_.current);
}

Practice &Controller::practice(records::Practice kind) const {
  for (const auto &p : practices_) {
    if (p->kind() == kind) return *p;
  }
  return *practices_.front();
}

std::vector<records::Practice> Controller::practices() const {
  std::vector<records::Practice> kinds;
  for (const auto &p : practices_) kinds.push_back(p->kind());
  return kinds;
}

Context Controller::context(int level) {
  return {state_, view_, processRandom(), level, [this] { nextQuestionMayCome(); }};
}

int Controller::levelOf(records::Practice kind) const {
  const auto chosen = lesson_.levels.find(kind);
  return chosen != lesson_.levels.end() ? chosen->second : practice(kind).startLevel();
}

// What the tally counts: the level once one was chosen, else the practice (but for reading the
// clock, the program's first); the practice choice beside it names the practice.
QString Controller::tallyLabel(records::Practice kind, int level, bool nameLevel) const {
  if (nameLevel) return practice(kind).levels().value(level);
  return kind == records::Practice::Reading ? QString() : practice(kind).name();
}

// ---- start ---------------------------------------------------------------------------------

void Controller::start() {
  state_.HourArm = false;
  state_.MinuteArm = false;
  state_.HrArmColor = colors::clBlue;
  state_.MnArmColor = colors::clRed;
  state_.RandomMode = true;
  state_.RunningDirection = 0;
}

void Controller::firstActivation() {
  if (activated_) return;
  activated_ = true;
  // With a class list the first question waits for the pupil's name.
  if (choosingPupil_) {
    startVoiceSoon();
    return;
  }
  firstQuestion();
}

// The speech engine's start (speech-dispatcher, which it may have to start first) would take
// the processor from the window's: it starts once the window waits for the pupil.
void Controller::startVoiceSoon() {
  if (voiceStartAsked_) return;
  voiceStartAsked_ = true;
  QMetaObject::invokeMethod(spoken_, &SpokenWords::startVoice, Qt::QueuedConnection);
}

void Controller::firstQuestion() {
  firstQuestionArmed_ = true;
  if (state_.RandomMode) exercise::setFirstTime(state_, processRandom());
  requestRedraw();
  timNext->setEnabled(true);
}

// ---- the timers ----------------------------------------------------------------------------

void Controller::requestRedraw() {
  timDraw->restart();
}

void Controller::armNextQuestion(int milliseconds) {
  timNext->setInterval(milliseconds);
  timNext->setEnabled(true);
}

void Controller::timDrawTimer() {
  timDraw->setEnabled(false);
  drawNow();
}

void Controller::drawNow() {
  face::drawClock(state_, view_.cleanFace(), view_.shownFace());
  view_.showFace();
  faceDrawn();
  if (records_) records_->frameShown();
  if (questionPosed_) startVoiceSoon();
}

void Controller::faceDrawn() {
  Context c = context(lesson_.posedLevel);
  current().faceDrawn(c);
}

void Controller::timNextTimer() {
  timNext->setEnabled(false);
  // No question behind the name picker: the pupil has not seen it.
  if (choosingPupil_) return;
  // The pause after a check lasts until the words end, the hands have landed and what the
  // practice shows has finished moving.
  if (spoken_->wordsPending() || glide_->running() || current().holdsNextQuestion()) {
    nextQuestionDue_ = true;
    return;
  }
  openNextQuestion();
}

// A drag tick with a still pointer and an unchanged time would only draw the same face again:
// it does nothing, so a hand held still stays still and the program rests.
void Controller::timOnOrderHourTimer() {
  if (!hourTick_.hasWork(state_)) return;
  const ClockTime before = shownTime(state_);
  timDraw->setEnabled(false);
  drag::hourDragTick(state_, view_.cleanFace(), view_.shownFace());
  view_.showFace();
  faceDrawn();
  hourTick_.remember(state_);
  handsMovedBy(before);
}

void Controller::timOnOrderMinuteTimer() {
  if (!minuteTick_.hasWork(state_)) return;
  const ClockTime before = shownTime(state_);
  timDraw->setEnabled(false);
  drag::minuteDragTick(state_, view_.cleanFace(), view_.shownFace());
  view_.showFace();
  faceDrawn();
  requestRedraw();
  minuteTick_.remember(state_);
  handsMovedBy(before);
}

void Controller::handsMovedBy(const ClockTime &before) {
  if (records_ && !shownTime(state_).sameClock(before)) records_->handsMoved();
}

// ---- the question cycle ----------------------------------------------------------------------

// The next question, of the practice chosen. A question the pupil is answering is not cut short
// by a switch to another practice: the switch waits for its check.
void Controller::openNextQuestion() {
  nextQuestionDue_ = false;
  if (round_.finished()) {
    // The go is over: its result, once, and no further question.
    if (roundResultShown_) return;
    roundResultShown_ = true;
    const RoundResult result = round_.result();
    spoken_->forgetWords();
    spoken_->say(speech::roundFinished(result.right, result.questions));
    emit roundFinished(result);
    return;
  }
  if (!round_.begun()) beginRoundIfSet();
  spoken_->forgetWords();
  followRoom();
  if (round_.running()) {
    // The go's practice and level hold until its end, whatever is chosen or fixed meanwhile.
    const records::Practice kind = round_.setting()->practice;
    lesson_.chosen = kind;
    lesson_.levels[kind] = roundLevel_;
  }
  Practice &next = practice(lesson_.chosen);
  const int level = levelOf(lesson_.chosen);
  Context c = context(level);
  if (&next != &current()) {
    if (current().answering(context(lesson_.posedLevel))) return;
    current().leave(c);
    lesson_.current = lesson_.chosen;
    next.enter(c);
    // The tally counts per practice.
    lesson_.tally.restartFor(tallyLabel(next.kind(), level, level != next.startLevel()));
    view_.showTally(lesson_.tally.text());
  }
  lesson_.posedLevel = level;
  next.pose(c);
  questionPosed_ = true;
  if (records_) records_->questionPosed(next.levels().value(level));
  next.showListening(c, spoken_->listeningOnly());
  spoken_->say(next.questionWords(c));
}

void Controller::nextQuestionMayCome() {
  if (nextQuestionDue_ && !spoken_->wordsPending() && !glide_->running() &&
      !current().holdsNextQuestion())
    openNextQuestion();
}

// A key or a click ends at once what the practice shows moving.
void Controller::interrupt() {
  if (!current().holdsNextQuestion()) return;
  Context c = context(lesson_.posedLevel);
  current().interrupt(c);
}

void Controller::panelHint() {
  interrupt();
  Context c = context(lesson_.posedLevel);
  current().hintAsked(c);
  if (records_) records_->hintShown(AnswerBox::Hour);
}

void Controller::showListening() {
  Context c = context(lesson_.posedLevel);
  current().showListening(c, spoken_->listeningOnly());
}

// The one check sequence of every practice: the practice checks and marks the answer and arms
// the next question; the tally counts it, the records keep it (and may move the level up), the
// words are said, and after a wrong setting the hands glide to the right time.
void Controller::check(CheckAsked asked, QChar key) {
  Context c = context(lesson_.posedLevel);
  const std::optional<Checked> checked = current().check(c, asked, key);
  if (!checked) return;
  lesson_.tally.record(checked->bothRight());
  view_.showTally(lesson_.tally.text());
  round_.count(checked->bothRight(), checked->kept, steady_.elapsed());
  keep(*checked);
  spoken_->say(checked->words);
  if (checked->glideFrom) glide_->start(*checked->glideFrom, checked->glideTo);
}

void Controller::keep(const Checked &checked) {
  if (!records_) return;
  records_->markSeen(AnswerBox::Hour, checked.hourRight);
  records_->markSeen(AnswerBox::Minute, checked.minuteRight);
  const std::optional<records::AnswerRecord> kept =
      records_->answerChecked(current().kind(), checked.kept);
  // 自動升級: the next question is of the next level, unless the room fixes the level or a go at
  // today's round keeps its level to its end.
  if (!kept || levelFixed() || round_.begun()) return;
  const Practice &inHand = current();
  if (const std::optional<int> next =
          records_->levelUp(*kept, inHand.kind(), inHand.levels(), lesson_.posedLevel)) {
    if (lesson_.chosen == inHand.kind()) chooseLevel(*next);
    lesson_.levels[inHand.kind()] = *next;
    emit levelRaised(*next);
  }
}

// ---- what the pupil does -------------------------------------------------------------------

void Controller::facePressed(int x, int y) {
  interrupt();
  if (handsHeld()) return;
  glide_->stop();
  hourTick_.forget();
  minuteTick_.forget();
  // The pixel that the pupil sees under the pointer, on a dense screen one of several.
  const QPoint seen = view_.devicePixelIn(x, y);
  const TColor under = face::pixelAt(view_.shownFace(), seen.x(), seen.y());
  if (under == state_.MnArmColor) {
    state_.MinuteArm = true;
    // The hour carry measures from where the hand is taken, not from an earlier drag.
    state_.oldMn = state_.Mn;
  }
  if (under == state_.HrArmColor) state_.HourArm = true;
}

void Controller::pointerMoved(int x, int y) {
  if (state_.HourArm) {
    state_.newX = x;
    state_.newY = y;
    if (!timOnOrderHour->Enabled()) timOnOrderHour->setEnabled(true);
  }
  if (state_.MinuteArm) {
    state_.newX = x;
    state_.newY = y;
    if (!timOnOrderMinute->Enabled()) timOnOrderMinute->setEnabled(true);
  }
}

void Controller::released() {
  if (state_.HourArm) {
    state_.HourArm = false;
    timOnOrderHour->setEnabled(false);
  }
  if (state_.MinuteArm) {
    state_.MinuteArm = false;
    timOnOrderMinute->setEnabled(false);
  }
}

// A key on the focused face turns a hand by a minute or an hour, redrawn as any change is; Enter
// checks the hands while the pupil sets the clock.
void Controller::faceKey(int key) {
  interrupt();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    check(CheckAsked::FaceEnter, QChar(13));
  } else if (!handsHeld() && steps::applyKey(state_, key)) {
    glide_->stop();  // the pupil's key wins over the glide
    if (records_) records_->handsMoved();
    requestRedraw();
  }
}

void Controller::answerKey(QChar key) {
  interrupt();
  check(CheckAsked::AnswerBoxKey, key);
}

void Controller::checkButton() {
  interrupt();
  check(CheckAsked::CheckButton, QChar(13));
}

void Controller::boxEntered(AnswerBox box) {
  if (box == AnswerBox::Hour) {
    exercise::enterHourBox(view_);
  } else {
    exercise::enterMinuteBox(view_);
  }
}

void Controller::hint(AnswerBox box) {
  if (box == AnswerBox::Hour) {
    exercise::hourHint(state_, view_);
  } else {
    exercise::minuteHint(state_, view_);
  }
  if (records_) records_->hintShown(box);
}

void Controller::pickHourColour(TColor colour) {
  state_.HrArmColor = colour;
  view_.setAnswerTextColour(AnswerBox::Hour, colour);
  requestRedraw();
  // Two hands of one colour could not be told apart on the face.
  state_.MnArmColor = palette::minuteColourAfterHourPick(state_.HrArmColor, state_.MnArmColor);
}

void Controller::pickMinuteColour(TColor colour) {
  state_.MnArmColor = colour;
  view_.setAnswerTextColour(AnswerBox::Minute, colour);
  requestRedraw();
}

// ---- the choices ---------------------------------------------------------------------------

void Controller::setRandomMode(bool on) {
  state_.RandomMode = on;
  if (on) timNext->restart();
}

void Controller::choosePractice(records::Practice chosen) {
  if (practiceFixed()) return;
  lesson_.chosen = chosen;
  timNext->restart();
}

void Controller::chooseLevel(int level) {
  if (levelFixed()) return;
  setLevel(level);
}

// Questions follow the new level from the next one on; the tally starts again for it.
void Controller::setLevel(int level) {
  if (level == levelOf(lesson_.chosen)) return;
  lesson_.levels[lesson_.chosen] = level;
  lesson_.tally.restartFor(tallyLabel(lesson_.chosen, level, true));
  view_.showTally(lesson_.tally.text());
}

// The room's practice and level, as the records were read last (on opening them, after the
// teacher's view, and as each question opens). A level the practice does not have fixes none.
// The practice takes effect at the next question, as a choice does, without starting one. A go
// at today's round keeps its own practice and level to its end; the room's hold again after it.
void Controller::followRoom() {
  RoomChoice room;
  if (records_) {
    const teacher::RoomSettings &settings = records_->room();
    const std::vector<records::Practice> kinds = practices();
    if (settings.fixedPractice &&
        std::find(kinds.cbegin(), kinds.cend(), *settings.fixedPractice) != kinds.cend()) {
      room.practice = settings.fixedPractice;
      const int level = int(practice(*room.practice).levels().indexOf(settings.fixedLevel));
      if (!settings.fixedLevel.isEmpty() && level >= 0) room.level = level;
    }
  }
  const bool changed = !(room == roomChoice_);
  roomChoice_ = room;
  if (!round_.running()) {
    if (room.practice) lesson_.chosen = *room.practice;
    if (room.level) setLevel(*room.level);
  }
  if (changed) emit roomChoiceChanged();
}

// ---- who practises ---------------------------------------------------------------------------

void Controller::useRecords(const records::RecordsTarget &target) {
  records_ = std::make_unique<PupilRecords>(target);
  connect(records_.get(), &PupilRecords::statusChanged, this, &Controller::recordsStatusChanged);
  // A server's class list comes a moment later: the name picker waits for it, the practice not.
  connect(records_.get(), &PupilRecords::classListChanged, this, &Controller::offerPupilChoice);
  emit recordsStatusChanged(records_->status());
  followRoom();
  offerPupilChoice();
}

void Controller::recordsChanged() {
  if (!records_) return;
  records_->reload();
  followRoom();
  offerPupilChoice();
}

// A class list that came in while the window was open (the teacher imported one): the next
// pupil picks a name.
void Controller::offerPupilChoice() {
  emit pupilChanged();
  if (choosingPupil_ || (!records_->picked() && records_->hasClassList())) choosePupil();
}

void Controller::choosePupil() {
  if (!records_) return;
  choosingPupil_ = true;
  emit pupilChoiceWanted(records_->classPupils());
}

// The tally belongs to the pupil: a new pick starts a new one, and a new question.
void Controller::pupilPicked(const QString &name) {
  if (!records_) return;
  choosingPupil_ = false;
  records_->pick(name);
  letRoundGo();
  emit pupilChanged();
  lesson_.tally = Tally();
  const int level = levelOf(lesson_.chosen);
  const bool nameLevel = level != practice(lesson_.chosen).startLevel();
  if (nameLevel || lesson_.chosen != records::Practice::Reading)
    lesson_.tally.restartFor(tallyLabel(lesson_.chosen, level, nameLevel));
  view_.showTally(lesson_.tally.text());
  if (!activated_) return;  // the first activation poses the first question
  if (!firstQuestionArmed_) {
    firstQuestion();
  } else {
    armNextQuestion(questionForNewPupilMs);
  }
}

// ---- today's round ---------------------------------------------------------------------------

// The room's round as it is now: a change by the teacher holds from the next go on.
void Controller::beginRoundIfSet() {
  if (!records_) return;
  records_->readRoom();
  const std::optional<teacher::RoundSetting> &set = records_->room().round;
  if (!set) return;
  const Practice &unit = practice(set->practice);
  roundLevel_ = roundLevelIndex(*set, unit.levels(), unit.startLevel());
  round_.begin(*set, steady_.elapsed());
  records_->setRound(round_.answerId());
  lesson_.chosen = set->practice;
  lesson_.levels[set->practice] = roundLevel_;
  // The tally counts the go.
  lesson_.tally = Tally();
  lesson_.tally.restartFor(tallyLabel(set->practice, roundLevel_, true));
  view_.showTally(lesson_.tally.text());
  emit roundChanged();
}

void Controller::letRoundGo() {
  const bool had = round_.begun();
  round_.clear();
  roundResultShown_ = false;
  if (records_) records_->setRound(QString());
  followRoom();
  if (had) emit roundChanged();
}

void Controller::roundAgain() {
  letRoundGo();
  armNextQuestion(questionForNewPupilMs);
}

bool Controller::handsHeld() const {
  if (current().handsFixed()) return true;
  return records_ && records_->room().handsLockedWhileReading && state_.RandomMode &&
         current().readsTheFace();
}

}  // namespace practice
