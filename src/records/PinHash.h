#pragma once

#include <string>

// The teacher's PIN as it is kept: only a salted, deliberately slow hash, in a self-describing
// string, so that the records file never holds the PIN and a stolen file is slow to guess from.
//
// On Linux and macOS: libsodium's Argon2id (crypto_pwhash_str), "$argon2id$v=19$m=...,t=...$...".
// On Windows, which has no libsodium in our build: the system's PBKDF2 with HMAC-SHA-256,
// 600,000 rounds and a 16-byte random salt, "$pbkdf2-sha256$i=600000$<salt>$<key>" (base64).
// A string of the other platform's kind does not verify; the teacher then sets the PIN anew.
namespace teacher {

// The stored string for a PIN (ASCII digits, already checked); empty when the platform's
// generator or hash failed.
std::string makePinHash(const std::string &pin);

// Whether the PIN matches the stored string. A damaged or unknown string matches nothing.
bool pinHashMatches(const std::string &pin, const std::string &stored);

}  // namespace teacher
