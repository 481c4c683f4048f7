#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "exercise/Levels.h"
#include "records/AnswerRecord.h"

// What the teacher's view shows, computed from kept answers: one row a pupil for the class, and
// the day-by-day picture and last answers of one pupil. Plain functions over AnswerRecords, in
// any order; no widgets and no database.
//
// Rules shared by everything here:
// - An answer is right when both hands (both boxes) were right.
// - Answers the pupil gave after moving the hands (movedHands) are practice, not a reading of the
//   question: they count for "last practised" and "answers this week" and are listed among the
//   last answers, but not for the right shares, the levels, the mistakes or the chart.
// - Both practices (reading and setting) count at a level: the level is the kind of time asked.
// - Days and weeks are those of the computer's local time; a week starts on Monday at 0:00.
namespace teacher {

struct LevelShare {
  exercise::Level level = exercise::Level::OClock;
  int right = 0;
  int total = 0;
  bool hasAnswers() const { return total > 0; }
  double share() const { return total > 0 ? double(right) / total : 0.0; }
};

// The level named 整點, 半點, 一刻, 五分 or 任意; nothing for any other text.
std::optional<exercise::Level> levelFromName(const QString &name);

// Whether the pupil has this level: at least levelNeeded of the last levelWindow counted answers
// at the level were right (LevelRule.h; with fewer answers, still levelNeeded right ones are
// needed; none means not yet). This is also the rule by which the questions move up a level by
// themselves.
bool levelMastered(const std::vector<records::AnswerRecord> &answers, exercise::Level level);
// The same for a level of a practice by its name. Reading and setting the clock climb one ladder
// of levels, so their answers count together; every other practice counts its own.
bool levelMastered(const std::vector<records::AnswerRecord> &answers, records::Practice practice,
                   const QString &level);

// The lowest level, in the order 整點, 半點, 一刻, 五分, 任意, that the pupil does not have yet;
// nothing when the pupil has all five.
std::optional<exercise::Level> nextLevel(const std::vector<records::AnswerRecord> &answers);

// The level's name, or 全部學會 when there is none left to practise.
QString nextLevelText(const std::optional<exercise::Level> &level);

// The time as a clock shows it, H:MM ("3:05", "12:00").
QString timeText(int hour, int minute);

// The kind of mistake of a wrong answer, as kept with it, or worked out from the answer when an
// older record has none; empty for a right answer.
QString mistakeOf(const records::AnswerRecord &answer);

// The answer next to its question: "3:40 答 8:15" (the boxes as typed) or "3:40 撥成 8:15".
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
  QDateTime lastPractised;  // invalid when the pupil has no answers
  int answersThisWeek = 0;
  std::array<LevelShare, 5> levels;  // in the order of exercise::allLevels
  std::optional<exercise::Level> nextLevel;
  // The most frequent kind; a tie goes to the kind met most recently.
  MistakeCount commonMistake;
  // Today's round, when one is set: none while the pupil has finished no go at it today.
  std::optional<RoundDone> todaysRound;
};

// One pupil's row from that pupil's answers, as of `now`.
PupilSummary summarisePupil(const QString &pupil, const std::vector<records::AnswerRecord> &answers,
                            const QDateTime &now);

// One row for each name of the class list, in its order (a pupil without answers gets an empty
// row), from the answers of the whole class.
std::vector<PupilSummary> summariseClass(const QStringList &pupils,
                                         const std::vector<records::AnswerRecord> &answers,
                                         const QDateTime &now);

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

// One pupil's right share per day for the 30 days up to `today`: reading first, then setting.
std::array<DailySeries, 2> dailyShares(const std::vector<records::AnswerRecord> &answers,
                                       const QDate &today);

struct AnswerLine {
  records::AnswerRecord answer;
  QString asked;    // "3:40"
  QString given;    // "8:15" as typed, or the hands' time
  QString mistake;  // empty for a right answer
};

// The pupil's last answers, newest first.
std::vector<AnswerLine> lastAnswers(const std::vector<records::AnswerRecord> &answers,
                                    int count = 20);

}  // namespace teacher
