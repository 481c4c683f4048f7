/*
 * Reads and writes the teacher's room choices as plain strings in the store's settings: flags as
 * "1" or "0", practices by number, and the round as four keys found through its id.
 */
#include "records/RoomSettings.h"

#include <QUuid>

#include "records/Store.h"

namespace teacher {
namespace {

bool isOn(records::Store &store, const QString &key) {
  // Only the exact text "1" is on; a missing key or any other value is off.
  return store.setting(key).value_or(QString()) == QLatin1String("1");
}

QString flag(bool on) {
  return on ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<records::Practice> practiceOf(const QString &text) {
  bool ok = false;
  const int number = text.toInt(&ok);
  // Text that is no number, or a number practiceNumbered gives nothing for, reads as no practice.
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
  const QString id = store.setting(roundIdKey).value_or(QString());
  const std::optional<records::Practice> practice =
      practiceOf(store.setting(roundPracticeKey).value_or(QString()));
  // A missing id or unknown practice means no round, whatever the other round keys hold.
  if (id.isEmpty() || !practice) return settings;
  RoundSetting round;
  round.id = id;
  round.practice = *practice;
  round.level = store.setting(roundLevelKey).value_or(QString());
  bool number = false;
  const int questions = store.setting(roundQuestionsKey).value_or(QString()).toInt(&number);
  // A count out of range keeps the default: "0" or "51" both give 10.
  if (number && questions >= 1 && questions <= kMaxRoundQuestions) round.questions = questions;
  settings.round = round;
  return settings;
}

bool writeRoomSettings(records::Store &store, const RoomSettings &settings) {
  const std::optional<records::Practice> practice = settings.fixedPractice;
  QVector<QPair<QString, QString>> values{
      {handsLockedKey, flag(settings.handsLockedWhileReading)},
      {levelByItselfKey, flag(settings.levelByItself)},
      {fixedPracticeKey, practice ? QString::number(static_cast<int>(*practice)) : QString()},
      {fixedLevelKey, practice ? settings.fixedLevel : QString()},
  };
  if (!settings.round) {
    // Only the id is cleared; the old round keys stay but are ignored, since reading needs an id.
    values.append({roundIdKey, QString()});
    return store.setSettings(values);
  }
  const RoundSetting &round = *settings.round;
  const QString id =
      round.id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : round.id;
  values += {
      {roundPracticeKey, QString::number(static_cast<int>(round.practice))},
      {roundLevelKey, round.level},
      {roundQuestionsKey, QString::number(round.questions)},
      {roundIdKey, id},
  };
  return store.setSettings(values);
}

}  // namespace teacher
