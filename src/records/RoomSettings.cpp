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

std::optional<records::Practice> practiceOf(const QString &text) {
  bool ok = false;
  const int number = text.toInt(&ok);
  return ok ? records::practiceNumbered(number) : std::nullopt;
}

}  // namespace

RoomSettings readRoomSettings(records::Store &store) {
  RoomSettings settings;
  settings.handsLockedWhileReading = isOn(store, handsLockedKey);
  settings.levelByItself = isOn(store, levelByItselfKey);
  settings.fixedPractice = practiceOf(store.setting(fixedPracticeKey).value_or(QString()));
  if (settings.fixedPractice)
    settings.fixedLevel = store.setting(fixedLevelKey).value_or(QString());
  return settings;
}

bool writeRoomSettings(records::Store &store, const RoomSettings &settings) {
  const std::optional<records::Practice> practice = settings.fixedPractice;
  return store.setSettings({
      {handsLockedKey, flag(settings.handsLockedWhileReading)},
      {levelByItselfKey, flag(settings.levelByItself)},
      {fixedPracticeKey, practice ? QString::number(static_cast<int>(*practice)) : QString()},
      {fixedLevelKey, practice ? settings.fixedLevel : QString()},
  });
}

}  // namespace teacher
