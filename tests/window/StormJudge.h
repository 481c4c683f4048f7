#pragma once
// What the storm oracle's judges share: the window as the oracle sees it, the record of the first
// thing found wrong there, and the part each practice plays in the oracle (PracticeJudge). A
// practice's judge knows how its questions are posed and its answers marked; the oracle
// (StormOracle.h) knows what all practices have in common and asks the judges for the rest.

#include <QEvent>
#include <QFileInfo>
#include <QObject>
#include <functional>
#include <utility>
#include <vector>

#include "FormFixture.h"
#include "StormClock.h"

namespace storm {

// Calls back on every event of what it watches before it is delivered.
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

// The window as the oracle sees it, and the first thing the oracle found wrong there.
class Sight {
 public:
  void attach(TForm71 &form) {
    form_ = &form;
    hourNumerals_ = fixture::numerals(form, NumeralGroup::Hour);
    minuteNumerals_ = fixture::numerals(form, NumeralGroup::Minute);
  }
  void detach() { form_ = nullptr; }
  bool attached() const { return form_ != nullptr; }

  TForm71 &form() const { return *form_; }
  practice::Controller &practice() const { return fixture::practice(*form_); }
  const ClockState &state() const { return practice().state(); }

  const QList<QLabel *> &hourNumerals() const { return hourNumerals_; }
  const QList<QLabel *> &minuteNumerals() const { return minuteNumerals_; }
  bool shown(const QList<QLabel *> &group) const { return group.first()->isVisibleTo(form_); }
  bool coloured(const QList<QLabel *> &group, TColor colour) const {
    for (const QLabel *label : group) {
      if (look::fontColour(label) != colour) return false;
    }
    return true;
  }
  // An answer is marked. The marks are empty while a question is open, and show "0" (the design
  // caption) before the first one.
  bool marksSet() const {
    const QString mark = fixture::txtResult1(*form_)->text();
    return !mark.isEmpty() && mark != QStringLiteral("0");
  }

  // Keeps the first failure, with the file and line of its check.
  void expect(bool ok, const char *file, int line, const QString &what) {
    if (ok || !failure_.isEmpty()) return;
    failure_ = QStringLiteral("oracle (%1:%2): %3")
                   .arg(QFileInfo(QString::fromUtf8(file)).fileName())
                   .arg(line)
                   .arg(what);
  }
  // The first thing found wrong; empty while all is well.
  const QString &failure() const { return failure_; }

 private:
  TForm71 *form_ = nullptr;
  QList<QLabel *> hourNumerals_, minuteNumerals_;
  QString failure_;
};

#define ORACLE_EXPECT(sight, ok, what) (sight).expect((ok), __FILE__, __LINE__, (what))

// What a next-question step found before it ran: the clock and the boxes.
struct BeforeTick {
  int hr = 0, mn = 0;
  QString hour, minute;
  bool locked = false;
};

// A next-question step that posed a question, as the oracle found it.
struct Posed {
  BeforeTick before;
  std::vector<int> minutes;  // those the level choice's level may ask for
  bool otherShown = false;   // what only another practice's question shows is shown
  QString context;           // the level, the choices and the time before, for a failure message
};

// One practice's part in the oracle.
class PracticeJudge {
 public:
  virtual ~PracticeJudge() = default;

  // The window's choice asks for this practice's questions. Reading the clock, the program's
  // first practice, is asked for whenever no other one is.
  virtual bool chosen() const { return false; }
  // The practice's name in the practice choice, and the level it starts at.
  virtual QString practiceName() const = 0;
  virtual QString startLevel() const { return QStringLiteral("任意"); }
  // Its questions' minutes come from the level table (storm::levelMinutes).
  virtual bool needsMinutes() const { return true; }
  // What only this practice's question shows is shown. The reading question is the plain one:
  // it shows nothing of its own.
  virtual bool questionShown() const { return false; }
  // A new window: nothing of this practice posed yet.
  virtual void attach() {}
  // An input event reaches the program while no answer is marked.
  virtual void inputComing() {}
  // The pupil had begun to answer this practice's question before a next-question step: a
  // switch to another practice waits for its check.
  virtual bool answering(const BeforeTick &) const { return false; }

  // A next-question step posed this practice's question. Returns false when it could not even
  // be read (the failure is kept); then it is not taken as the question in hand.
  virtual bool judgePosed(const Posed &posed) = 0;
  // A next-question step posed another practice's question.
  virtual void left() {}
  // After every event while this practice's question is the one in hand.
  virtual void judgeStanding() {}
  // An answer to this practice's question has just been marked: the marks and what shows with
  // them. Returns whether both were right.
  virtual bool judgeCheck() = 0;
  // The last answer judged, in words, for a failure message.
  virtual QString lastCheck() const = 0;

  // Counted by the oracle: questions posed, answers checked, both right.
  int posed = 0, checked = 0, right = 0;
};

}  // namespace storm
