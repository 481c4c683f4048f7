#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "clock/ClockTime.h"
#include "exercise/Random.h"

// Question levels for pupils who are still learning the clock: schools teach o'clock first,
// then half past, the quarters, five-minute steps and at last any minute. Only the questions
// follow the level; setting and reading the hands stay free at every level.
namespace exercise {

enum class Level { OClock, HalfHour, Quarter, FiveMinutes, AnyMinute };

// In the order a pupil meets them, which is also the order of the level choice.
constexpr std::array<Level, 5> allLevels = {Level::OClock, Level::HalfHour, Level::Quarter,
                                            Level::FiveMinutes, Level::AnyMinute};
// The program starts at any minute, as it always has.
constexpr Level startLevel = Level::AnyMinute;

// The level's name as the level choice and the tally show it: 整點, 半點, 一刻, 五分, 任意.
QString levelName(Level level);

// The level by its name; nothing for a name no level has.
std::optional<Level> levelNamed(const QString &name);

// The minutes between two of the level's question times: 60, 30, 15, 5 or 1.
int levelStep(Level level);

// The minutes a question of the level may ask for, in increasing order.
std::vector<int> levelMinutes(Level level);

// A new random question time: the hour 1..12 first, then the minute uniformly from the level's
// minutes. At any minute these are exactly the draws below(12) and below(60).
ClockTime drawTime(Level level, RandomSource &random);

}  // namespace exercise
