#include "clock/DayStripPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace daystrip {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int dayMinutes = 24 * 60;

const QColor ink(0x20, 0x20, 0x20);  // outlines, ticks and texts
const QColor pinCore(Qt::white);     // the pin's light core, seen on the night as on the day
const QColor rayColour(0xE8, 0x82, 0x0C);
const QColor sunEdge(0x9A, 0x4A, 0x00);
const QColor moonEdge(0x4A, 0x4A, 0x60);

// The pictures' own colours.
const QColor red(0xE8, 0x59, 0x4A);
const QColor wall(0xF3, 0xD9, 0xA4);
const QColor roof(0xC0, 0x50, 0x4D);
const QColor glass(0xBF, 0xE4, 0xFA);
const QColor wood(0x7A, 0x4E, 0x2A);
const QColor china(0x5B, 0x8F, 0xD0);
const QColor paper(Qt::white);

// Sizes as shares of the strip's unit (its height, or a share of its width when it is short
// and wide), so the strip keeps its look at every size.
constexpr double marginShare = 0.03;
constexpr double stripShare = 0.24;
constexpr double hourShare = 0.12;
constexpr double tickShare = 0.05;
constexpr double wordShare = 0.2;
constexpr double pictureShare = 0.4;
constexpr double gapShare = 0.04;
constexpr double ringShare = 0.025;
constexpr double lineShare = 0.012;
constexpr double lineHeight = 1.2;
// How far the body may come down over the strip, as a share of the strip's height.
constexpr double overlapShare = 0.4;
// The pulse's swell at its height.
constexpr double swell = 0.25;
// The smallest the activity may shrink to beside the body, as a share of its size.
constexpr double smallestDoing = 0.5;

double unitOf(const QRectF &rect) {
  return std::min(rect.height(), rect.width() * 0.3);
}

QFont fontOf(const QString &family, double pixelSize) {
  QFont font(family);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  return font;
}

double textWidth(const QString &family, double pixelSize, const QString &text) {
  return QFontMetricsF(fontOf(family, pixelSize)).horizontalAdvance(text);
}

const QStringList &hourTexts() {
  static const QStringList texts = {"0", "6", "12", "18", "24"};
  return texts;
}

// How much the pulse swells the marker: nothing at 0 and at 1, most half way.
double swellOf(double pulse) {
  if (!(pulse > 0 && pulse < 1)) return 0;
  return std::sin(pi * pulse);
}

}  // namespace

QColor shadeColour(Shade shade) {
  switch (shade) {
    case Shade::Night:
      return QColor(0x1B, 0x2A, 0x4E);  // navy, grey 42
    case Shade::Dawn:
      return QColor(0xD9, 0x8A, 0x5F);  // apricot, grey 158
    case Shade::Day:
      return QColor(0xBF, 0xE4, 0xFA);  // pale sky, grey 218
    case Shade::Dusk:
      return QColor(0xA8, 0x70, 0x9A);  // mauve, grey 137
  }
  return ink;
}

QColor sunColour() {
  return QColor(0xFF, 0xB0, 0x00);
}

QColor moonColour() {
  return QColor(0xF6, 0xEF, 0xB8);
}

QColor pulseColour() {
  return QColor(0xE0, 0x20, 0x1C);  // the red a wrong box is corrected on
}

double Geometry::xOf(double minute) const {
  return strip.left() + strip.width() * minute / dayMinutes;
}

