#pragma once

#include <QString>

#include "clock/Colors.h"
#include "exercise/ExerciseControls.h"

// The short Chinese texts that a screen reader speaks for the window's controls, where they are
// not simply a control's caption.
namespace spoken {

// The answer boxes: "時" and "分".
QString boxName(AnswerBox box);

// A checked answer, as words rather than a mark: "時：答對", or "分：答錯，正確是 40" with the
// right answer as the pupil must type it.
QString markAnnouncement(AnswerBox box, bool right, const QString &rightText);

// A hand colour: "藍色", "紅色" ... for the seven swatch colours and the minute hand's fuchsia.
QString colourName(TColor colour);

// The face: what its keys do (also its tooltip). It never speaks the time it shows.
QString faceKeys();

// A swatch: its palette's heading and its colour, "時針顏色：藍色" or "分針顏色：紅色".
QString swatchName(AnswerBox hand, TColor colour);

}  // namespace spoken
