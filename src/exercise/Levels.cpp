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
      break;
  }
  return QStringLiteral("任意");
}

std::vector<int> levelMinutes(Level level) {
  int step = 1;
  switch (level) {
    case Level::OClock:
      step = 60;
      break;
    case Level::HalfHour:
      step = 30;
      break;
    case Level::Quarter:
      step = 15;
      break;
    case Level::FiveMinutes:
      step = 5;
      break;
    case Level::AnyMinute:
      break;
  }
  std::vector<int> minutes;
  for (int m = 0; m < 60; m += step) minutes.push_back(m);
  return minutes;
}

ClockTime drawTime(Level level, RandomSource &random) {
  ClockTime time;
  time.hour = random.below(12) + 1;
  const std::vector<int> minutes = levelMinutes(level);
  time.minute = minutes[static_cast<size_t>(random.below(static_cast<int>(minutes.size())))];
  return time;
}

}  // namespace exercise
