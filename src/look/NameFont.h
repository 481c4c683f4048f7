#pragma once

#include <QFont>
#include <QStringList>

// Pupils' names hold any character, so the built-in faces (made for the window's own texts)
// cannot draw them: names are drawn with a full Traditional Chinese face of the system. The
// families are tried in order; a character none of them has (𠮷, beyond the Basic Multilingual
// Plane, is in the Noto CJK faces) falls back to whatever face the system has for it.
namespace look {

QStringList nameFamilies();
QFont nameFont(int pixelSize);

}  // namespace look