Geometry layout(const Content &content, const QRectF &rect) {
  Geometry g;
  const double unit = unitOf(rect);
  const double margin = unit * marginShare, gap = unit * gapShare;
  const QString &family = content.fontFamily;

  // From the bottom up: the hours, their ticks, the strip.
  double stripBottom = rect.bottom() - margin;
  double inset = margin;
  double hourRowTop = 0, hourRowHeight = 0;
  if (content.hourLabels) {
    g.hourPixelSize = unit * hourShare;
    hourRowHeight = g.hourPixelSize * lineHeight;
    hourRowTop = stripBottom - hourRowHeight;
    stripBottom = hourRowTop - unit * tickShare;
    // The 0 and the 24 centred under the strip's ends must fit inside.
    inset += textWidth(family, g.hourPixelSize, hourTexts().last()) / 2;
  }
  const double stripHeight = unit * stripShare;
  g.strip = QRectF(rect.left() + inset, stripBottom - stripHeight,
                   std::max(0.0, rect.width() - 2 * inset), stripHeight);
  if (content.hourLabels) {
    for (int i = 0; i < hourTexts().size(); ++i) {
      const double tw = textWidth(family, g.hourPixelSize, hourTexts()[i]);
      g.hourBoxes.push_back(QRectF(g.xOf(i * 360) - tw / 2, hourRowTop, tw, hourRowHeight));
    }
  }

  // The body over the strip, coming down over its top, as large as the room above allows with
  // the pulse at its height; near midnight it stays inside and the pin leans to its minute.
  const double top = rect.top() + margin;
  const double above = std::max(0.0, g.strip.top() - top);
  const double overlap = stripHeight * overlapShare;
  g.bodyReach = (above + overlap) / 2;
  g.bodyRadius = std::max(0.0, (g.bodyReach - 1.5 * unit * ringShare) / (1 + swell));
  const int minute = content.marker ? std::clamp(content.marker->minute, 0, dayMinutes - 1) : 0;
  g.markerX = g.xOf(minute);
  const double lowest = rect.left() + margin + g.bodyReach;
  const double highest = rect.right() - margin - g.bodyReach;
  g.bodyCentre =
      QPointF(lowest <= highest ? std::clamp(g.markerX, lowest, highest) : rect.center().x(),
              g.strip.top() + overlap - g.bodyReach);

  // The activity beside the body, on the side with more room, shrunk a little if it must.
  if (!content.doing) return g;
  const QString &word = content.doing->word;
  double side = std::min(above * 0.9, unit * pictureShare);
  g.wordPixelSize = unit * wordShare;
  const auto groupWidth = [&] {
    if (word.isEmpty()) return side;
    return side + gap + textWidth(family, g.wordPixelSize, word);
  };
  const double leftEdge = rect.left() + margin, rightEdge = rect.right() - margin;
  double leftRoom = rightEdge - leftEdge, rightRoom = leftRoom;
  if (content.marker) {
    leftRoom = g.bodyCentre.x() - g.bodyReach - gap - leftEdge;
    rightRoom = rightEdge - (g.bodyCentre.x() + g.bodyReach + gap);
  }
  const double room = std::max(leftRoom, rightRoom);
  if (groupWidth() > room) {
    const double shrink = std::max(smallestDoing, room / groupWidth());
    side *= shrink;
    g.wordPixelSize *= shrink;
  }
  const double width = groupWidth();
  double x = (leftEdge + rightEdge - width) / 2;
  if (content.marker) {
    x = rightRoom >= leftRoom ? g.bodyCentre.x() + g.bodyReach + gap
                              : g.bodyCentre.x() - g.bodyReach - gap - width;
  }
  x = std::max(leftEdge, std::min(x, rightEdge - width));
  const double wordHeight = word.isEmpty() ? 0 : g.wordPixelSize * lineHeight;
  const double height = std::max(side, wordHeight);
  const double y = top + (above - height) / 2;
  g.pictureBox = QRectF(x, y + (height - side) / 2, side, side);
  if (!word.isEmpty()) {
    g.wordBox =
        QRectF(x + side + gap, y + (height - wordHeight) / 2, width - side - gap, wordHeight);
  }
  return g;
}

