#pragma once

#include <QFontDatabase>
#include <QString>

// The program's built-in Kai face (a subset of AR PL UKai), built into the painters' tests so
// that their words are drawn alike wherever they run, under Wine too, whatever typefaces the
// system has. Empty if it could not be loaded.
inline QString builtInKai() {
  const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/VantorKai.ttf"));
  return QFontDatabase::applicationFontFamilies(id).value(0);
}
