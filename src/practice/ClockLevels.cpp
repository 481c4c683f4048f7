/*
 * Exposes the clock practice's levels as display names, a start index and a level by index, all in
 * allLevels order, so a list position and a level always correspond.
 */
#include "practice/ClockLevels.h"

#include <algorithm>

namespace practice {

QStringList clockLevelNames() {
  QStringList names;
  for (exercise::Level level : exercise::allLevels) names << exercise::levelName(level);
  return names;
}

int clockStartLevel() {
  const auto at =
      std::find(exercise::allLevels.cbegin(), exercise::allLevels.cend(), exercise::startLevel);
  // The index is the start level's distance from the beginning of allLevels.
  return static_cast<int>(at - exercise::allLevels.cbegin());
}

exercise::Level clockLevel(int index) {
  return exercise::allLevels.at(static_cast<size_t>(index));
}

}  // namespace practice
