#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "exercise/Levels.h"
#include "records/AnswerRecord.h"

// What the teacher's view shows, computed from kept answers: one row a pupil for the class, and
// the day-by-day picture, the next levels and last answers of one pupil. Plain functions over
// AnswerRecords, in any order; no widgets and no database.
//
// Rules shared by everything here:
// - An answer is right when both hands (both boxes) were right, and the part of the day too
//   where the practice marks one.
// - Answers the pupil gave after moving the hands (movedHands) are practice, not a reading of the
//   question: they count for "last practised" and "answers this week" and are listed among the
//   last answers, but not for the right shares, the levels, the mistakes or the chart.
// - A class row is of one practice: its level shares and next level are those of the practice's
//   ladder (reading and setting the clock climb one ladder, so both count at its levels; every
//   other practice climbs its own: PracticeLevels.h), its most common mistake that of the
//   practice's own answers; "last practised" and "answers this week" are of every practice.
// - Days and weeks are those of the computer's local time; a week starts on Monday at 0:00.
namespace teacher {

struct LevelShare {
  QString level;  // the level's name
  int right = 0;
  int total = 0;
  bool hasAnswers() const { return total > 0; }
  double share() const { return total > 0 ? double(right) / total : 0.0; }
};

// Whether the pupil has this level of the clock (reading and setting): at least levelNeeded of
// the last levelWindow counted answers at the level were right (LevelRule.h; with fewer
// answers, still levelNeeded right ones are needed; none means not yet). This is also the rule
// by which the questions move up a level by themselves.
bool levelMastered(const std::vector<records::AnswerRecord> &answers, exercise::Level level);
// The same for a level of a practice by its name, over the answers of the practice's ladder.
bool levelMastered(const std::vector<records::AnswerRecord> &answers, records::Practice practice,
                   const QString &level);

// The lowest of the practice's levels (PracticeLevels.h) that the pupil does not have yet;
// nothing when the pupil has them all.
std::optional<QString> nextLevel(const std::vector<records::AnswerRecord> &answers,
                                 records::Practice practice = records::Practice::Reading);

// The level's name, or 全部學會 when there is none left to practise.
QString nextLevelText(const std::optional<QString> &level);

// The next level of one practice.
struct PracticeNext {
  records::Practice practice = records::Practice::Reading;
  std::optional<QString> level;
};
// The next level of every practice, in the order of records::allPractices.
std::vector<PracticeNext> nextLevels(const std::vector<records::AnswerRecord> &answers);

// The time as a clock shows it, H:MM ("3:05", "12:00").
QString timeText(int hour, int minute);

// The kind of mistake of a wrong answer, as kept with it, or worked out from the answer when an
// older record (reading or setting the clock) has none; 其他 for a wrong answer of another
// practice kept without one; empty for a right answer.
QString mistakeOf(const records::AnswerRecord &answer);

// The answer next to its question, as the records keep them where they have their texts:
// "3:40 答 8:15" (the boxes as typed), "3:40 撥成 8:15", "下午 3:40 答 上午 3:40",
// "3:00→7:00 答 3:00".
QString answerExample(const records::AnswerRecord &answer);

struct MistakeCount {
  QString kind;  // empty when the pupil has no wrong counted answer
  int count = 0;
  QString example;  // the latest answer of that kind, as answerExample gives it
};

// A pupil's goes at today's round: how many were finished, and the most right of one of them.
struct RoundDone {
  int finished = 0;
  int bestRight = 0;
  int questions = 0;
};

struct PupilSummary {
  QString pupil;
  std::optional<int> seat;
  records::Practice practice = records::Practice::Reading;  // what the levels and mistake are of
  QDateTime lastPractised;                                  // invalid when the pupil has no answers
  int answersThisWeek = 0;
  std::vector<LevelShare> levels;  // one for each of practiceLevels(practice), in its order
  std::optional<QString> nextLevel;
  // The most frequent kind; a tie goes to the kind met most recently.
  MistakeCount commonMistake;
  // Today's round, when one is set: none while the pupil has finished no go at it today.
  std::optional<RoundDone> todaysRound;
};

// One pupil's row of the practice from that pupil's answers, as of `now`.
PupilSummary summarisePupil(const QString &pupil, const std::vector<records::AnswerRecord> &answers,
                            const QDateTime &now,
                            records::Practice practice = records::Practice::Reading);

// One row of the practice for each name of the class list, in its order (a pupil without
// answers gets an empty row), from the answers of the whole class.
std::vector<PupilSummary> summariseClass(const QStringList &pupils,
                                         const std::vector<records::AnswerRecord> &answers,
                                         const QDateTime &now,
                                         records::Practice practice = records::Practice::Reading);

struct DayShare {
  QDate day;
  int right = 0;
  int total = 0;
};

struct DailySeries {
  records::Practice practice = records::Practice::Reading;
  std::vector<DayShare> days;  // the last 30 days, oldest first, today last
};

constexpr int chartDays = 30;

// One pupil's right share per day for the 30 days up to `today`: one series for each practice
// with counted answers in those days, in the order of records::allPractices; without any, the
// two of the clock (reading and setting), empty.
std::vector<DailySeries> dailyShares(const std::vector<records::AnswerRecord> &answers,
                                     const QDate &today);

struct AnswerLine {
  records::AnswerRecord answer;
  QString asked;    // "3:40", or the question's text ("下午 3:40")
  QString given;    // "8:15" as typed, the hands' time, or the answer's text
  QString mistake;  // empty for a right answer
};

// The pupil's last answers, newest first.
std::vector<AnswerLine> lastAnswers(const std::vector<records::AnswerRecord> &answers,
                                    int count = 20);

}  // namespace teacher
