#pragma once

#include <QChar>
#include <optional>

#include "clock/ClockState.h"
#include "clock/ClockTime.h"
#include "exercise/Levels.h"
#include "exercise/PracticeControls.h"
#include "exercise/Random.h"
#include "exercise/SetTheClock.h"
#include "practice/Tally.h"

// Which practice the next question belongs to, at which level, and the running tally: the
// choices the window offers besides the reading exercise itself. A new lesson is the program
// as it starts: reading the clock, any minute.
namespace exercise {

// The question in hand: a reading question (open or marked, as the answer lock tells), or a
// set-the-clock question that waits for its check or has had it.
enum class Stage { Reading, SettingOpen, SettingChecked };

struct Lesson {
  Level level = startLevel;
  // The practice box, as the pupil or the teacher left it; it takes effect at the next question.
  Practice chosen = Practice::Reading;
  Stage stage = Stage::Reading;
  // The set-the-clock target, held from the practice's first question until it is switched off:
  // with automatic question mode off every question keeps it.
  std::optional<ClockTime> target;
  // Where the hands of the set-the-clock question in hand started.
  ClockTime start;
  Tally tally;
};

// The next-question step: a set-the-clock question when that practice is chosen, otherwise the
// reading question (which first gets its own question text back and loses the check button).
// A reading question the pupil is answering (digits in the open boxes) is not cut short by the
// switch to setting the clock: the switch waits for its check. Returns whether a question was
// posed.
bool openNextQuestion(ClockState &state, PracticeControls &controls, Lesson &lesson,
                      RandomSource &random);

// A key in either answer box: in the reading exercise the answer check; while setting the
// clock, Enter checks the hands.
void answerBoxKey(ClockState &state, PracticeControls &controls, Lesson &lesson, QChar key);

// The check button, Enter on the face: checks the hands of an open set-the-clock question, once,
// and only after the pupil has moved them. Hands still where the question put them are never
// the target, so a check then could only charge the pupil with a question not yet seen (an
// Enter meant for the reading question before it).
void checkHands(ClockState &state, PracticeControls &controls, Lesson &lesson);

// A new level: questions follow it from the next one on; the tally starts again for it.
void chooseLevel(PracticeControls &controls, Lesson &lesson, Level level);

}  // namespace exercise
