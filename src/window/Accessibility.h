#pragma once

#include <QString>

class QLabel;
class TForm71;

// What a screen reader hears. Every control gets a short Chinese name: the answer boxes "時" and
// "分" with their range notes as descriptions, each swatch its palette and colour
// ("時針顏色：藍色"), the face "時鐘" with its keys as description (never the time it shows), the
// buttons and the check box their captions. The face reads as a picture and the swatches as buttons
// that can be pressed.
namespace access {

void describeControls(TForm71 &form);

// A result mark speaks its words, not its glyph; an empty text clears them with the mark. Screen
// readers are told of the change.
void setMarkWords(QLabel *mark, const QString &words);

}  // namespace access
