#pragma once

#include <thread>

// The window's first font makes Qt read the machine's font catalogue (fontconfig's configuration
// files and caches), which takes longer than anything else before the first question. This reads
// it on a thread of its own while the application starts; the window's first font then finds it
// read, or waits only for the rest. Where Qt does not use fontconfig (Windows) it does nothing.
// Destroying it waits until the catalogue is read.
class FontCatalogPreload {
 public:
  FontCatalogPreload();
  ~FontCatalogPreload();
  FontCatalogPreload(const FontCatalogPreload &) = delete;
  FontCatalogPreload &operator=(const FontCatalogPreload &) = delete;

  // Waits until the catalogue is read (at once when it is, or when there is nothing to read).
  void wait();

 private:
  std::thread reading_;
};
