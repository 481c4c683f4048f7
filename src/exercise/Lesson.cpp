/*
 * Routes the window's events to the lesson's practice. openNextQuestion picks a set-the-clock or a
 * reading question. answerBoxKey and checkHands check an answer, and each checked answer is
 * recorded in the tally, whose text the window then shows. chooseLevel restarts the tally.
 */
#include "exercise/Lesson.h"

#include "exercise/Exercise.h"

namespace exercise {

namespace {
void count(PracticeControls &controls, Lesson &lesson, std::optional<bool> right) {
  // An empty result means no answer was checked (another key, an empty box or locked boxes), so
  // the tally stays as it is.
  if (!right) return;
  lesson.tally.record(*right);
  controls.showTally(lesson.tally.text());
}
}  // namespace

void openNextQuestion(ClockState &state, PracticeControls &controls, Lesson &lesson,
                      RandomSource &random) {
  if (lesson.settingChosen) {
    openSettingQuestion(state, controls, lesson.setting, lesson.level, random);
    return;
  }
  // The reading question text and the hidden check button come back only on the first reading
  // question after a set-the-clock one.
  if (lesson.setting.active) {
    lesson.setting.active = false;
    controls.setQuestionText(readingQuestionText);
    controls.setCheckButtonVisible(false);
  }
  openQuestion(state, controls, random, lesson.level);
}

void answerBoxKey(ClockState &state, PracticeControls &controls, Lesson &lesson, QChar key) {
  if (!lesson.setting.active) {
    count(controls, lesson, checkAnswer(state, controls, key));
  } else if (key == QChar(13)) {
    checkHands(state, controls, lesson);
  }
}

void checkHands(ClockState &state, PracticeControls &controls, Lesson &lesson) {
  count(controls, lesson, checkSetting(state, controls, lesson.setting));
}

void chooseLevel(PracticeControls &controls, Lesson &lesson, Level level) {
  // Choosing the level already in force keeps the tally running.
  if (level == lesson.level) return;
  lesson.level = level;
  lesson.tally.startLevel(level);
  controls.showTally(lesson.tally.text());
}

}  // namespace exercise
