#pragma once

#include <QFont>
#include <QStringList>

// Pupils' names hold any character, so the view draws them (on screen and in its PDFs) with a
// full Traditional Chinese face of the system, the same families the name picker uses: Windows'
// own face first, then Debian's (fonts-arphic-ukai, fonts-noto-cjk).
namespace teacher {

inline QFont nameFace(int pixelSize) {
  QFont font;
  font.setFamilies({QStringLiteral("Microsoft JhengHei"), QStringLiteral("AR PL UKai TW"),
                    QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Serif CJK TC"),
                    QStringLiteral("PMingLiU-ExtB"), QStringLiteral("Noto Sans CJK JP")});
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace teacher
