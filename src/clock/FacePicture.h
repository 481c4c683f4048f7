#pragma once

#include <QImage>
#include <QPoint>

#include "clock/ClockState.h"
#include "clock/Colors.h"

// The face picture: 600 x 600, 24 bits a pixel. The clean face is drawn once; every redraw
// copies it back over the visible picture and draws the two hands on top.
namespace face {

constexpr int size = 600;
constexpr QImage::Format format = QImage::Format_RGB888;

// Ticks only, in greys, with smoothed edges. No pixel equals a colour a hand can take, so a
// press on the bare face never grabs a hand.
QImage makeCleanFace();

// Copies the clean face into picture, reusing picture's memory when it has the right shape.
void restore(QImage &picture, const QImage &clean);

// A straight stroke of the given width with round ends, solid in exactly colour: no smoothing,
// so that every pixel of a hand can be told apart by its colour. A zero-length stroke is a dot.
void drawHand(QImage &picture, QPoint from, QPoint to, int width, TColor colour);

// The colour of one pixel, or colors::clNone off the picture.
TColor pixelAt(const QImage &picture, int x, int y);

// The redraw: normalises Hr and Mn, restores the clean face and draws the minute hand, then the
// hour hand over it, at the time in state. Writes the working angles.
void drawClock(ClockState &state, const QImage &clean, QImage &picture);

}  // namespace face
