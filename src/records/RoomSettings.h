#pragma once

#include <QString>

namespace records {
class Store;
}

// Two choices the teacher makes for a computer room, kept with the records (so every machine on
// the same records follows them). Both are off by default: the program as it starts is unchanged.
namespace teacher {

struct RoomSettings {
  // 不能撥動指針: while automatic questions are on, the hands cannot be dragged during a
  // reading question (a pupil then cannot answer a time of its own making).
  bool handsLockedWhileReading = false;
  // 自動升級: with 8 of the last 10 right at a level, the next question moves up one level.
  bool levelByItself = false;
};

inline const QString handsLockedKey = QStringLiteral("room.hands-locked-while-reading");
inline const QString levelByItselfKey = QStringLiteral("room.level-by-itself");

// The room's settings; anything unreadable or missing reads as off.
RoomSettings readRoomSettings(records::Store &store);
// Keeps both; false (with the store's lastError) when the records cannot be written.
bool writeRoomSettings(records::Store &store, const RoomSettings &settings);

}  // namespace teacher
