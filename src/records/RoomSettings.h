#pragma once

#include <QString>
#include <optional>

#include "records/AnswerRecord.h"

namespace records {
class Store;
}

// The choices the teacher makes for a computer room, kept with the records (so every machine on
// the same records follows them). All are off by default: the program as it starts is unchanged.
namespace teacher {

constexpr int kRoundQuestionsByDefault = 10;
constexpr int kMaxRoundQuestions = 50;

// Today's round: every pupil's practice starts in this practice at this level and ends after
// this many checked questions. A new id each time the teacher sets another round: the answers
// of a round are found by it (RoundId.h).
struct RoundSetting {
  QString id;
  records::Practice practice = records::Practice::Reading;
  QString level;  // the level's name; one the practice has not: its start level
  int questions = kRoundQuestionsByDefault;
  // The same round as the pupils meet it (the id aside).
  bool sameAs(const RoundSetting &other) const {
    return practice == other.practice && level == other.level && questions == other.questions;
  }
};

struct RoomSettings {
  // 不能撥動指針: while automatic questions are on, the hands cannot be dragged during a
  // reading question (a pupil then cannot answer a time of its own making).
  bool handsLockedWhileReading = false;
  // 自動升級: with 8 of the last 10 right at a level, the next question moves up one level.
  bool levelByItself = false;
  // The practice every pupil in the room does; nothing: the pupils choose.
  std::optional<records::Practice> fixedPractice;
  // The level of the fixed practice (one of its level names); empty: the pupils choose. Never
  // set without a fixed practice.
  QString fixedLevel;
  // 今天的練習: none, the practice is endless. A round in progress sets a go's practice and
  // level itself; the fixed practice and level hold outside one.
  std::optional<RoundSetting> round;
};

inline const QString handsLockedKey = QStringLiteral("room.hands-locked-while-reading");
inline const QString levelByItselfKey = QStringLiteral("room.level-by-itself");
inline const QString fixedPracticeKey = QStringLiteral("room.fixed-practice");  // its number
inline const QString fixedLevelKey = QStringLiteral("room.fixed-level");        // its name
inline const QString roundIdKey = QStringLiteral("room.round.id");
inline const QString roundPracticeKey = QStringLiteral("room.round.practice");
inline const QString roundLevelKey = QStringLiteral("room.round.level");
inline const QString roundQuestionsKey = QStringLiteral("room.round.questions");

// The room's settings; anything unreadable or missing reads as off, a practice of no known
// number as none, and a level without a practice as none (a round without an id, or of a
// practice there is not, as no round; a count of questions out of 1..kMaxRoundQuestions as the
// default).
RoomSettings readRoomSettings(records::Store &store);
// Keeps them all in one transaction (a level without a practice is kept as none, a round
// without an id gets a new one); false (with the store's lastError, and none of them changed)
// when the records cannot be written.
bool writeRoomSettings(records::Store &store, const RoomSettings &settings);

}  // namespace teacher
