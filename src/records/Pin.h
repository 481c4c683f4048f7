#pragma once

#include <QString>

// The teacher's PIN: 4 to 8 digits. A teacher typing with a Chinese input method in full-width
// mode gets 「１２３４」; those digits are taken as 1234, so the PIN set is the one retyped. Any
// other character is refused, with a message that says what a PIN is.
namespace teacher {

// Settings keys under which the records keep the PIN's hash.
inline const QString pinHashKey = QStringLiteral("teacher.pin.hash");

// Why the text cannot be a PIN, in Chinese; empty when it can.
QString pinProblem(const QString &text);

// The PIN in ASCII digits (full-width digits turned to ASCII); the text unchanged otherwise.
QString normalisedPin(const QString &text);

// The string to keep for a new PIN: a salted slow hash (see PinHash.h). Empty when the text is
// no PIN (pinProblem) or the hash could not be made.
QString hashPin(const QString &text);

// Whether the typed text is the PIN behind the stored string.
bool pinMatches(const QString &text, const QString &stored);

}  // namespace teacher
