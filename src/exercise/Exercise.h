#pragma once

#include <QChar>
#include <optional>

#include "clock/ClockState.h"
#include "exercise/ExerciseControls.h"
#include "exercise/Levels.h"
#include "exercise/Random.h"

// The rules of the exercise: posing a question, checking an answer, and the numeral hints.
namespace exercise {

constexpr int nextQuestionAfterRightMs = 500;
constexpr int nextQuestionAfterWrongMs = 2150;

enum class Lock { Unlocked, Locked };

// What a checked answer does to a wrong box besides its mark: the reading exercise writes the
// right value into it, in yellow on red; the set-the-clock practice keeps the target it shows.
enum class WrongBoxes { Kept, Corrected };

// The verdict on both hands, with the right answers as the pupil must type them.
struct Verdict {
  bool hourRight = false;
  bool minuteRight = false;
  QString hourText;
  QString minuteText;
  bool bothRight() const { return hourRight && minuteRight; }
};

// The time shown before the first question: a random hour and the minute hand at 12.
void setFirstTime(ClockState &state, RandomSource &random);

// The boxes and marks as a new question finds them: locked or unlocked, white, their text in the
// hand colours, no marks.
void resetAnswers(const ClockState &state, ExerciseControls &controls, Lock lock);

// The end of posing any question: all numerals hidden, and a redraw asked for so that the face
// shows the new time.
void showNewQuestion(ExerciseControls &controls);

// Opens the next question: unlocks, clears and recolours the boxes, clears the marks, poses a
// new random time of the level in automatic mode, focuses the hour box, hides the numerals, asks
// for a redraw.
void openQuestion(ClockState &state, ExerciseControls &controls, RandomSource &random,
                  Level level = startLevel);

// The same for a question whose time another rule chose: the hands go to `time` (nothing: they
// stay where they are).
void openQuestionAt(ClockState &state, ExerciseControls &controls,
                    const std::optional<ClockTime> &time);

// Enter (character 13) in either box checks both answers against the time on the face: marks,
// corrections, numerals of a wrong answer, the lock, and the next question armed. Any other key,
// an empty box or locked boxes: nothing. Returns whether both answers were right, or nothing
// when no answer was checked.
std::optional<bool> checkAnswer(ClockState &state, ExerciseControls &controls, QChar key);
// The same, with the verdict on each box.
std::optional<Verdict> checkReading(ClockState &state, ExerciseControls &controls, QChar key);

// Shows a verdict, the same way in every practice: a check or a cross for each hand (with the
// words a screen reader speaks), the numerals of a wrong hand, the corrected boxes when asked
// for, and the next question armed after the pause for right (both hands and any other mark the
// practice gives) or wrong.
void markHands(const ClockState &state, ExerciseControls &controls, const Verdict &verdict,
               WrongBoxes wrongBoxes, bool otherMarksRight = true);

// The numerals of a wrong hand: a wrong minute shows the minute numerals; a wrong hour shows the
// hour numerals and hides the minute ones. Each first takes its hand's colour.
void showWrongMinuteNumerals(const ClockState &state, ExerciseControls &controls);
void showWrongHourNumerals(const ClockState &state, ExerciseControls &controls);

// Focus entering a box: hide the other box's numerals, show this box's hint button only.
void enterHourBox(ExerciseControls &controls);
void enterMinuteBox(ExerciseControls &controls);

// The hint buttons: focus the box, then show its numerals in its hand's colour.
void hourHint(const ClockState &state, ExerciseControls &controls);
void minuteHint(const ClockState &state, ExerciseControls &controls);

}  // namespace exercise
