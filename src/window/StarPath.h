#pragma once

#include <QPainterPath>
#include <QPointF>

// A five-pointed star, point up, whose points lie `outer` from `centre`: the level-up's flying
// stars and a round's result stars.
QPainterPath starPath(QPointF centre, qreal outer);
