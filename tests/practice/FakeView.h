#pragma once
// A practice view of plain fields and the controller on it, for testing the practice without a
// window. The view hands the redraw request and the next-question delay on to the controller,
// as the window does, and counts them.

#include <QImage>

#include "FakeControls.h"
#include "clock/FacePicture.h"
#include "exercise/SetTheClock.h"
#include "practice/Controller.h"
#include "practice/DayPanel.h"
#include "practice/ElapsedPanel.h"
#include "practice/HandGlide.h"
#include "practice/PracticeView.h"
#include "practice/SettingPractice.h"

// The time-of-day panel as plain fields.
struct FakeDayPanel : DayPanel {
  std::optional<exercise::DayTime> day;
  QString partWord;
  bool partsOffered = false;
  std::optional<exercise::PartOfDay> chosen;
  std::optional<bool> partMark;
  exercise::PartOfDay rightPart = exercise::PartOfDay::Morning;
  std::optional<exercise::DayTime> digital;
  bool hourScaleOffered = false;
  bool readout = false;
  QString readoutText;

  void showDay(std::optional<exercise::DayTime> time) override { day = time; }
  void showPartWord(const QString &word) override { partWord = word; }
  void offerParts(bool offered) override {
    partsOffered = offered;
    chosen.reset();
  }
  std::optional<exercise::PartOfDay> chosenPart() const override { return chosen; }
  void markPart(std::optional<bool> right, exercise::PartOfDay part) override {
    partMark = right;
    rightPart = part;
  }
  void showDigital(std::optional<exercise::DayTime> time) override { digital = time; }
  void offerHourScale(bool offered) override { hourScaleOffered = offered; }
  bool readoutWanted() const override { return readout; }
  void showReadout(const QString &text) override { readoutText = text; }
};

// The time-passing panel as plain fields.
struct FakeElapsedPanel : ElapsedPanel {
  ClockTime start;
  QString startCaption, endCaption;
  bool partsOffered = false;
  std::optional<exercise::PartOfDay> chosen;
  std::optional<bool> partMark;
  bool lineOffered = false;
  std::optional<timeline::Content> line;
  QString lineSpoken;
  double lineProgress = 0;

  void showStart(const ClockTime &face, const QString &caption, const QString &time) override {
    start = face;
    startCaption = caption + QLatin1Char(' ') + time;
  }
  void showEndCaption(const QString &caption) override { endCaption = caption; }
  void offerParts(bool offered) override {
    partsOffered = offered;
    chosen.reset();
  }
  std::optional<exercise::PartOfDay> chosenPart() const override { return chosen; }
  void markPart(std::optional<bool> right, exercise::PartOfDay) override { partMark = right; }
  void offerTimeLine(bool offered) override { lineOffered = offered; }
  void showTimeLine(const std::optional<timeline::Content> &content, const QString &spoken,
                    double progress) override {
    line = content;
    lineSpoken = spoken;
    lineProgress = progress;
  }
};

struct FakeView : FakeControlsOf<PracticeView> {
  using Base = FakeControlsOf<PracticeView>;

  QString question = exercise::readingQuestionText;
  bool checkButton = false;
  QString tally;
  QImage clean = face::makeCleanFace(1.0);
  QImage shown = clean;
  int facesShown = 0;
  practice::Controller *controller = nullptr;

  void setQuestionText(const QString &text) override { question = text; }
  void setCheckButtonVisible(bool visible) override { checkButton = visible; }
  void showTally(const QString &text) override { tally = text; }
  // The face has the focus when no box has it.
  void focusFace() override { focus.reset(); }
  const QImage &cleanFace() const override { return clean; }
  QImage &shownFace() override { return shown; }
  void showFace() override { ++facesShown; }
  QPoint devicePixelIn(int x, int y) const override { return {x, y}; }
  std::array<std::pair<int, int>, 2> range{{{1, 12}, {0, 59}}};
  std::array<bool, 2> refusesHigher{false, false};
  std::optional<records::Practice> panelShown;
  FakeDayPanel dayPanel;
  FakeElapsedPanel elapsedPanel;
  QString hourUnit = QStringLiteral("時"), minuteUnit = QStringLiteral("分");

  void setAnswerUnits(const QString &hour, const QString &minute) override {
    hourUnit = hour;
    minuteUnit = minute;
  }
  void setAnswerRange(AnswerBox b, int low, int high, bool refuse) override {
    range[box(b)] = {low, high};
    refusesHigher[box(b)] = refuse;
  }
  void showPanel(std::optional<records::Practice> practice) override { panelShown = practice; }
  PracticePanel *panel(records::Practice practice) override {
    switch (practice) {
      case records::Practice::TimeOfDay:
      case records::Practice::TwentyFour:
        return &dayPanel;
      case records::Practice::Elapsed:
      case records::Practice::Later:
        return &elapsedPanel;
      default:
        return nullptr;
    }
  }
  void armNextQuestion(int ms) override {
    Base::armNextQuestion(ms);
    if (controller) controller->armNextQuestion(ms);
  }
  void requestRedraw() override {
    Base::requestRedraw();
    if (controller) controller->requestRedraw();
  }
};

// The controller on a fake view, started as the window starts it: hour hand blue, minute hand
// red, automatic questions on.
struct PracticeRig {
  FakeView view;
  practice::Controller controller{view};

  PracticeRig() {
    view.controller = &controller;
    controller.start();
  }
  ClockState &state() { return controller.state(); }
  // The next question, as the next-question timer brings it.
  void next() { controller.timNextTimer(); }
  // Lets the hands' glide after a wrong setting land, as its timer would.
  void landGlide() {
    while (controller.glide().running()) controller.glide().timGlideTimer();
  }
  const practice::SettingPractice &setting() const {
    return static_cast<const practice::SettingPractice &>(
        controller.practice(records::Practice::Setting));
  }
  // The question in hand is an open set-the-clock question.
  bool settingOpen() const {
    return controller.lesson().current == records::Practice::Setting && !setting().checked();
  }
};
