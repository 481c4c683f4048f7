#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "clock/ClockState.h"
#include "clock/ClockTime.h"
#include "exercise/Random.h"
#include "practice/PracticeView.h"
#include "records/AnswerRecord.h"
#include "speech/TimeWords.h"

// One practice as a unit: what its question is, what the boxes and the face show, how an answer
// is checked and marked, what kind of mistake a wrong one is, what is said and what is kept. The
// controller poses, checks, counts and keeps through this interface alone; a new practice is one
// more implementation and one more entry in the list of practices (Practices.h).
namespace practice {

// What a practice works on while it poses and checks a question.
struct Context {
  ClockState &state;
  PracticeView &controls;
  RandomSource &random;
  int level;  // an index into the practice's levels
  // Called by a practice that held the next question (holdsNextQuestion) when it lets it come.
  std::function<void()> release;
};

// How the pupil asked for a check.
enum class CheckAsked {
  AnswerBoxKey,  // a key in an answer box (the check is Enter)
  FaceEnter,     // Enter on the focused face
  CheckButton,   // the button "核對"
};

// The answer as the records keep it.
struct KeptAnswer {
  ClockTime asked;
  // The hour and minute as typed, or the time the hands were set to.
  QString answerHour;
  QString answerMinute;
  QString mistake;  // empty for a right answer
  // The pupil reads the face, so turning its hands before answering is noted.
  bool readsTheFace = false;
  // Where the plain face time does not say it all: the question and the answer as a teacher
  // reads them ("下午 3:40", "15:40"); empty: the face times above.
  QString questionText;
  QString answerText;
  // The part of the day's mark, for the practices that ask for it.
  std::optional<bool> partRight;
};

// What a check found.
struct Checked {
  bool hourRight = false;
  bool minuteRight = false;
  // The practices that ask for more than the two boxes or hands (the part of the day) mark it too.
  std::optional<bool> otherRight;
  KeptAnswer kept;
  // Said after the check.
  speech::Words words;
  // After a wrong setting the hands glide from where the pupil put them to the right time.
  std::optional<ClockTime> glideFrom;
  ClockTime glideTo;

  // Every mark is a check.
  bool bothRight() const { return hourRight && minuteRight && otherRight.value_or(true); }
};

// The boxes as the clock's practices have them: "時" and "分", 1..12 and 0..59, any two digits
// typed. A practice's enter() starts from here and changes what it needs.
void showClockBoxes(PracticeView &view);

class Practice {
 public:
  virtual ~Practice() = default;

  virtual records::Practice kind() const = 0;
  // As the choice shows it and the records keep it.
  QString name() const { return records::practiceName(kind()); }
  // The levels, in the order a pupil meets them (their names, as the level choice shows them and
  // the records keep them), and the one the practice starts at.
  virtual QStringList levels() const = 0;
  virtual int startLevel() const = 0;
  // The pupil answers by reading the face: the room may hold its hands still meanwhile.
  virtual bool readsTheFace() const = 0;
  // The pupil has begun to answer the question in hand; a switch to another practice waits
  // for its check.
  virtual bool answering(const Context &c) const = 0;

  // This practice takes over from another, before its first question; and hands over.
  virtual void enter(Context &c) = 0;
  virtual void leave(Context &c) = 0;
  // Poses a new question: the hands, the boxes, the question text, the focus, a redraw.
  virtual void pose(Context &c) = 0;
  // Said as the question opens; nothing for a question that is only read.
  virtual speech::Words questionWords(const Context &c) const = 0;
  // The question as the pupil who only listens meets it (or, with false, reads it).
  virtual void showListening(Context &c, bool listeningOnly) = 0;
  // Checks the answer, marks it and arms the next question; nothing when no check happened
  // (another key, an unfinished answer, a question already checked).
  virtual std::optional<Checked> check(Context &c, CheckAsked asked, QChar key) = 0;
  // The face was drawn anew (a redraw, a drag tick): what follows the hands may follow them.
  virtual void faceDrawn(Context &) {}
  // The face shows a question to read off it and its hands must stay (no drag, no hand key).
  virtual bool handsFixed() const { return false; }
  // Something of the practice still moves (an animation the pupil watches): the next question
  // waits until it calls the context's release().
  virtual bool holdsNextQuestion() const { return false; }
  // The pupil pressed a key or the mouse: what moves by itself ends at once.
  virtual void interrupt(Context &) {}
  // The hint of the practice's panel was asked for.
  virtual void hintAsked(Context &) {}
};

}  // namespace practice
