#include "records/RoomSettings.h"

#include "records/Store.h"

namespace teacher {
namespace {

bool isOn(records::Store &store, const QString &key) {
  return store.setting(key).value_or(QString()) == QLatin1String("1");
}

QString flag(bool on) {
  return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

RoomSettings readRoomSettings(records::Store &store) {
  RoomSettings settings;
  settings.handsLockedWhileReading = isOn(store, handsLockedKey);
  settings.levelByItself = isOn(store, levelByItselfKey);
  return settings;
}

bool writeRoomSettings(records::Store &store, const RoomSettings &settings) {
  return store.setSetting(handsLockedKey, flag(settings.handsLockedWhileReading)) &&
         store.setSetting(levelByItselfKey, flag(settings.levelByItself));
}

}  // namespace teacher
