#include "practice/Practices.h"

#include "practice/ReadingPractice.h"
#include "practice/SettingPractice.h"

namespace practice {

std::vector<std::unique_ptr<Practice>> makePractices() {
  std::vector<std::unique_ptr<Practice>> all;
  all.push_back(std::make_unique<ReadingPractice>());
  all.push_back(std::make_unique<SettingPractice>());
  return all;
}

}  // namespace practice
