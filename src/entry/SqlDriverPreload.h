#pragma once

#include <thread>

namespace records {
struct RecordsTarget;
}

// Where the records exist, the window reads them before its first question (is there a class
// list?), and loading Qt's SQL driver (a plugin, with SQLite's or PostgreSQL's client library) is
// most of what that costs. This loads the driver on a thread of its own while the window is being
// made; the records are then opened as ever, with the driver already there. Where there are no
// records to read, it does nothing. Destroying it waits until the driver is loaded.
class SqlDriverPreload {
 public:
  explicit SqlDriverPreload(const records::RecordsTarget &target);
  ~SqlDriverPreload();
  SqlDriverPreload(const SqlDriverPreload &) = delete;
  SqlDriverPreload &operator=(const SqlDriverPreload &) = delete;

 private:
  std::thread loading_;
};
