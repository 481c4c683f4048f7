/*
 * Makes and checks the stored PIN hash, with one implementation per platform chosen at compile
 * time. On Windows, makePinHash draws a random salt, runs PBKDF2 through BCrypt and joins prefix,
 * base64 salt and base64 key; pinHashMatches splits that string back, derives again with the
 * stored salt and compares. Elsewhere both go to libsodium's password-hash string functions after
 * a one-time library start.
 */
#include "records/PinHash.h"

#ifdef _WIN32

// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include <cstdint>
#include <vector>

namespace teacher {

namespace {

constexpr ULONGLONG rounds = 600000;
constexpr size_t saltBytes = 16;
constexpr size_t keyBytes = 32;
// A stored string verifies only if it starts with exactly this text, so its count must agree with
// rounds, which the derivation uses.
const std::string prefix = "$pbkdf2-sha256$i=600000$";

const char base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(const std::vector<unsigned char> &bytes) {
  std::string out;
  size_t i = 0;
  // Each three bytes become four digits; the 16-byte salt gives 5 groups plus one leftover byte
  // written as two digits and '==', 24 characters in all.
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += base64Digits[(v >> s) & 63];
  }
  if (i < bytes.size()) {
    uint32_t v = bytes[i] << 16;
    if (i + 1 < bytes.size()) v |= bytes[i + 1] << 8;
    out += base64Digits[(v >> 18) & 63];
    out += base64Digits[(v >> 12) & 63];
    // Two leftover bytes end in one '=', one byte in two: the 32-byte key is 43 digits and a
    // single '='.
    out += i + 1 < bytes.size() ? base64Digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool fromBase64(const std::string &text, std::vector<unsigned char> &bytes) {
  bytes.clear();
  uint32_t v = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const char *p = nullptr;
    for (const char *d = base64Digits; *d; ++d) {
      if (*d == c) p = d;
    }
    if (!p) return false;
    v = (v << 6) | static_cast<uint32_t>(p - base64Digits);
    bits += 6;
    // Every 8 bits gathered make one byte; the spare low bits stay in v for the next digit and for
    // the final check.
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<unsigned char>((v >> bits) & 0xFF));
    }
  }
  // Only the canonical form: the bits left over after the last byte must be zero, or a changed
  // last digit would read as the same bytes and a damaged hash would still match.
  return (v & ((1u << bits) - 1)) == 0;
}

bool deriveKey(const std::string &pin, const std::vector<unsigned char> &salt,
               std::vector<unsigned char> &key) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  // PBKDF2 needs the SHA-256 provider opened for HMAC, hence the flag.
  if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                  BCRYPT_ALG_HANDLE_HMAC_FLAG) < 0) {
    return false;
  }
  key.assign(keyBytes, 0);
  const NTSTATUS status = BCryptDeriveKeyPBKDF2(
      algorithm, reinterpret_cast<PUCHAR>(const_cast<char *>(pin.data())),
      static_cast<ULONG>(pin.size()), const_cast<PUCHAR>(salt.data()),
      static_cast<ULONG>(salt.size()), rounds, key.data(), static_cast<ULONG>(key.size()), 0);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  // A negative NTSTATUS is a failure; the provider is closed first either way.
  return status >= 0;
}

}  // namespace

std::string makePinHash(const std::string &pin) {
  std::vector<unsigned char> salt(saltBytes);
  if (BCryptGenRandom(nullptr, salt.data(), static_cast<ULONG>(salt.size()),
                      BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0) {
    return std::string();
  }
  std::vector<unsigned char> key;
  if (!deriveKey(pin, salt, key)) return std::string();
  return prefix + toBase64(salt) + "$" + toBase64(key);
}

bool pinHashMatches(const std::string &pin, const std::string &stored) {
  if (stored.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t split = stored.find('$', prefix.size());
  if (split == std::string::npos) return false;
  std::vector<unsigned char> salt, expected, key;
  // Both parts must decode canonically and be exactly 16 and 32 bytes before the slow derivation
  // runs, so a cut or altered string fails quickly.
  if (!fromBase64(stored.substr(prefix.size(), split - prefix.size()), salt) ||
      !fromBase64(stored.substr(split + 1), expected) || salt.size() != saltBytes ||
      expected.size() != keyBytes || !deriveKey(pin, salt, key)) {
    return false;
  }
  // Every byte compared, so the time taken tells nothing of where they differ.
  unsigned char difference = 0;
  for (size_t i = 0; i < keyBytes; ++i) difference |= key[i] ^ expected[i];
  return difference == 0;
}

}  // namespace teacher

#else

#include <sodium.h>

namespace teacher {

namespace {

bool sodiumReady() {
  // The static is set on the first call only, so sodium_init runs once and a failure stays
  // remembered.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::string makePinHash(const std::string &pin) {
  if (!sodiumReady()) return std::string();
  char stored[crypto_pwhash_STRBYTES];
  // The interactive limits (64 MiB, a fraction of a second): slow for a guesser, quick enough
  // for a teacher waiting at the prompt.
  if (crypto_pwhash_str(stored, pin.data(), pin.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::string();
  }
  return std::string(stored);
}

bool pinHashMatches(const std::string &pin, const std::string &stored) {
  // An empty string, or one too long to fit the library's buffer with its terminator, is refused
  // before verification.
  if (!sodiumReady() || stored.empty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(stored.c_str(), pin.data(), pin.size()) == 0;
}

}  // namespace teacher

#endif
