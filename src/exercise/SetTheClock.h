#pragma once

#include <QString>
#include <optional>

#include "clock/ClockState.h"
#include "exercise/Levels.h"
#include "exercise/PracticeControls.h"
#include "exercise/Random.h"

// The set-the-clock practice: the answer boxes show a target time, the hands start elsewhere,
// and the pupil sets the hands to the target and asks for a check.
namespace exercise {

inline const QString readingQuestionText = QStringLiteral("鐘面顯示的時間是");
inline const QString settingQuestionText = QStringLiteral("請把時鐘撥到");

struct SettingQuestion {
  bool active = false;     // the question in hand is a set-the-clock one
  bool hasTarget = false;  // a target was posed since the practice was switched on
  bool open = false;       // posed and not yet checked
  ClockTime target;
};

// The hour as a pupil reads it and as HrStr gives it: "12" at twelve o'clock, else "1".."11".
QString hourText(const ClockTime &time);

// The time the hands show now.
ClockTime shownTime(const ClockState &state);

// Where the hands start: uniformly one of the level's times other than the target (hour 1..12,
// a minute of the level), with one draw of the generator.
ClockTime startTime(const ClockTime &target, Level level, RandomSource &random);

// Opens a set-the-clock question. With automatic question mode on, a new target from the level;
// with it off, the target stays (the first one is the time the clock shows, which a teacher may
// have set by dragging). The hands go to a start other than the target. The boxes show the target
// read-only in the hand colours, the marks are cleared, the face takes the focus (for the hand
// keys), the numerals are hidden and the face is redrawn.
void openSettingQuestion(ClockState &state, PracticeControls &controls, SettingQuestion &question,
                         Level level, RandomSource &random);

// Checks the hands against the target, once per question: the hour hand is right when the
// clock's hour (as HrStr gives it) is the target's, the minute hand when the minute is. Marks,
// the numerals of a wrong hand and the next-question pause as in the reading exercise; after a
// wrong answer the hands move to the target so that the pupil sees the right clock. Returns
// whether both hands were right, or nothing when there was no open question to check.
std::optional<bool> checkSetting(ClockState &state, PracticeControls &controls,
                                 SettingQuestion &question);

}  // namespace exercise
