/*
 * Filters an edited answer box's text. It allows at most answerMaxLength characters, each an ASCII
 * or full-width digit, and turns full-width digits into plain ones; any other character refuses
 * the whole edit.
 */
#include "exercise/AnswerInput.h"

namespace exercise {

namespace {
constexpr char16_t fullWidthZero = 0xFF10;
constexpr char16_t fullWidthNine = 0xFF19;
}  // namespace

std::optional<QString> acceptedAnswerText(const QString &edited) {
  if (edited.size() > answerMaxLength) return std::nullopt;
  QString plain;
  for (const QChar c : edited) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
      plain += c;
    } else if (u >= fullWidthZero && u <= fullWidthNine) {
      // The offset from U+FF10 gives the plain digit: U+FF13 becomes '0' + 3, which is '3'.
      plain += QChar(u'0' + (u - fullWidthZero));
    } else {
      return std::nullopt;
    }
  }
  return plain;
}

}  // namespace exercise
