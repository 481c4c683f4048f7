/*
 * Opens a zip archive held in a QByteArray through minizip, which reads the bytes through
 * callbacks here instead of from a file, and hands out single parts by name. The constructor
 * points the callbacks at a Memory position that minizip passes back through the opaque pointer,
 * opens the archive, and refuses one with too many entries. read() then locates a part, checks its
 * flags and claimed sizes, and inflates it in 64 KB chunks under the same size and ratio limits.
 * Each failure leaves a message in error_, and a password also sets encrypted_.
 */
#include "records/ZipArchive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

namespace records {

// minizip reads through these callbacks, from the bytes in memory rather than a file.
struct ZipArchive::Memory {
  const QByteArray *bytes = nullptr;
  qint64 at = 0;
};

namespace {

using Memory = ZipArchive::Memory;

// Each open rewinds to the start and returns the Memory itself as the stream, so every other
// callback receives it as its stream argument.
voidpf ZCALLBACK openMemory(voidpf opaque, const void *, int) {
  auto *memory = static_cast<Memory *>(opaque);
  memory->at = 0;
  return memory;
}

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void *buffer, uLong size) {
  auto *memory = static_cast<Memory *>(stream);
  const qint64 left = memory->bytes->size() - memory->at;
  // The count is clamped to what remains: with 100 bytes left, a 4096-byte request copies 100. At
  // or past the end it is 0, which minizip takes as the end of data.
  const qint64 count = std::max<qint64>(0, std::min<qint64>(left, qint64(size)));
  if (count > 0) std::memcpy(buffer, memory->bytes->constData() + memory->at, size_t(count));
  memory->at += count;
  return uLong(count);
}

// Writing is refused by reporting zero bytes written, since the archive is only read.
uLong ZCALLBACK writeMemory(voidpf, voidpf, const void *, uLong) {
  return 0;
}

ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream) {
  return ZPOS64_T(static_cast<Memory *>(stream)->at);
}

long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto *memory = static_cast<Memory *>(stream);
  const qint64 size = memory->bytes->size();
  // An offset larger than the whole buffer fails for every origin. The target is checked again
  // below: SEEK_CUR at 900 with offset 200 in 1000 bytes gives 1100, returns -1 and leaves the
  // position where it was.
  if (offset > ZPOS64_T(size)) return -1;
  qint64 base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      base = 0;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = memory->at;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = size;
      break;
    default:
      return -1;
  }
  const qint64 to = base + qint64(offset);
  if (to < 0 || to > size) return -1;
  memory->at = to;
  return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf) {
  return 0;
}

int ZCALLBACK errorMemory(voidpf, voidpf) {
  return 0;
}

}  // namespace

ZipArchive::ZipArchive(const QByteArray &bytes) : memory_(std::make_unique<Memory>()) {
  memory_->bytes = &bytes;
  zlib_filefunc64_def functions{};
  functions.zopen64_file = openMemory;
  functions.zread_file = readMemory;
  functions.zwrite_file = writeMemory;
  functions.ztell64_file = tellMemory;
  functions.zseek64_file = seekMemory;
  functions.zclose_file = closeMemory;
  functions.zerror_file = errorMemory;
  functions.opaque = memory_.get();
  // The name is empty because openMemory ignores it; the callbacks reach the bytes through
  // functions.opaque.
  unzFile file = unzOpen2_64("", &functions);
  if (!file) {
    error_ = QStringLiteral("壓縮格式壞了");
    return;
  }
  unz_global_info64 info{};
  // handle_ is set only after this check passes, so an archive refused here leaves isOpen() false.
  if (unzGetGlobalInfo64(file, &info) != UNZ_OK || info.number_entry > ZPOS64_T(kMaxEntries)) {
    error_ = QStringLiteral("壓縮檔裡的檔案太多");
    unzClose(file);
    return;
  }
  handle_ = file;
}

ZipArchive::~ZipArchive() {
  if (handle_) unzClose(static_cast<unzFile>(handle_));
}

bool ZipArchive::contains(const QString &name) {
  // The last argument 1 makes minizip compare names case-sensitively.
  return handle_ &&
         unzLocateFile(static_cast<unzFile>(handle_), name.toUtf8().constData(), 1) == UNZ_OK;
}

std::optional<QByteArray> ZipArchive::read(const QString &name) {
  if (!handle_) return std::nullopt;
  auto *file = static_cast<unzFile>(handle_);
  if (unzLocateFile(file, name.toUtf8().constData(), 1) != UNZ_OK) {
    error_ = QStringLiteral("少了 %1").arg(name);
    return std::nullopt;
  }
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    error_ = QStringLiteral("%1 壞了").arg(name);
    return std::nullopt;
  }
  // Bit 0 of the entry's general-purpose flag marks it as encrypted.
  if (info.flag & 1) {
    encrypted_ = true;
    error_ = QStringLiteral("有密碼保護");
    return std::nullopt;
  }
  const auto tooLarge = [&](qint64 unpacked) {
    return unpacked > kMaxPartBytes ||
           (unpacked > 1024 * 1024 && unpacked > kMaxPackRatio * qint64(info.compressed_size));
  };
  // The claimed size is capped at kMaxPartBytes + 1 before the cast, so a huge 64-bit claim cannot
  // turn negative. Example: 2 MB claimed from 10 KB packed is a ratio of about 200, above 100, and
  // is refused. A part of 1 MB or less is held only to kMaxPartBytes.
  if (tooLarge(qint64(std::min<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(kMaxPartBytes) + 1)))) {
    error_ = QStringLiteral("%1 解開後太大，不像一份名單").arg(name);
    return std::nullopt;
  }
  if (unzOpenCurrentFile(file) != UNZ_OK) {
    error_ = QStringLiteral("%1 壞了").arg(name);
    return std::nullopt;
  }
  // The sizes the archive claims are not trusted: reading stops at the limits all the same.
  QByteArray out;
  char buffer[64 * 1024];
  for (;;) {
    const int got = unzReadCurrentFile(file, buffer, sizeof buffer);
    if (got < 0) {
      unzCloseCurrentFile(file);
      error_ = QStringLiteral("%1 壞了").arg(name);
      return std::nullopt;
    }
    if (got == 0) break;
    out.append(buffer, got);
    // The same test runs on the bytes actually produced, so an entry that understates its size is
    // still cut off once it passes a limit.
    if (tooLarge(out.size())) {
      unzCloseCurrentFile(file);
      error_ = QStringLiteral("%1 解開後太大，不像一份名單").arg(name);
      return std::nullopt;
    }
  }
  if (unzCloseCurrentFile(file) != UNZ_OK) {  // a wrong checksum shows here
    error_ = QStringLiteral("%1 壞了（檢查碼不對）").arg(name);
    return std::nullopt;
  }
  return out;
}

}  // namespace records
