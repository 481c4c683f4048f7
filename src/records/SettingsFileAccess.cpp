/*
 * Checks whether a settings file can be changed by ordinary users, and locks a file or folder so
 * that only administrators can change it. The Windows branch works on the file's access list; the
 * branch for other systems uses permission bits. On Windows, othersMayChange and
 * sddlLetsOrdinaryUsersChange both reduce a security descriptor to its access list. They pass that
 * list to letsOrdinaryUsersChange, which looks for an allowing entry that grants a changing right
 * to a group isOrdinaryUsers recognises. restrictToAdministrators replaces the whole list instead
 * of adding to it. Each function returns an empty text on success and a Chinese message otherwise.
 */
#include "records/SettingsFileAccess.h"

#include <QDir>
#include <QFileInfo>

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
// clang-format on
#endif

namespace records {

#ifdef _WIN32

namespace {

// Rights that change what the file says or who may: writing, appending, deleting, changing the
// access list or the owner (and the generic rights that include them).
constexpr ACCESS_MASK kChanging = FILE_WRITE_DATA | FILE_APPEND_DATA | DELETE | WRITE_DAC |
                                  WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

// True only for the six well-known groups listed, which stand for any user, guest or anonymous
// caller. A particular user's SID or the administrators' group never matches here.
bool isOrdinaryUsers(PSID sid) {
  for (WELL_KNOWN_SID_TYPE type : {WinWorldSid, WinBuiltinUsersSid, WinAuthenticatedUserSid,
                                   WinInteractiveSid, WinBuiltinGuestsSid, WinAnonymousSid}) {
    if (IsWellKnownSid(sid, type)) return true;
  }
  return false;
}

// Only allowing entries that apply to the object itself are weighed. Deny entries and other entry
// types are skipped, and inherit-only entries are skipped because they govern children, not this
// file. One allowing entry that grants any changing right to an ordinary-user group is enough. An
// entry that cannot be fetched counts as letting users change, so an unreadable list is treated as
// open.
bool letsOrdinaryUsersChange(BOOL present, PACL dacl) {
  if (!present || !dacl) return true;  // no access list: everyone may do anything
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void *entry = nullptr;
    if (!GetAce(dacl, i, &entry)) return true;
    const auto *header = static_cast<ACE_HEADER *>(entry);
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE))
      continue;
    auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(entry);
    // SidStart is the first field of the SID stored inline in the entry, so its address is the SID
    // itself.
    if ((allowed->Mask & kChanging) && isOrdinaryUsers(&allowed->SidStart)) return true;
  }
  return false;
}

QString windowsError(DWORD code) {
  return QStringLiteral("Windows 錯誤 %1").arg(code);
}

}  // namespace

// A text the system cannot parse counts as letting users change, and so does a descriptor whose
// access list cannot be read. The descriptor allocated by the conversion is released with
// LocalFree before returning.
bool sddlLetsOrdinaryUsersChange(const QString &sddl) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(reinterpret_cast<LPCWSTR>(sddl.utf16()),
                                                            SDDL_REVISION_1, &descriptor, nullptr))
    return true;
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  const bool changing = !GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) ||
                        letsOrdinaryUsersChange(present, dacl);
  LocalFree(descriptor);
  return changing;
}

QString othersMayChange(const QString &path) {
  const QString native = QDir::toNativeSeparators(path);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL dacl = nullptr;
  // GetNamedSecurityInfoW allocates one block in `descriptor`, and `dacl` points into that block.
  // The list must therefore be used before LocalFree releases the block.
  const DWORD result = GetNamedSecurityInfoW(reinterpret_cast<LPCWSTR>(native.utf16()),
                                             SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                             nullptr, &dacl, nullptr, &descriptor);
  if (result != ERROR_SUCCESS)
    return QStringLiteral("讀不到設定檔 %1 的權限（%2）。").arg(native, windowsError(result));
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
  const bool changing = letsOrdinaryUsersChange(present, dacl);
  LocalFree(descriptor);
  if (!changing) return QString();
  return QStringLiteral(
             "設定檔 %1 一般使用者也能修改；請用系統管理員身分重新設定（P2_Vantor "
             "--set-room-server）。")
      .arg(native);
}

QString restrictToAdministrators(const QString &path) {
  const QString native = QDir::toNativeSeparators(path);
  // The system and administrators: full control; users: read (and list the folder).
  const bool folder = QFileInfo(path).isDir();
  // The two texts hold the same three entries; only the folder's entries carry the flags that make
  // files and folders created inside inherit them.
  const wchar_t *sddl = folder ? L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)"
                               : L"D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x1200a9;;;BU)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor,
                                                            nullptr))
    return windowsError(GetLastError());
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
  // This is a writable wide copy of the path, because SetNamedSecurityInfoW takes a non-const
  // name.
  std::wstring name(reinterpret_cast<const wchar_t *>(native.utf16()), size_t(native.size()));
  // PROTECTED_DACL_SECURITY_INFORMATION stops entries inherited from the parent folder from being
  // merged in, so the list ends up exactly the three entries above.
  const DWORD result = SetNamedSecurityInfoW(
      name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
      nullptr, nullptr, dacl, nullptr);
  LocalFree(descriptor);
  if (result == ERROR_SUCCESS) return QString();
  return QStringLiteral("無法設定 %1 的權限（%2）。").arg(native, windowsError(result));
}

#else

QString othersMayChange(const QString &path) {
  // Only the group and other write bits count. The owner's own write bit is accepted, so a file
  // passes whoever owns it.
  const QFileDevice::Permissions others = QFileDevice::WriteGroup | QFileDevice::WriteOther;
  if (!(QFileInfo(path).permissions() & others)) return QString();
  return QStringLiteral("設定檔 %1 別人也能修改；請改成只有擁有者能寫入（chmod 644）。").arg(path);
}

// Gives a file mode 644 and a folder 755; the execute bits let every user enter the folder. The
// owner is not changed, so only the owner keeps write access.
QString restrictToAdministrators(const QString &path) {
  const bool folder = QFileInfo(path).isDir();
  QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther;
  if (folder) mode |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
  if (QFile::setPermissions(path, mode)) return QString();
  return QStringLiteral("無法設定 %1 的權限。").arg(path);
}

#endif

}  // namespace records
