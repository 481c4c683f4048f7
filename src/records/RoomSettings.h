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
};

inline const QString handsLockedKey = QStringLiteral("room.hands-locked-while-reading");
inline const QString levelByItselfKey = QStringLiteral("room.level-by-itself");
inline const QString fixedPracticeKey = QStringLiteral("room.fixed-practice");  // its number
inline const QString fixedLevelKey = QStringLiteral("room.fixed-level");        // its name

// The room's settings; anything unreadable or missing reads as off, a practice of no known
// number as none, and a level without a practice as none.
RoomSettings readRoomSettings(records::Store &store);
// Keeps them all in one transaction (a level without a practice is kept as none); false (with
// the store's lastError, and none of them changed) when the records cannot be written.
bool writeRoomSettings(records::Store &store, const RoomSettings &settings);

}  // namespace teacher
