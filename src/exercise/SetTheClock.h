#pragma once

#include <QString>

#include "clock/ClockState.h"
#include "clock/ClockTime.h"
#include "exercise/Exercise.h"
#include "exercise/Levels.h"
#include "exercise/PracticeControls.h"
#include "exercise/Random.h"

// The set-the-clock practice: the answer boxes show a target time, the hands start elsewhere,
// and the pupil sets the hands to the target and asks for a check.
namespace exercise {

inline const QString readingQuestionText = QStringLiteral("鐘面顯示的時間是");
inline const QString settingQuestionText = QStringLiteral("請把時鐘撥到");

// The question text of each practice, and the check button that only setting the clock has.
void askToRead(PracticeControls &controls);
void askToSet(PracticeControls &controls);

// Where the hands start: one of the level's times (hour 1..12, a minute of the level) off the
// target in both hands, so that the pupil moves each of them: never the target's hour, and never
// its minute unless the level has no other (o'clock). Uniform over those times, with one draw of
// the generator.
ClockTime startTime(const ClockTime &target, Level level, RandomSource &random);

// Poses a set-the-clock question: the hands go to the start; the boxes show the target
// read-only in the hand colours, the marks are cleared, the question text asks to set the clock,
// the check button shows, the face takes the focus (for the hand keys), the numerals are hidden
// and the face is redrawn.
void poseSetting(ClockState &state, PracticeControls &controls, const ClockTime &target,
                 const ClockTime &start);

// Checks the hands against the target: the hour hand is right when the clock's hour (as HrStr
// gives it) is the target's, the minute hand when the minute is. Marks, the numerals of a wrong
// hand and the next-question pause as in the reading exercise; after a wrong answer the hands
// move to the target so that the pupil sees the right clock. Returns the verdict.
Verdict checkSetting(ClockState &state, PracticeControls &controls, const ClockTime &target);

}  // namespace exercise
