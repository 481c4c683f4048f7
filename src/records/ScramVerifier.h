#pragma once

#include <QByteArray>
#include <QString>

// A PostgreSQL role's password as the server keeps it, made here: the SCRAM-SHA-256 verifier
// ("SCRAM-SHA-256$4096:salt$StoredKey:ServerKey", RFC 5802 and 7677). Setting a role's password
// with it (ALTER ROLE ... PASSWORD 'SCRAM-SHA-256$...') never sends the password itself, so it
// shows in no server log, as psql's \password does.
namespace records {

// Why the text cannot be a room role's password (in Chinese), or an empty text. Passwords are
// 10 to 100 printable ASCII characters: the server then takes them as they are (no Unicode
// normalisation to agree on).
QString rolePasswordProblem(const QString &password);

// The verifier of `password` with `salt` (16 random bytes when empty) and `iterations`.
QString scramSha256Verifier(const QString &password, QByteArray salt = QByteArray(),
                            int iterations = 4096);

// Whether the text has the verifier's form (the only literal a role statement carries).
bool looksLikeScramVerifier(const QString &text);

}  // namespace records
