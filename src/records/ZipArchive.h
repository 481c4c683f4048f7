#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

// A zip archive held in memory (an .xlsx or .ods file), read with minizip. What it hands out is
// bounded: a part larger than kMaxPartBytes when unpacked, or packed more tightly than
// kMaxPackRatio, is refused, whatever sizes the archive claims, so a file made to unpack into
// gigabytes never does.
namespace records {

class ZipArchive {
 public:
  static constexpr qint64 kMaxPartBytes = 16 * 1024 * 1024;
  static constexpr qint64 kMaxPackRatio = 100;  // for parts above 1 MB
  static constexpr qint64 kMaxEntries = 10000;

  // The bytes must outlive the archive.
  explicit ZipArchive(const QByteArray &bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive &) = delete;
  ZipArchive &operator=(const ZipArchive &) = delete;

  // False when the bytes are no zip archive minizip can read (the reason in error()).
  bool isOpen() const { return handle_ != nullptr; }
  bool contains(const QString &name);
  // The part's bytes; nothing when it is missing, too large, encrypted or damaged (the reason in
  // error(), and encrypted() for a password).
  std::optional<QByteArray> read(const QString &name);
  QString error() const { return error_; }
  bool encrypted() const { return encrypted_; }

 // Where minizip's read callbacks stand in the bytes.
  struct Memory;

 private:
  std::unique_ptr<Memory> memory_;
  void *handle_ = nullptr;
  QString error_;
  bool encrypted_ = false;
};

}  // namespace records
