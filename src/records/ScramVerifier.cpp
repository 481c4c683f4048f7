/*
 * Makes and checks the SCRAM-SHA-256 verifiers that stand for room role passwords.
 * rolePasswordProblem screens a password's length and characters. scramSha256Verifier salts and
 * stretches the password with saltedPassword, then derives the stored and server keys.
 * looksLikeScramVerifier checks a finished verifier's text before it goes into a role statement.
 */
#include "records/ScramVerifier.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace records {
namespace {

QByteArray hmac(const QByteArray &key, const QByteArray &message) {
  return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// PBKDF2 with HMAC-SHA-256, one block of 32 bytes (SCRAM's Hi()).
QByteArray saltedPassword(const QByteArray &password, const QByteArray &salt, int iterations) {
  // The block counter 1, as four big-endian bytes, follows the salt; one block is enough because
  // SHA-256 gives exactly the 32 bytes wanted.
  QByteArray u = hmac(password, salt + QByteArray("\x00\x00\x00\x01", 4));
  QByteArray result = u;
  for (int i = 1; i < iterations; ++i) {
    u = hmac(password, u);
    // Each round's HMAC is folded into the result by XOR, so 4096 iterations cost 4096 HMACs.
    for (int b = 0; b < result.size(); ++b) result[b] = char(result[b] ^ u[b]);
  }
  return result;
}

}  // namespace

QString rolePasswordProblem(const QString &password) {
  if (password.size() < 10 || password.size() > 100)
    return QStringLiteral("密碼要有 10 到 100 個字元。");
  for (const QChar c : password) {
    // 0x21 to 0x7e is printable ASCII without the space, so "abc def1234" is refused for its
    // space.
    if (c.unicode() < 0x21 || c.unicode() > 0x7e)
      return QStringLiteral("密碼只能用英文字母、數字和符號（不能有空白或中文）。");
  }
  return QString();
}

QString scramSha256Verifier(const QString &password, QByteArray salt, int iterations) {
  // An empty salt is filled from the system's random source, so one password gives a different
  // verifier on each call.
  if (salt.isEmpty()) {
    salt.resize(16);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
  }
  const QByteArray salted = saltedPassword(password.toUtf8(), salt, iterations);
  const QByteArray storedKey =
      QCryptographicHash::hash(hmac(salted, "Client Key"), QCryptographicHash::Sha256);
  const QByteArray serverKey = hmac(salted, "Server Key");
  return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
      .arg(iterations)
      .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
           QString::fromLatin1(serverKey.toBase64()));
}

bool looksLikeScramVerifier(const QString &text) {
  // Anchored at both ends, the form admits only digits, Base64 characters, '$' and ':', so no
  // quote can appear in the text.
  static const QRegularExpression form(
      QStringLiteral("^SCRAM-SHA-256\\$[0-9]{1,7}:[A-Za-z0-9+/]+={0,2}\\$[A-Za-z0-9+/]+={0,2}:"
                     "[A-Za-z0-9+/]+={0,2}$"));
  return form.match(text).hasMatch();
}

}  // namespace records
