#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

// The day strip beside the face, drawn with QPainter on any paint device: the sky from midnight
// (left) to midnight (right) as bands, the sun or the moon over the strip at the question's
// time with a pin down to that minute, a small picture and the word of what children do then,
// and the hours 0 6 12 18 24 under the strip. Sizes follow the given rectangle, so the strip is
// sharp at any device scale. What it shows comes from the rules of the day (exercise/DayParts.h),
// which the window copies in; this only places and draws it. It keeps no timer: the window
// moves the pulse after a wrong part of the day and repaints.
namespace daystrip {

enum class Shade { Night, Dawn, Day, Dusk };
enum class Body { Sun, Moon };
// 起床, 上學, 吃午餐, 放學, 吃晚餐, 睡覺.
enum class Activity { WakeUp, School, Lunch, AfterSchool, Dinner, Sleep };

struct Band {
  int startMinute = 0;  // since midnight, inclusive
  int endMinute = 0;    // exclusive; 1440 is the midnight that ends the day
  Shade shade = Shade::Night;
};

struct Marker {
  int minute = 0;  // 0..1439; others are clamped
  Body body = Body::Sun;
};

struct Doing {
  Activity activity = Activity::WakeUp;
  QString word;  // 起床
};

struct Content {
  std::vector<Band> bands;  // in any order; empty or reversed ones are left out
  std::optional<Marker> marker;
  std::optional<Doing> doing;
  // 0 at rest; the window runs it 0 → 1 after a wrong part of the day: the marker swells and a
  // red ring round it widens, most at 0.5, both gone again at 1. Outside 0..1 it is at rest.
  double pulse = 0;
  QString fontFamily;
  bool hourLabels = true;  // the ticks and 0 6 12 18 24 under the strip
};

// The colours of the sky, lighter from night through dawn and dusk to day, so that the order
// stays when the strip is seen in grey.
QColor shadeColour(Shade shade);
// The inside of the sun's disc and of the moon.
QColor sunColour();
QColor moonColour();
// The ring round the marker while it pulses: the red a wrong box is corrected on.
QColor pulseColour();

// Where everything goes, in the painter's logical coordinates.
struct Geometry {
  QRectF strip;                   // the bands
  double markerX = 0;             // the marker's minute on the strip
  QPointF bodyCentre;             // the sun or moon; kept inside the rectangle near the ends
  double bodyRadius = 0;          // at rest: the sun's rays or the moon's outline
  double bodyReach = 0;           // the most the body and its ring take at the pulse's height
  QRectF pictureBox;              // the activity's picture
  QRectF wordBox;                 // its word
  std::vector<QRectF> hourBoxes;  // 0, 6, 12, 18, 24; empty without hour labels
  double hourPixelSize = 0, wordPixelSize = 0;
  double xOf(double minute) const;  // a minute's x on the strip
};
Geometry layout(const Content &content, const QRectF &rect);

// Draws the strip into `rect` of the painter's logical coordinates; nothing outside it, and
// nothing filled behind it. A rectangle too small to hold a strip is left as it is.
void paint(QPainter &painter, const QRectF &rect, const Content &content);

// The strip on white, filling `size` logical pixels at device scale `scale` (1, 1.5, 2): a
// picture of size × scale pixels whose devicePixelRatio() is the scale.
QImage picture(const Content &content, QSize size, qreal scale);

// What the strip shows, for a screen reader: 太陽在下午三點，放學. `when` is the time as said
// (下午三點); the body, the time and the word are each left out when missing.
QString describe(std::optional<Body> body, const QString &when, const QString &activityWord);

}  // namespace daystrip
