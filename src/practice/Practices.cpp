#include "practice/Practices.h"

#include "practice/ReadingPractice.h"
#include "practice/SettingPractice.h"
#include "practice/TimeOfDayPractice.h"
#include "practice/TwentyFourPractice.h"

namespace practice {

std::vector<std::unique_ptr<Practice>> makePractices() {
  std::vector<std::unique_ptr<Practice>> all;
  all.push_back(std::make_unique<ReadingPractice>());
  all.push_back(std::make_unique<SettingPractice>());
  all.push_back(std::make_unique<TimeOfDayPractice>());
  all.push_back(std::make_unique<TwentyFourPractice>());
  return all;
}

}  // namespace practice
