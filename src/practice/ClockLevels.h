#pragma once

#include <QStringList>

#include "exercise/Levels.h"

// The levels of the practices on one 12-hour face (reading and setting the clock): the minutes of
// the question, 整點 to 任意, starting at 任意.
namespace practice {

QStringList clockLevelNames();
int clockStartLevel();
exercise::Level clockLevel(int index);

}  // namespace practice
