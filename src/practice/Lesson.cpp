#include "practice/Lesson.h"

#include "exercise/Exercise.h"

namespace exercise {

namespace {

void count(PracticeControls &controls, Lesson &lesson, bool right) {
  lesson.tally.record(right);
  controls.showTally(lesson.tally.text());
}

// The pupil has begun to answer the reading question in hand.
bool answering(const PracticeControls &controls) {
  return !controls.answersLocked() && (!controls.answerText(AnswerBox::Hour).isEmpty() ||
                                       !controls.answerText(AnswerBox::Minute).isEmpty());
}

void openSettingQuestion(ClockState &state, PracticeControls &controls, Lesson &lesson,
                         RandomSource &random) {
  // With automatic mode off the first target is the time the clock shows, which a teacher may
  // have set by dragging, and it stays.
  if (state.RandomMode) {
    lesson.target = drawTime(lesson.level, random);
  } else if (!lesson.target) {
    lesson.target = shownTime(state);
  }
  lesson.start = startTime(*lesson.target, lesson.level, random);
  poseSetting(state, controls, *lesson.target, lesson.start);
  lesson.stage = Stage::SettingOpen;
}

}  // namespace

bool openNextQuestion(ClockState &state, PracticeControls &controls, Lesson &lesson,
                      RandomSource &random) {
  if (lesson.chosen == Practice::Setting) {
    if (lesson.stage == Stage::Reading && answering(controls)) return false;
    openSettingQuestion(state, controls, lesson, random);
    return true;
  }
  if (lesson.stage != Stage::Reading) {
    // The practice is over: a later one takes a new target.
    lesson.stage = Stage::Reading;
    lesson.target.reset();
    showPractice(controls, Practice::Reading);
  }
  openQuestion(state, controls, random, lesson.level);
  return true;
}

void answerBoxKey(ClockState &state, PracticeControls &controls, Lesson &lesson, QChar key) {
  if (lesson.stage == Stage::Reading) {
    if (const std::optional<bool> right = checkAnswer(state, controls, key)) {
      count(controls, lesson, *right);
    }
  } else if (key == QChar(13)) {
    checkHands(state, controls, lesson);
  }
}

void checkHands(ClockState &state, PracticeControls &controls, Lesson &lesson) {
  if (lesson.stage != Stage::SettingOpen || shownTime(state).sameClock(lesson.start)) return;
  lesson.stage = Stage::SettingChecked;
  count(controls, lesson, checkSetting(state, controls, *lesson.target));
}

void chooseLevel(PracticeControls &controls, Lesson &lesson, Level level) {
  if (level == lesson.level) return;
  lesson.level = level;
  lesson.tally.restartFor(level);
  controls.showTally(lesson.tally.text());
}

}  // namespace exercise
