#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

// The time line (時間數線) drawn with QPainter on any paint device: a baseline from the start to
// the end with a tick at each time a jump begins or ends, each jump an arc above the line with
// its label over the arc's top, the times under the ticks, and the sum under them. Sizes follow
// the given logical size, so the same line is sharp at any device scale and large enough for a
// projector when the window gives it room. What it shows comes ready made from the rules
// (exercise/TimeLine.h); this only places and draws it.
namespace timeline {

struct Content {
  struct Jump {
    int minutes = 0;  // how long it is, which sets its share of the line's width
    QString label;    // 40 分, 1 小時
  };
  std::vector<Jump> jumps;
  QStringList tickTexts;  // jumps.size() + 1: the start's time, then each jump's end
  QString sum;            // 40 分 + 1 小時 + 10 分 = 1 小時 50 分
};

// Where everything goes in a picture of `size` logical pixels. Every jump is at least wide
// enough for its label; the rest of the width is shared out by minutes, so an hour is drawn
// wider than the minutes before and after it. Tick texts that would run into the start's or the
// end's (or into each other) are left out; the start's and the end's always show.
struct Geometry {
  double baseline = 0;
  std::vector<double> tickX;          // jumps + 1
  std::vector<double> apexY;          // the top of each jump's arc
  std::vector<QRectF> labelBoxes;     // each jump's label, centred over its arc
  std::vector<QRectF> tickTextBoxes;  // jumps + 1; empty where a text is left out
  QRectF sumBox;
  double labelPixelSize = 0, tickPixelSize = 0, sumPixelSize = 0;
  bool labelsOnTwoLines = false;  // 1 / 小時 where a label is too wide for its jump on one line
};
Geometry layout(const Content &content, QSizeF size, const QString &fontFamily);

// Draws the line into the painter's logical coordinates 0..size. `progress` 0..1 draws the
// jumps made so far: the arcs in turn, each label when its arc is complete, each tick's time
// when the line gets there, and the sum at 1. The baseline, its ticks and the start's time are
// always there. Nothing is filled behind the line.
void paint(QPainter &painter, const Content &content, QSizeF size, const QString &fontFamily,
           double progress = 1.0);

// The line on white, `size` logical pixels at device scale `scale` (1, 1.5, 2): a picture of
// size × scale pixels whose devicePixelRatio() is the scale.
QImage picture(const Content &content, QSize size, qreal scale, const QString &fontFamily,
               double progress = 1.0);

}  // namespace timeline
