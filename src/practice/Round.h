#pragma once

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

#include "clock/ClockTime.h"
#include "practice/Practice.h"
#include "records/RoomSettings.h"

// A pupil's go at today's round: the round as the teacher had set it when the go began (a change
// meanwhile waits for the next go), the questions checked and the right ones, and the answers
// to look at again. No widgets and no clock of its own: times come in as milliseconds on one
// steady clock.
namespace practice {

// A wrong answer of the round, as the result page shows it: the right time on a small clock
// beside what the pupil answered.
struct ReviewAnswer {
  ClockTime rightTime;
  QString question;  // how the question reads where the face time does not say it all
  QString given;     // the pupil's answer as typed, or the time the hands were set to
};

struct RoundResult {
  int questions = 0;
  int right = 0;
  qint64 takenMs = 0;  // from the go's first question to its last check
  std::vector<ReviewAnswer> review;
};

class Round {
 public:
  // A new go at `setting`, begun at `startMs`.
  void begin(const teacher::RoundSetting &setting, qint64 startMs);
  // Nothing in hand: no round is set, or the last go was let go (再練一次, 換人).
  void clear();

  // A go is under way: begun, not yet at its last question.
  bool running() const { return setting_.has_value() && !finished(); }
  // The go has had all its questions checked.
  bool finished() const { return setting_.has_value() && checked_ >= setting_->questions; }
  bool begun() const { return setting_.has_value(); }
  const std::optional<teacher::RoundSetting> &setting() const { return setting_; }
  // The round id each answer of this go is kept with (records/RoundId.h); empty without a go.
  QString answerId() const { return answerId_; }
  int checked() const { return checked_; }

  // A checked question of the go, at `checkedMs`. Checks after the last one are not counted.
  void count(bool right, const KeptAnswer &kept, qint64 checkedMs);

  RoundResult result() const;

 private:
  std::optional<teacher::RoundSetting> setting_;
  QString answerId_;
  qint64 startMs_ = 0;
  qint64 lastCheckMs_ = 0;
  int checked_ = 0;
  int right_ = 0;
  std::vector<ReviewAnswer> review_;
};

// The level index of a round's level among a practice's levels; the start level for a name the
// practice has not.
int roundLevelIndex(const teacher::RoundSetting &setting, const QStringList &levels,
                    int startLevel);

}  // namespace practice
