#pragma once

#include <memory>
#include <vector>

#include "practice/Practice.h"

// Every practice the program offers, in the order of the choice. A new practice is one more
// line in makePractices().
namespace practice {

std::vector<std::unique_ptr<Practice>> makePractices();

}  // namespace practice
