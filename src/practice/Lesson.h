#pragma once

#include "exercise/Levels.h"
#include "practice/Tally.h"
#include "records/AnswerRecord.h"

// Which practice the next question belongs to, at which level, and the running tally. A new
// lesson is the program as it starts: reading the clock, any minute.
namespace practice {

struct Lesson {
  exercise::Level level = exercise::startLevel;
  // The practice as the pupil or the teacher chose it; it takes effect at the next question.
  records::Practice chosen = records::Practice::Reading;
  // The practice of the question in hand.
  records::Practice current = records::Practice::Reading;
  Tally tally;
};

}  // namespace practice
