#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>

// The shaded sector of the time passed, worked out pixel by pixel over a piece of the face's
// picture. Qt's smoothed fill of so large a shape visits all of it and costs milliseconds; a
// drag repaints only a few small boxes of it, and here only their pixels are visited.
namespace demo {

struct SectorShape {
  QPointF centre;  // in the picture's pixels of the whole screen
  double radius = 0;
  double startAngle = 0;  // clock angles, degrees clockwise from 12
  double sweep = 0;       // clockwise, or anticlockwise when negative; less than a turn
  int fullTurns = 0;      // each shades the whole disc once more, up to one layer
  QColor colour;          // with its alpha
};

// Shades `piece`, the pixels of the screen's picture from `origin` on, where the sector covers
// them: once over the whole disc when it has full turns, and once more over the rest, smoothed
// at every edge.
void shadeSector(QImage &piece, QPoint origin, const SectorShape &shape);

}  // namespace demo
