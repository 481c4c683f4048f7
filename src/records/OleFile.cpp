/*
 * Lists the storage and stream names of an OLE compound file from its header, FAT and directory
 * alone. FAT sectors are gathered from the header and the DIFAT chain, then the directory chain is
 * followed through them; each chain walk stops after more steps than the file has sectors, so a
 * loop gives nothing.
 */
#include "records/OleFile.h"

#include <QString>
#include <QtEndian>

namespace records {

namespace {

const QByteArray kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kLastRegular = 0xFFFFFFFA;
constexpr int kHeaderDifat = 109;

quint32 word32(const QByteArray &bytes, qint64 at) {
  return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 word16(const QByteArray &bytes, qint64 at) {
  return qFromLittleEndian<quint16>(bytes.constData() + at);
}

}  // namespace

bool isOleFile(const QByteArray &bytes) {
  return bytes.size() >= 512 && bytes.startsWith(kSignature);
}

std::optional<QStringList> oleEntryNames(const QByteArray &bytes) {
  if (!isOleFile(bytes)) return std::nullopt;
  const int shift = word16(bytes, 0x1E);
  if (shift != 9 && shift != 12) return std::nullopt;
  // Shift 9 gives 512-byte sectors, 12 gives 4096.
  const qint64 sectorSize = qint64(1) << shift;
  const qint64 sectors = (bytes.size() - 512 + sectorSize - 1) / sectorSize;
  const auto sectorOffset = [&](quint32 sector) -> qint64 {
    if (sector >= quint32(sectors)) return -1;
    // Sector n starts at (n + 1) × sectorSize, after the header: sector 3 of a 512-byte file lies
    // at 2048; one that would run past the end reads as -1.
    const qint64 at = (qint64(sector) + 1) * sectorSize;
    return at + sectorSize <= bytes.size() ? at : -1;
  };

  // The FAT's own sectors: the first 109 named in the header, the rest in the DIFAT chain.
  QList<quint32> fatSectors;
  const quint32 fatCount = word32(bytes, 0x2C);
  for (int i = 0; i < kHeaderDifat && quint32(fatSectors.size()) < fatCount; ++i)
    fatSectors.append(word32(bytes, 0x4C + 4 * i));
  quint32 difat = word32(bytes, 0x44);
  for (qint64 steps = 0; difat <= kLastRegular && quint32(fatSectors.size()) < fatCount; ++steps) {
    const qint64 at = sectorOffset(difat);
    if (at < 0 || steps > sectors) return std::nullopt;
    // The last four bytes of a DIFAT sector name the next DIFAT sector, so they are not taken as
    // FAT sectors.
    for (qint64 i = 0; i + 4 < sectorSize && quint32(fatSectors.size()) < fatCount; i += 4)
      fatSectors.append(word32(bytes, at + i));
    difat = word32(bytes, at + sectorSize - 4);
  }
  const auto next = [&](quint32 sector) -> std::optional<quint32> {
    const qint64 perSector = sectorSize / 4;
    // With 128 entries per 512-byte FAT sector, sector 300's successor is entry 44 of the third
    // FAT sector.
    const qint64 fatIndex = qint64(sector) / perSector;
    if (fatIndex >= fatSectors.size()) return std::nullopt;
    const qint64 at = sectorOffset(fatSectors[fatIndex]);
    if (at < 0) return std::nullopt;
    return word32(bytes, at + (qint64(sector) % perSector) * 4);
  };

  // The directory's chain of sectors, 128 bytes an entry; a chain longer than the file is a loop.
  QStringList names;
  quint32 sector = word32(bytes, 0x30);
  for (qint64 steps = 0; sector != kEndOfChain; ++steps) {
    const qint64 at = sectorOffset(sector);
    if (at < 0 || steps > sectors) return std::nullopt;
    for (qint64 entry = at; entry < at + sectorSize; entry += 128) {
      const int nameBytes = word16(bytes, entry + 0x40);
      const int type = static_cast<unsigned char>(bytes[entry + 0x42]);
      // Unused entries (type 0) and impossible name lengths are skipped rather than failing the
      // whole list.
      if (type == 0 || nameBytes < 2 || nameBytes > 64) continue;
      // The length counts the terminating UTF-16 null: 10 bytes give 4 characters.
      names.append(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + entry),
                                      nameBytes / 2 - 1));
    }
    const std::optional<quint32> following = next(sector);
    if (!following) return std::nullopt;
    sector = *following;
  }
  return names;
}

}  // namespace records
