#pragma once

#include <QString>
#include <optional>

// What an answer box takes. Every right answer has at most two digits ("12", "59"), so a box
// holds at most two, and what the pupil sees is always what is checked. A Chinese input method
// in full-width mode types the digits U+FF10 to U+FF19: they are the same digits and are taken as
// "0" to "9". Anything else is refused as a whole.
namespace exercise {

constexpr int answerMaxLength = 2;

// The text the box holds after an edit that would leave `edited` in it: the same text with
// full-width digits made plain, or nothing when the edit must be refused.
std::optional<QString> acceptedAnswerText(const QString &edited);

}  // namespace exercise
