#pragma once

#include <QString>

#include "exercise/ExerciseControls.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;
class Swatch;

// What a screen reader hears. Every control gets a short Chinese name: the answer boxes "時" and
// "分" with their range notes as descriptions, each swatch its palette and colour
// ("時針顏色：藍色"), the face "時鐘" with its keys as description (never the time it shows), the
// buttons and the check box their captions. The face reads as a picture and the swatches as buttons
// that can be pressed. The window names its controls with these; nothing here knows the window.
namespace access {

// Makes the face read as a picture and the swatches as buttons (once per process).
void installFactory();

void nameAnswerBox(QLineEdit *box, AnswerBox which, const QString &rangeNote);
void nameFace(QWidget *face);
void nameSwatch(Swatch *swatch, AnswerBox hand);
void nameByCaption(QAbstractButton *button);

// A result mark speaks its words, not its glyph; an empty text clears them with the mark. Screen
// readers are told of the change.
void setMarkWords(QLabel *mark, const QString &words);

}  // namespace access
