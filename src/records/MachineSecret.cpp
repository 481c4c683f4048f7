/*
 * Seals a secret with Windows data protection in the local-machine scope and gives it back as
 * base64 text. Unsealing accepts only blobs carrying this program's description. On other systems
 * sealing is reported as unavailable and both calls return nothing.
 */
#include "records/MachineSecret.h"

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <wincrypt.h>
// clang-format on
#endif

namespace records {

#ifdef _WIN32

namespace {
// Marks our seals, so that a blob sealed by another program is not taken for ours.
const wchar_t kDescription[] = L"P2_Vantor room server";
}  // namespace

// This always returns true on Windows; a sealing call may still fail.
bool machineSealAvailable() {
  return true;
}

std::optional<QString> sealForThisMachine(const QString &secret) {
  QByteArray plain = secret.toUtf8();
  DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE *>(plain.data())};
  DATA_BLOB out{};
  // LOCAL_MACHINE ties the seal to this computer rather than to the user. UI_FORBIDDEN makes the
  // call fail instead of showing a prompt.
  const BOOL ok = CryptProtectData(&in, kDescription, nullptr, nullptr, nullptr,
                                   CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN, &out);
  // The plain UTF-8 copy is overwritten whether sealing succeeded or not.
  plain.fill('\0');
  if (!ok) return std::nullopt;
  const QByteArray sealed(reinterpret_cast<const char *>(out.pbData), int(out.cbData));
  LocalFree(out.pbData);
  return QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> unsealOnThisMachine(const QString &sealed) {
  const QByteArray::FromBase64Result decoded =
      QByteArray::fromBase64Encoding(sealed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // With abort-on-error, any character outside base64 gives nothing rather than partial bytes, and
  // empty input gives nothing too.
  if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
  QByteArray bytes = decoded.decoded;
  DATA_BLOB in{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE *>(bytes.data())};
  DATA_BLOB out{};
  LPWSTR description = nullptr;
  if (!CryptUnprotectData(&in, &description, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out))
    return std::nullopt;
  // A blob sealed on this machine by another program still unseals, but it is refused here after
  // the plaintext buffer is wiped and freed.
  const bool ours = description && wcscmp(description, kDescription) == 0;
  LocalFree(description);
  QByteArray plain(reinterpret_cast<const char *>(out.pbData), int(out.cbData));
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  if (!ours) return std::nullopt;
  const QString secret = QString::fromUtf8(plain);
  // The UTF-8 copy is cleared once the string is made.
  plain.fill('\0');
  return secret;
}

#else

bool machineSealAvailable() {
  return false;
}

std::optional<QString> sealForThisMachine(const QString &) {
  return std::nullopt;
}

std::optional<QString> unsealOnThisMachine(const QString &) {
  return std::nullopt;
}

#endif

}  // namespace records
