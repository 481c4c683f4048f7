#pragma once

#include <QString>

namespace records {

// How the records stand after opening or writing. `message` is one sentence in Traditional
// Chinese for the window to show (empty when all is well); `detail` is the driver's own text for
// a log (it never holds a password).
enum class StoreState {
  Ready,         // open, reads and writes
  MovedAside,    // the old file was damaged and moved aside; a fresh one is open and writable
  NewerVersion,  // made by a newer program: open for reading only, never written
  Unwritable,    // cannot be created or written (folder, permissions, full disk)
  Unreachable,   // the database server does not answer; answers wait in the local queue
  Refused,       // the server refused the login or what this user may do; answers wait too
  BadSettings,   // the server's settings file is missing, unreadable or readable by others
  Missing,       // the records file is not there, and the caller did not want one made
};

struct StoreStatus {
  StoreState state = StoreState::Ready;
  QString message;
  QString detail;

  bool canWrite() const { return state == StoreState::Ready || state == StoreState::MovedAside; }
};

}  // namespace records
