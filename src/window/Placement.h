#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

// Where the window stands when it opens: its outer frame centred on the whole screen, but never
// beyond the left or top edge of the work area.
inline QPoint centredFramePosition(const QRect &screen, const QRect &workArea, QSize frame) {
  return {std::max(workArea.left(), screen.left() + (screen.width() - frame.width()) / 2),
          std::max(workArea.top(), screen.top() + (screen.height() - frame.height()) / 2)};
}
