#include "look/NameFont.h"

namespace look {

QStringList nameFamilies() {
  // Windows' own faces first, then Debian's (fonts-arphic-ukai, fonts-noto-cjk).
  return {QStringLiteral("Microsoft JhengHei"), QStringLiteral("AR PL UKai TW"),
          QStringLiteral("Noto Sans CJK TC"),   QStringLiteral("Noto Serif CJK TC"),
          QStringLiteral("PMingLiU-ExtB"),      QStringLiteral("Noto Sans CJK JP")};
}

QFont nameFont(int pixelSize) {
  QFont font;
  font.setFamilies(nameFamilies());
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace look
