/*
 * Shows a timeline::Content on a nearly opaque white panel with a navy border. The line is drawn
 * by timeline::paint only as far as the stored progress. showLine sets the content, the progress
 * and the spoken description together, and hides the widget when there is no content.
 */
#include "window/TimeLineView.h"

#include <QPainter>

#include "look/FormLook.h"

TimeLineView::TimeLineView(QWidget *parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("時間數線"));
  // Clicks go through to the widgets beneath, and the view never takes focus.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // Words it paints, for the built-in face's subset.
  setProperty("shownTexts", QStringList{QStringLiteral("0123456789 小時 分 + = ： 隔天 上午 中午 "
                                                       "下午 晚上 ？")});
  hide();
}

void TimeLineView::showLine(const std::optional<timeline::Content> &content,
                            const QString &spoken, double progress) {
  content_ = content;
  progress_ = progress;
  setAccessibleDescription(spoken);
  // Visibility follows whether there is content. The view is raised only when shown, so it lies
  // above the face.
  setVisible(content.has_value());
  if (isVisible()) raise();
  update();
}

void TimeLineView::paintEvent(QPaintEvent *) {
  // Nothing is drawn without content.
  if (!content_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(255, 255, 255, 240));
  painter.setPen(QPen(QColor(0, 0, 128), 2));
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  // A 4-pixel inset top and bottom and 8 pixels at the sides; the size handed on is reduced by
  // twice each inset.
  painter.translate(8, 4);
  timeline::paint(painter, *content_, QSizeF(width() - 16, height() - 8), look::embeddedKai,
                  progress_);
}
