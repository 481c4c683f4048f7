#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A secret kept in a settings file that every user of one computer reads (the pupils' database
// password in the machine-wide server settings). On Windows it is sealed with the system's data
// protection for the local machine (DPAPI): any account on this computer can open it, a copy of
// the file on another computer cannot, and the file never holds it in the clear. Elsewhere there
// is no such seal: sealing is not available and the caller keeps the file's permissions instead.
namespace records {

bool machineSealAvailable();

// The sealed secret as printable text (base64), or nothing when sealing is not available or
// failed.
std::optional<QString> sealForThisMachine(const QString &secret);

// The secret back, or nothing when the text is not a seal of this computer (damaged, or made
// elsewhere).
std::optional<QString> unsealOnThisMachine(const QString &sealed);

}  // namespace records
