#pragma once

#include <map>

#include "practice/Tally.h"
#include "records/AnswerRecord.h"

// Which practice the next question belongs to, each practice's level, and the running tally. A
// new lesson is the program as it starts: reading the clock at its start level.
namespace practice {

struct Lesson {
  // The practice as the pupil or the teacher chose it; it takes effect at the next question.
  records::Practice chosen = records::Practice::Reading;
  // The practice and the level of the question in hand.
  records::Practice current = records::Practice::Reading;
  int posedLevel = 0;
  // The level chosen for each practice (an index into its levels); a practice not in the map is
  // at its start level.
  std::map<records::Practice, int> levels;
  Tally tally;
};

}  // namespace practice
