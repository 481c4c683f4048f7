/*
 * Turns full-width digits into ASCII before every check, so checking, hashing and matching all see
 * the same text.
 */
#include "records/Pin.h"

#include "records/PinHash.h"

namespace teacher {

namespace {

constexpr char16_t fullWidthZero = 0xFF10;

}  // namespace

QString normalisedPin(const QString &text) {
  QString pin = text;
  for (QChar &c : pin) {
    if (c.unicode() >= fullWidthZero && c.unicode() <= fullWidthZero + 9) {
      // Example: U+FF13 is three past full-width zero, so it becomes '3'.
      c = QChar(u'0' + (c.unicode() - fullWidthZero));
    }
  }
  return pin;
}

QString pinProblem(const QString &text) {
  const QString pin = normalisedPin(text);
  for (QChar c : pin) {
    // Characters are checked before length, so an empty text passes this loop and gets the length
    // message.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      return QStringLiteral("密碼只能用數字 0 到 9。");
    }
  }
  if (pin.size() < 4 || pin.size() > 8) return QStringLiteral("密碼要有 4 到 8 個數字。");
  return QString();
}

QString hashPin(const QString &text) {
  if (!pinProblem(text).isEmpty()) return QString();
  return QString::fromStdString(makePinHash(normalisedPin(text).toStdString()));
}

bool pinMatches(const QString &text, const QString &stored) {
  // Text that is no PIN never reaches the slow hash.
  if (!pinProblem(text).isEmpty()) return false;
  return pinHashMatches(normalisedPin(text).toStdString(), stored.toStdString());
}

}  // namespace teacher
