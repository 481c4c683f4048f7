/*
 * Builds the practices the program offers, each owned by its unique_ptr, in the order of the
 * choice, and sets the answer boxes to the clock's hour and minute that practices start from in
 * enter().
 */
#include "practice/Practices.h"

#include "practice/ElapsedPractice.h"
#include "practice/LaterPractice.h"
#include "practice/ReadingPractice.h"
#include "practice/SettingPractice.h"
#include "practice/TimeOfDayPractice.h"
#include "practice/TwentyFourPractice.h"

namespace practice {

void showClockBoxes(PracticeView &view) {
  view.setAnswerUnits(QStringLiteral("時"), QStringLiteral("分"));
  // With false, an hour above 12 can be typed and is then marked wrong instead of refused.
  view.setAnswerRange(AnswerBox::Hour, 1, 12, false);
  view.setAnswerRange(AnswerBox::Minute, 0, 59, false);
}

std::vector<std::unique_ptr<Practice>> makePractices() {
  std::vector<std::unique_ptr<Practice>> all;
  all.push_back(std::make_unique<ReadingPractice>());
  all.push_back(std::make_unique<SettingPractice>());
  all.push_back(std::make_unique<TimeOfDayPractice>());
  all.push_back(std::make_unique<TwentyFourPractice>());
  all.push_back(std::make_unique<ElapsedPractice>());
  // The vector's order is the order of the choice, so a new practice goes in at the place it
  // should appear.
  all.push_back(std::make_unique<LaterPractice>());
  return all;
}

}  // namespace practice
