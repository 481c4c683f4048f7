#include "records/RoomSettings.h"

#include <QUuid>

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
  const QString id = store.setting(roundIdKey).value_or(QString());
  bool number = false;
  const int practice = store.setting(roundPracticeKey).value_or(QString()).toInt(&number);
  if (id.isEmpty() || !number || practice < 0 ||
      practice > static_cast<int>(records::Practice::Later))
    return settings;
  RoundSetting round;
  round.id = id;
  round.practice = static_cast<records::Practice>(practice);
  round.level = store.setting(roundLevelKey).value_or(QString());
  const int questions = store.setting(roundQuestionsKey).value_or(QString()).toInt(&number);
  if (number && questions >= 1 && questions <= kMaxRoundQuestions) round.questions = questions;
  settings.round = round;
  return settings;
}

bool writeRoomSettings(records::Store &store, const RoomSettings &settings) {
  if (!store.setSetting(handsLockedKey, flag(settings.handsLockedWhileReading)) ||
      !store.setSetting(levelByItselfKey, flag(settings.levelByItself)))
    return false;
  if (!settings.round) return store.setSetting(roundIdKey, QString());
  const RoundSetting &round = *settings.round;
  const QString id =
      round.id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : round.id;
  // The id last: a pupil's practice reading in between finds the old round whole or none.
  return store.setSetting(roundIdKey, QString()) &&
         store.setSetting(roundPracticeKey, QString::number(static_cast<int>(round.practice))) &&
         store.setSetting(roundLevelKey, round.level) &&
         store.setSetting(roundQuestionsKey, QString::number(round.questions)) &&
         store.setSetting(roundIdKey, id);
}

}  // namespace teacher
