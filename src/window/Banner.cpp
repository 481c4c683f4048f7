/*
 * A word-wrapping label, styled as a yellow box, that tell() shows for a non-empty message and
 * hides for an empty one; any mouse press hides it.
 */
#include "window/Banner.h"

Banner::Banner(QWidget *parent) : QLabel(parent) {
  setWordWrap(true);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(
      QStringLiteral("background: #fff3b0; color: #000000; border: 1px solid #806000; "
                     "padding: 4px; font-size: 16px;"));
  setToolTip(QStringLiteral("按一下就收起來"));
}

void Banner::tell(const QString &message) {
  setText(message);
  setAccessibleName(message);
  setVisible(!message.isEmpty());
  // Raised on each message so it stays above siblings created after it.
  if (isVisible()) raise();
}

void Banner::mousePressEvent(QMouseEvent *) {
  hide();
}
