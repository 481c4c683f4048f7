/*
 * Builds each practice's level names, in order, from the exercise's level lists; levelIndex finds
 * a name's place in that list, and ladderOf folds setting the clock into reading so both are
 * judged on one ladder.
 */
#include "progress/PracticeLevels.h"

#include "exercise/DayParts.h"
#include "exercise/Elapsed.h"
#include "exercise/Levels.h"

namespace teacher {

using records::Practice;

QStringList practiceLevels(Practice practice) {
  QStringList names;
  switch (practice) {
    case Practice::Reading:
    case Practice::Setting:
      for (exercise::Level level : exercise::allLevels) names << exercise::levelName(level);
      break;
    case Practice::TimeOfDay:
      for (exercise::Level level : exercise::dayLevels) names << exercise::levelName(level);
      break;
    // Every direction's levels come before the next direction's, so all reading levels precede all
    // setting ones.
    case Practice::TwentyFour:
      // The direction's first character before the level's name: 讀下午整點 … 撥全天.
      for (exercise::Hour24Direction direction : exercise::allHour24Directions) {
        const QString first = direction == exercise::Hour24Direction::Reading
                                  ? QStringLiteral("讀")
                                  : QStringLiteral("撥");
        for (exercise::Hour24Level level : exercise::allHour24Levels)
          names << first + exercise::hour24LevelName(level);
      }
      break;
    case Practice::Elapsed:
    case Practice::Later:
      for (exercise::ElapsedLevel level : exercise::allElapsedLevels)
        names << exercise::elapsedLevelName(level);
      break;
  }
  return names;
}

// Rebuilds the list on each call; a name from another practice's list gives -1.
int levelIndex(Practice practice, const QString &level) {
  return int(practiceLevels(practice).indexOf(level));
}

// Only Setting is folded, so sameLadder(Setting, Reading) is true, while Elapsed and Later,
// despite sharing level names, stay apart.
Practice ladderOf(Practice practice) {
  return practice == Practice::Setting ? Practice::Reading : practice;
}

bool sameLadder(Practice a, Practice b) {
  return ladderOf(a) == ladderOf(b);
}

}  // namespace teacher