namespace {

void drawText(QPainter &painter, const QRectF &box, double pixelSize, const QString &family,
              const QString &text) {
  const QFont font = fontOf(family, pixelSize);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  const double baseline =
      box.top() + (box.height() - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
  painter.drawText(QPointF(box.left(), baseline), text);
}

void drawSun(QPainter &painter, QPointF centre, double reach) {
  const double disc = reach * 0.62;
  const double rayWidth = reach * 0.13;
  painter.setPen(QPen(rayColour, rayWidth, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 8; ++i) {
    const double a = i * pi / 4;
    const QPointF along(std::cos(a), std::sin(a));
    painter.drawLine(centre + along * disc * 1.22, centre + along * (reach - rayWidth / 2));
  }
  painter.setPen(QPen(sunEdge, reach * 0.06));
  painter.setBrush(sunColour());
  painter.drawEllipse(centre, disc, disc);
}

void drawMoon(QPainter &painter, QPointF centre, double reach) {
  const double r = reach * 0.8;
  QPainterPath whole, shadow;
  whole.addEllipse(centre, r, r);
  shadow.addEllipse(centre + QPointF(r * 0.5, -r * 0.3), r * 0.85, r * 0.85);
  painter.setPen(QPen(moonEdge, reach * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(moonColour());
  painter.drawPath(whole.subtracted(shadow));
}

// The pictures are drawn on a 100 × 100 grid scaled into their box.
void drawAlarmClock(QPainter &painter, const QPen &pen) {
  painter.setPen(pen);
  painter.setBrush(red);
  painter.drawEllipse(QPointF(24, 22), 13, 13);  // the bells
  painter.drawEllipse(QPointF(76, 22), 13, 13);
  painter.drawLine(QPointF(30, 84), QPointF(20, 96));  // the feet
  painter.drawLine(QPointF(70, 84), QPointF(80, 96));
  painter.drawEllipse(QPointF(50, 57), 36, 36);
  painter.setBrush(paper);
  painter.drawEllipse(QPointF(50, 57), 26, 26);
  painter.drawLine(QPointF(50, 57), QPointF(50, 38));  // the hands at seven
  painter.drawLine(QPointF(50, 57), QPointF(39, 72));
}

void drawSchool(QPainter &painter, const QPen &pen) {
  painter.setPen(pen);
  painter.drawLine(QPointF(50, 24), QPointF(50, 4));  // the flag on its pole
  painter.setBrush(pulseColour());
  painter.drawPolygon(QPolygonF({QPointF(50, 4), QPointF(70, 9), QPointF(50, 14)}));
  painter.setBrush(wall);
  painter.drawRect(QRectF(10, 42, 80, 52));
  painter.setBrush(roof);
  painter.drawPolygon(QPolygonF({QPointF(4, 44), QPointF(50, 20), QPointF(96, 44)}));
  painter.setBrush(glass);
  painter.drawRect(QRectF(18, 54, 16, 14));
  painter.drawRect(QRectF(66, 54, 16, 14));
  painter.setBrush(wood);
  painter.drawRect(QRectF(41, 66, 18, 28));
}

void drawBowl(QPainter &painter, const QPen &pen) {
  painter.setPen(QPen(wood, pen.widthF() * 1.1, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(58, 40), QPointF(90, 6));  // the chopsticks behind the rice
  painter.drawLine(QPointF(68, 42), QPointF(97, 14));
  painter.setPen(pen);
  painter.setBrush(paper);
  painter.drawEllipse(QRectF(20, 30, 60, 36));  // the rice
  QPainterPath bowl;
  bowl.moveTo(6, 50);
  bowl.arcTo(QRectF(6, 10, 88, 80), 180, 180);
  bowl.closeSubpath();
  painter.setBrush(china);
  painter.drawPath(bowl);
  painter.drawRect(QRectF(36, 88, 28, 7));  // the foot
}

void drawHouse(QPainter &painter, const QPen &pen) {
  painter.setPen(pen);
  painter.setBrush(QColor(0xA0, 0xA0, 0xA0));
  painter.drawRect(QRectF(66, 16, 12, 24));  // the chimney, behind the roof
  painter.setBrush(wall);
  painter.drawRect(QRectF(20, 48, 60, 46));
  painter.setBrush(china);
  painter.drawPolygon(QPolygonF({QPointF(8, 52), QPointF(50, 12), QPointF(92, 52)}));
  painter.setBrush(wood);
  painter.drawRect(QRectF(44, 66, 16, 28));
  painter.setBrush(glass);
  painter.drawRect(QRectF(26, 60, 12, 12));
}

void drawBed(QPainter &painter, const QPen &pen) {
  painter.setPen(QPen(ink, pen.widthF(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(  // z and Z, drawn so that no typeface is needed
      QPolygonF({QPointF(44, 30), QPointF(56, 30), QPointF(44, 44), QPointF(56, 44)}));
  painter.drawPolyline(
      QPolygonF({QPointF(64, 6), QPointF(84, 6), QPointF(64, 28), QPointF(84, 28)}));
  painter.setPen(pen);
  painter.setBrush(wood);
  painter.drawRect(QRectF(5, 46, 10, 48));  // the head
  painter.drawRect(QRectF(82, 80, 8, 14));  // the foot's leg
  painter.setBrush(paper);
  painter.drawRect(QRectF(15, 68, 80, 12));     // the mattress
  painter.drawEllipse(QRectF(17, 54, 22, 14));  // the pillow
  painter.setBrush(china);
  painter.drawRect(QRectF(38, 58, 57, 12));  // the blanket
}

void drawActivity(QPainter &painter, Activity activity, const QRectF &box) {
  if (box.isEmpty()) return;
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(box.width() / 100, box.height() / 100);
  // At least a device pixel wide however small the picture is drawn.
  const double width = std::max(5.0, 100.0 / box.width());
  const QPen pen(ink, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  switch (activity) {
    case Activity::WakeUp:
      drawAlarmClock(painter, pen);
      break;
    case Activity::School:
      drawSchool(painter, pen);
      break;
    case Activity::Lunch:
    case Activity::Dinner:
      drawBowl(painter, pen);
      break;
    case Activity::AfterSchool:
      drawHouse(painter, pen);
      break;
    case Activity::Sleep:
      drawBed(painter, pen);
      break;
  }
  painter.restore();
}

}  // namespace

void paint(QPainter &painter, const QRectF &rect, const Content &content) {
  if (rect.width() < 60 || rect.height() < 24) return;
  const Geometry g = layout(content, rect);
  const double unit = unitOf(rect);
  const double line = std::max(1.0, unit * lineShare);

  painter.save();
  // The bands edge to edge without smoothing, so no light seam shows between them.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const Band &band : content.bands) {
    const int start = std::clamp(band.startMinute, 0, dayMinutes);
    const int end = std::clamp(band.endMinute, 0, dayMinutes);
    if (end <= start) continue;
    painter.fillRect(
        QRectF(QPointF(g.xOf(start), g.strip.top()), QPointF(g.xOf(end), g.strip.bottom())),
        shadeColour(band.shade));
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(QPen(ink, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(g.strip);

  if (content.hourLabels) {
    const double tick = unit * tickShare;
    for (int i = 0; i < hourTexts().size(); ++i) {
      const double x = g.xOf(i * 360);
      painter.drawLine(QPointF(x, g.strip.bottom()), QPointF(x, g.strip.bottom() + tick));
    }
    for (int i = 0; i < hourTexts().size(); ++i) {
      drawText(painter, g.hourBoxes[i], g.hourPixelSize, content.fontFamily, hourTexts()[i]);
    }
  }

  if (content.marker) {
    // The pin from the minute on the strip up to the body: dark edges round a light core, seen
    // on every band.
    const QPointF foot(g.markerX, g.strip.bottom());
    painter.setPen(QPen(ink, line * 3.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(foot, g.bodyCentre);
    painter.setPen(QPen(pinCore, line * 1.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(foot - QPointF(0, line), g.bodyCentre);

    const double swelling = swellOf(content.pulse);
    const double reach = g.bodyRadius * (1 + swell * swelling);
    if (swelling > 0) {
      QColor ring = pulseColour();
      ring.setAlphaF(static_cast<float>(swelling));
      const double ringWidth = unit * ringShare;
      painter.setPen(QPen(ring, ringWidth));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(g.bodyCentre, reach + ringWidth, reach + ringWidth);
    }
    if (content.marker->body == Body::Sun) {
      drawSun(painter, g.bodyCentre, reach);
    } else {
      drawMoon(painter, g.bodyCentre, reach);
    }
  }

  if (content.doing) {
    drawActivity(painter, content.doing->activity, g.pictureBox);
    if (!g.wordBox.isEmpty()) {
      painter.setPen(ink);
      drawText(painter, g.wordBox, g.wordPixelSize, content.fontFamily, content.doing->word);
    }
  }
  painter.restore();
}

QImage picture(const Content &content, QSize size, qreal scale) {
  QImage image(QSize(static_cast<int>(std::ceil(size.width() * scale)),
                     static_cast<int>(std::ceil(size.height() * scale))),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), content);
  painter.end();
  return image;
}

QString describe(std::optional<Body> body, const QString &when, const QString &activityWord) {
  QStringList parts;
  if (body) {
    const QString name = *body == Body::Sun ? QStringLiteral("太陽") : QStringLiteral("月亮");
    parts << (when.isEmpty() ? name : name + QStringLiteral("在") + when);
  } else if (!when.isEmpty()) {
    parts << when;
  }
  if (!activityWord.isEmpty()) parts << activityWord;
  return parts.join(QStringLiteral("，"));
}

}  // namespace daystrip
