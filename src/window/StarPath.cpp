/*
 * Traces ten points 36° apart, starting straight up, alternating between the outer radius and 0.45
 * of it, and closes them into one star outline.
 */
#include "window/StarPath.h"

#include <QtMath>

QPainterPath starPath(QPointF centre, qreal outer) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const qreal r = i % 2 == 0 ? outer : outer * 0.45;
    const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
    const QPointF p = centre + QPointF(r * qCos(a), r * qSin(a));
    if (i == 0) {
      path.moveTo(p);
    } else {
      path.lineTo(p);
    }
  }
  path.closeSubpath();
  return path;
}
