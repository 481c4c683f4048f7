#pragma once

#include <QChar>

#include "clock/ClockState.h"
#include "exercise/Levels.h"
#include "exercise/PracticeControls.h"
#include "exercise/Random.h"
#include "exercise/SetTheClock.h"
#include "exercise/Tally.h"

// Which practice the next question belongs to, at which level, and the running tally: the
// choices the window offers besides the reading exercise itself. A new lesson is the program
// as it starts: reading the clock, any minute.
namespace exercise {

struct Lesson {
  Level level = startLevel;
  bool settingChosen = false;  // the set-the-clock box is ticked; takes effect at the next question
  SettingQuestion setting;     // setting.active: the question in hand is a set-the-clock one
  Tally tally;
};

// The next-question step: a set-the-clock question when that practice is chosen, otherwise the
// reading question (which first gets its own question text back and loses the check button).
void openNextQuestion(ClockState &state, PracticeControls &controls, Lesson &lesson,
                      RandomSource &random);

// A key in either answer box: in the reading exercise the answer check; while setting the
// clock, Enter checks the hands.
void answerBoxKey(ClockState &state, PracticeControls &controls, Lesson &lesson, QChar key);

// The check button, Enter on the face: checks the hands while setting the clock.
void checkHands(ClockState &state, PracticeControls &controls, Lesson &lesson);

// A new level: questions follow it from the next one on; the tally starts again for it.
void chooseLevel(PracticeControls &controls, Lesson &lesson, Level level);

}  // namespace exercise
