#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

// The names in an OLE compound file (the container of old .xls workbooks, and of Office files
// saved with a password, whose EncryptionInfo and EncryptedPackage streams hold the encrypted
// workbook). Only the directory is read, never a stream.
namespace records {

bool isOleFile(const QByteArray &bytes);
// The names of the file's storages and streams; nothing when the directory cannot be read.
std::optional<QStringList> oleEntryNames(const QByteArray &bytes);

}  // namespace records
