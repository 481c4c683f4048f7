/*
 * Paints one star per question in square cells of kCell pixels, lit stars first, wrapping into
 * rows. setStars stores the counts, names the widget for screen readers, then asks for a new
 * layout and a repaint.
 */
#include "window/RoundStars.h"

#include <QPainter>

#include "window/StarPath.h"

namespace {

// Side of the square cell that holds one star.
constexpr int kCell = 44;

}  // namespace

RoundStars::RoundStars(QWidget *parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void RoundStars::setStars(int right, int total) {
  right_ = right;
  total_ = total;
  setAccessibleName(QStringLiteral("答對 %1 題，共 %2 題").arg(right).arg(total));
  updateGeometry();
  update();
}

int RoundStars::perRow() const {
  // Before the widget has a width, 560 stands in for it, giving 12 per row; there is never fewer
  // than one.
  return qMax(1, (width() > 0 ? width() : 560) / kCell);
}

QSize RoundStars::sizeHint() const {
  // Rows are rounded up: 13 stars at 12 per row need 2 rows. With no stars the hint is 0 wide and
  // one row high.
  const int rows = total_ <= 0 ? 1 : (total_ + perRow() - 1) / perRow();
  return {qMin(total_, perRow()) * kCell, rows * kCell};
}

void RoundStars::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int across = perRow();
  const int rowWidth = qMin(total_, across) * kCell;
  // The widest row is centred, and wrapped rows start from the same left edge.
  const qreal left = (width() - rowWidth) / 2.0;
  for (int i = 0; i < total_; ++i) {
    const QPointF centre(left + (i % across + 0.5) * kCell, (i / across + 0.5) * kCell);
    // The first right_ stars are lit; the rest are grey.
    const bool lit = i < right_;
    painter.setPen(QPen(lit ? QColor(160, 100, 0) : QColor(150, 150, 150), 2));
    painter.setBrush(lit ? QColor(255, 200, 0) : QColor(235, 235, 235));
    painter.drawPath(starPath(centre, kCell * 0.42));
  }
}
