/*
 * Maps each level to its name and its minute step, and draws question times from that step.
 * levelMinutes lists the multiples of the step below 60, and drawTime picks the hour first, then
 * one of those minutes.
 */
#include "exercise/Levels.h"

namespace exercise {

QString levelName(Level level) {
  switch (level) {
    case Level::OClock:
      return QStringLiteral("整點");
    case Level::HalfHour:
      return QStringLiteral("半點");
    case Level::Quarter:
      return QStringLiteral("一刻");
    case Level::FiveMinutes:
      return QStringLiteral("五分");
    case Level::AnyMinute:
      // AnyMinute leaves the switch and gets the fallback name below.
      break;
  }
  return QStringLiteral("任意");
}

std::optional<Level> levelNamed(const QString &name) {
  for (Level level : allLevels) {
    if (levelName(level) == name) return level;
  }
  return std::nullopt;
}

int levelStep(Level level) {
  switch (level) {
    case Level::OClock:
      return 60;
    case Level::HalfHour:
      return 30;
    case Level::Quarter:
      return 15;
    case Level::FiveMinutes:
      return 5;
    case Level::AnyMinute:
      break;
  }
  return 1;
}

std::vector<int> levelMinutes(Level level) {
  const int step = levelStep(level);
  std::vector<int> minutes;
  // A step of 15 gives 0, 15, 30 and 45; a step of 60 gives only 0.
  for (int m = 0; m < 60; m += step) minutes.push_back(m);
  return minutes;
}

ClockTime drawTime(Level level, RandomSource &random) {
  ClockTime time;
  time.hour = random.below(12) + 1;
  const std::vector<int> minutes = levelMinutes(level);
  // At o'clock the list has one entry, so below(1) gives 0 and the minute is always 0.
  time.minute = minutes[static_cast<size_t>(random.below(static_cast<int>(minutes.size())))];
  return time;
}

}  // namespace exercise
