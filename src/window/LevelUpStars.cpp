/*
 * Plays a short star animation over its parent. play() resets frame_, raises the widget above its
 * siblings, shows it and restarts the timer. Each tick, nextFrame() advances frame_ and repaints
 * until frameCount is reached; then it turns the timer off and hides the widget. paintEvent draws
 * from frame_ alone, so a replay always starts again from the first picture.
 */
#include "window/LevelUpStars.h"

#include <QPainter>
#include <QtMath>

#include "look/NameFont.h"
#include "practice/Timer.h"
#include "window/StarPath.h"

namespace {

constexpr int starCount = 8;
const QString words = QStringLiteral("升級了！");

}  // namespace

LevelUpStars::LevelUpStars(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(words);
  timer_ = new Timer(QStringLiteral("timLevelUp"), frameMs, this);
  connect(timer_, &Timer::OnTimer, this, &LevelUpStars::nextFrame);
  hide();
}

void LevelUpStars::play() {
  frame_ = 0;
  raise();
  show();
  timer_->restart();
}

void LevelUpStars::nextFrame() {
  if (++frame_ < frameCount) {
    update();
    return;
  }
  // Turning the timer off stops further ticks until play() restarts it.
  timer_->setEnabled(false);
  hide();
}

// The stars fly out from the middle of the face and grow; the words stay in the middle.
void LevelUpStars::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  // t goes from 1/12 on frame 0 to exactly 1 on frame 11, so the stars fly from about 75.8 to 250
  // pixels out and grow from about 15.3 to 30.
  const qreal t = (frame_ + 1.0) / frameCount;
  painter.setPen(QPen(QColor(160, 100, 0), 2));
  painter.setBrush(QColor(255, 200, 0));
  for (int i = 0; i < starCount; ++i) {
    const qreal a = qDegreesToRadians(i * 360.0 / starCount + frame_ * 6.0);
    const QPointF at = centre + QPointF(qCos(a), qSin(a)) * (60 + 190 * t);
    painter.drawPath(starPath(at, 14 + 16 * t));
  }
  QFont font = look::nameFont(64);
  font.setBold(true);
  painter.setFont(font);
  const QRectF box(centre - QPointF(250, 50), QSizeF(500, 100));
  painter.setPen(QColor(255, 255, 255));
  // The white copy, 3 pixels down and to the right, shows as a shadow under the red words drawn
  // next.
  painter.drawText(box.translated(3, 3), Qt::AlignCenter, words);
  painter.setPen(QColor(200, 0, 0));
  painter.drawText(box, Qt::AlignCenter, words);
}
