#include "entry/FontCatalogPreload.h"

#ifdef VANTOR_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontCatalogPreload::FontCatalogPreload() {
#ifdef VANTOR_FONTCONFIG
  // fontconfig keeps what it read for the whole process; Qt's first font query gets it from there.
  reading_ = std::thread([] { FcInit(); });
#endif
}

FontCatalogPreload::~FontCatalogPreload() {
  wait();
}

void FontCatalogPreload::wait() {
  if (reading_.joinable()) reading_.join();
}
