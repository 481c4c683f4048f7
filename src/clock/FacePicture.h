#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>

#include "clock/ClockState.h"
#include "clock/Colors.h"

// The face picture: 600 x 600, 24 bits a pixel. The clean face is drawn once; every redraw
// copies it back over the visible picture and draws the two hands on top.
//
// On a screen with more than one device pixel to a face pixel the picture is drawn for the
// screen instead: its devicePixelRatio() is that scale and it holds deviceSize(scale) pixels a
// side, with the same ticks and hands at scale times their sizes. Positions (hand ends, pointer
// positions) stay in face pixels; only the picture's own pixels are device pixels. At scale 1
// the picture is exactly the 600 x 600 one.
namespace face {

constexpr int size = 600;
constexpr QImage::Format format = QImage::Format_RGB888;

int deviceSize(qreal scale);

// Ticks only, in greys, with smoothed edges. No pixel equals a colour a hand can take, so a
// press on the bare face never grabs a hand.
QImage makeCleanFace(qreal scale = 1.0);

// Copies the clean face into picture, reusing picture's memory when it has the right shape.
void restore(QImage &picture, const QImage &clean);

// A straight stroke of the given width with round ends, solid in exactly colour: no smoothing,
// so that every pixel of a hand can be told apart by its colour. A zero-length stroke is a dot.
// from, to and width are in face pixels, drawn at the picture's scale.
void drawHand(QImage &picture, QPoint from, QPoint to, int width, TColor colour);

// A pointer position (in face pixels, possibly fractional) as the face pixel it lies on, which
// the drag geometry uses, and the pixel of a picture at this scale under it, whose colour
// picks a hand.
struct PointerPixels {
  QPoint face, device;
};
PointerPixels pointerPixels(QPointF position, qreal scale);
// The first picture pixel at this scale that lies within a face pixel.
QPoint devicePixelIn(QPoint facePixel, qreal scale);

// The colour of one pixel of the picture (in its own pixels), or colors::clNone off it.
TColor pixelAt(const QImage &picture, int x, int y);

// The redraw: normalises Hr and Mn, restores the clean face and draws the minute hand, then the
// hour hand over it, at the time in state. Writes the working angles.
void drawClock(ClockState &state, const QImage &clean, QImage &picture);

}  // namespace face
