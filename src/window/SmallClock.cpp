/*
 * Draws one ClockTime, fixed at construction, as a 72-pixel face with twelve ticks, a short blue
 * hour hand and a longer red minute hand. The time is also given to screen readers as hour:minute.
 */
#include "window/SmallClock.h"

#include <QPainter>
#include <QtMath>

SmallClock::SmallClock(const ClockTime &time, QWidget *parent) : QWidget(parent), time_(time) {
  setFocusPolicy(Qt::NoFocus);
  // Fixed to its hint, so no layout stretches the face.
  setFixedSize(sizeHint());
  setAccessibleName(
      QStringLiteral("%1:%2").arg(time.hour).arg(time.minute, 2, 10, QLatin1Char('0')));
}

void SmallClock::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The radius leaves 2 pixels, so the 2-pixel outline is not clipped at the edge.
  const qreal radius = qMin(width(), height()) / 2.0 - 2;
  painter.translate(width() / 2.0, height() / 2.0);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(0, 0), radius, radius);
  for (int i = 0; i < 12; ++i) {
    const qreal a = qDegreesToRadians(i * 30.0);
    // Angles run clockwise from 12: the sine gives x, and minus the cosine gives y, because screen
    // y grows downward.
    const QPointF dir(qSin(a), -qCos(a));
    painter.drawLine(dir * radius * 0.82, dir * radius * 0.95);
  }
  // The hour hand between the hours as the minutes go on, as on the big face.
  auto hand = [&](qreal degrees, qreal length, qreal width, const QColor &colour) {
    const qreal a = qDegreesToRadians(degrees);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, 0), QPointF(qSin(a), -qCos(a)) * radius * length);
  };
  // 30° per hour plus 0.5° per minute, so 14:30 gives 2 × 30 + 15 = 75°. The minute hand turns 6°
  // per minute.
  hand((time_.hour % 12) * 30.0 + time_.minute * 0.5, 0.5, 4, Qt::blue);
  hand(time_.minute * 6.0, 0.8, 3, Qt::red);
}
