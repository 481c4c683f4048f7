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
#include <initializer_list>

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

// A font with its metrics, made once a paint: making them is dearer than using them.
struct Text {
  QFont font;
  QFontMetricsF metrics;
  Text(const QString &family, double pixelSize) : font(fontOf(family, pixelSize)), metrics(font) {}
  // Glyph by glyph: the texts here (digits, a few Chinese characters) neither kern nor join,
  // and this skips the shaping that measuring a whole string costs every time.
  double width(const QString &text) const {
    double sum = 0;
    for (const QChar c : text) sum += metrics.horizontalAdvance(c);
    return sum;
  }
};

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
  std::optional<Text> hours;
  if (content.hourLabels) {
    g.hourPixelSize = unit * hourShare;
    hourRowHeight = g.hourPixelSize * lineHeight;
    hourRowTop = stripBottom - hourRowHeight;
    stripBottom = hourRowTop - unit * tickShare;
    // The 0 and the 24 centred under the strip's ends must fit inside.
    hours.emplace(family, g.hourPixelSize);
    inset += hours->width(hourTexts().last()) / 2;
  }
  const double stripHeight = unit * stripShare;
  g.strip = QRectF(rect.left() + inset, stripBottom - stripHeight,
                   std::max(0.0, rect.width() - 2 * inset), stripHeight);
  if (hours) {
    for (int i = 0; i < hourTexts().size(); ++i) {
      const double tw = hours->width(hourTexts()[i]);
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
  const auto wordWidth = [&] { return Text(family, g.wordPixelSize).width(word); };
  double width = word.isEmpty() ? side : side + gap + wordWidth();
  const double leftEdge = rect.left() + margin, rightEdge = rect.right() - margin;
  double leftRoom = rightEdge - leftEdge, rightRoom = leftRoom;
  if (content.marker) {
    leftRoom = g.bodyCentre.x() - g.bodyReach - gap - leftEdge;
    rightRoom = rightEdge - (g.bodyCentre.x() + g.bodyReach + gap);
  }
  const double room = std::max(leftRoom, rightRoom);
  if (width > room) {
    const double shrink = std::max(smallestDoing, room / width);
    side *= shrink;
    g.wordPixelSize *= shrink;
    width = word.isEmpty() ? side : side + gap + wordWidth();
  }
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

// Centred in its box's height, from its left; the painter has the text's font.
void drawText(QPainter &painter, const QRectF &box, const Text &font, const QString &text) {
  const QFontMetricsF &m = font.metrics;
  const double baseline = box.top() + (box.height() - m.ascent() - m.descent()) / 2 + m.ascent();
  painter.drawText(QPointF(box.left(), baseline), text);
}

// Strokes of the strip, the pin and the sun are filled shapes: the raster engine fills a
// shape several times faster than it strokes one, which keeps a paint well under a millisecond.
QPolygonF bar(QPointF from, QPointF to, double width) {
  const QPointF d = to - from;
  const double length = std::max(1e-9, std::hypot(d.x(), d.y()));
  const QPointF side = QPointF(-d.y(), d.x()) * (width / 2 / length);
  return QPolygonF({from + side, to + side, to - side, from - side});
}

void fillBar(QPainter &painter, QPointF from, QPointF to, double width, const QColor &colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(bar(from, to, width));
}

// A rectangle's outline of the given width, centred on its edges.
void fillOutline(QPainter &painter, const QRectF &r, double width, const QColor &colour) {
  const QRectF outer = r.adjusted(-width / 2, -width / 2, width / 2, width / 2);
  painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), width), colour);
  painter.fillRect(QRectF(outer.left(), outer.bottom() - width, outer.width(), width), colour);
  painter.fillRect(QRectF(outer.left(), outer.top(), width, outer.height()), colour);
  painter.fillRect(QRectF(outer.right() - width, outer.top(), width, outer.height()), colour);
}

void drawSun(QPainter &painter, QPointF centre, double reach) {
  const double disc = reach * 0.62, edge = reach * 0.06;
  QPainterPath rays;
  for (int i = 0; i < 8; ++i) {
    const double a = i * pi / 4;
    const QPointF along(std::cos(a), std::sin(a));
    rays.addPolygon(bar(centre + along * disc * 1.22, centre + along * reach, reach * 0.13));
    rays.closeSubpath();
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(rayColour);
  painter.drawPath(rays);
  painter.setBrush(sunEdge);
  painter.drawEllipse(centre, disc + edge / 2, disc + edge / 2);
  painter.setBrush(sunColour());
  painter.drawEllipse(centre, disc - edge / 2, disc - edge / 2);
}

double degreesOf(QPointF from, QPointF to) {
  return std::atan2(from.y() - to.y(), to.x() - from.x()) * 180 / pi;  // y grows downwards
}

// The disc round `centre` less the disc round `shadowCentre`, which must cross it: the two arcs
// between the crossings, which costs far less than cutting one disc from the other.
QPainterPath crescent(QPointF centre, double r, QPointF shadowCentre, double shadowR) {
  const QPointF d = shadowCentre - centre;
  const double distance = std::max(1e-9, std::hypot(d.x(), d.y()));
  // Where the circles cross: `along` from the centre towards the shadow, `across` either side.
  const double along = (r * r - shadowR * shadowR + distance * distance) / (2 * distance);
  const double across = std::sqrt(std::max(0.0, r * r - along * along));
  const QPointF u = d / distance, normal(-u.y(), u.x());
  const QPointF first = centre + u * along + normal * across;
  const QPointF second = centre + u * along - normal * across;
  const double toShadow = degreesOf(centre, shadowCentre) * pi / 180;

  // The lit edge the long way round, away from the shadow.
  const double start = degreesOf(centre, first), end = degreesOf(centre, second);
  double litSweep = std::fmod(end - start + 720, 360);
  if (std::cos((start + litSweep / 2) * pi / 180 - toShadow) > 0) litSweep -= 360;
  // Then back along the shadow's edge, the short way inside the disc.
  const double shadowStart = degreesOf(shadowCentre, second);
  const double shadowEnd = degreesOf(shadowCentre, first);
  double shadowSweep = std::fmod(shadowEnd - shadowStart + 720, 360);
  if (std::cos((shadowStart + shadowSweep / 2) * pi / 180 - toShadow - pi) < 0) {
    shadowSweep -= 360;
  }

  QPainterPath path(first);
  path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), start, litSweep);
  path.arcTo(
      QRectF(shadowCentre.x() - shadowR, shadowCentre.y() - shadowR, 2 * shadowR, 2 * shadowR),
      shadowStart, shadowSweep);
  path.closeSubpath();
  return path;
}

// The shadow lies over the moon's top, on the side away from the pin, so that the pin's end
// stays hidden behind the lit part.
void drawMoon(QPainter &painter, QPointF centre, double reach, bool pinFromRight) {
  const double r = reach * 0.8, shadowR = r * 0.85, edge = reach * 0.06;
  const QPointF shadowCentre = centre + QPointF(pinFromRight ? -r * 0.5 : r * 0.5, -r * 0.3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(moonEdge);
  painter.drawPath(crescent(centre, r + edge / 2, shadowCentre, shadowR - edge / 2));
  painter.setBrush(moonColour());
  painter.drawPath(crescent(centre, r - edge / 2, shadowCentre, shadowR + edge / 2));
}

// The pictures are drawn on a 100 × 100 grid scaled into their box, each shape an ink shape
// with the shape's colour filled inside it, as filling is far cheaper than stroking.
class Outliner {
 public:
  Outliner(QPainter &painter, double width) : p(painter), w(width) { p.setPen(Qt::NoPen); }
  void rect(const QRectF &r, const QColor &colour) {
    p.fillRect(r.adjusted(-w / 2, -w / 2, w / 2, w / 2), ink);
    p.fillRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2), colour);
  }
  void ellipse(const QRectF &r, const QColor &colour) {
    p.setBrush(ink);
    p.drawEllipse(r.adjusted(-w / 2, -w / 2, w / 2, w / 2));
    p.setBrush(colour);
    p.drawEllipse(r.adjusted(w / 2, w / 2, -w / 2, -w / 2));
  }
  // A triangle's outline is the triangle grown and shrunk about its incentre.
  void triangle(QPointF a, QPointF b, QPointF c, const QColor &colour) {
    const double la = length(b - c), lb = length(c - a), lc = length(a - b);
    const double perimeter = la + lb + lc;
    const QPointF centre = (a * la + b * lb + c * lc) / perimeter;
    const double area = std::abs((b - a).x() * (c - a).y() - (c - a).x() * (b - a).y()) / 2;
    const double inradius = 2 * area / perimeter;
    const auto scaled = [&](double by) {
      return QPolygonF(
          {centre + (a - centre) * by, centre + (b - centre) * by, centre + (c - centre) * by});
    };
    p.setBrush(ink);
    p.drawPolygon(scaled((inradius + w / 2) / inradius));
    if (inradius <= w / 2) return;
    p.setBrush(colour);
    p.drawPolygon(scaled((inradius - w / 2) / inradius));
  }
  // A stroke with square ends, so that strokes meeting at a corner close it.
  void line(QPointF from, QPointF to, const QColor &colour = ink, double widthBy = 1) {
    const QPointF d = to - from;
    const QPointF out = d * (w * widthBy / 2 / std::max(1e-9, length(d)));
    p.setBrush(colour);
    p.drawPolygon(bar(from - out, to + out, w * widthBy));
  }
  void polyline(std::initializer_list<QPointF> points) {
    for (auto i = points.begin(); i + 1 != points.end(); ++i) line(*i, *(i + 1));
  }
  // The half of an ellipse under its middle, rim and all.
  void bowl(const QRectF &r, const QColor &colour) {
    const double rim = r.center().y();
    const auto lowerHalf = [rim](const QRectF &e) {
      QPainterPath path(QPointF(e.left(), rim));
      path.arcTo(e, 180, 180);
      path.closeSubpath();
      return path;
    };
    p.setBrush(ink);
    p.drawPath(lowerHalf(r.adjusted(-w / 2, -w / 2, w / 2, w / 2)));
    p.setBrush(colour);
    p.drawPath(lowerHalf(r.adjusted(w / 2, w / 2, -w / 2, -w / 2)));
    p.fillRect(QRectF(r.left() - w / 2, rim - w / 2, r.width() + w, w), ink);
  }

 private:
  static double length(QPointF d) { return std::hypot(d.x(), d.y()); }
  QPainter &p;
  double w;
};

void drawAlarmClock(Outliner &o) {
  o.ellipse(QRectF(11, 9, 26, 26), red);  // the bells
  o.ellipse(QRectF(63, 9, 26, 26), red);
  o.line(QPointF(30, 84), QPointF(20, 96));  // the feet
  o.line(QPointF(70, 84), QPointF(80, 96));
  o.ellipse(QRectF(14, 21, 72, 72), red);
  o.ellipse(QRectF(24, 31, 52, 52), paper);
  o.line(QPointF(50, 57), QPointF(50, 40));  // the hands at seven
  o.line(QPointF(50, 57), QPointF(41, 70));
}

void drawSchool(Outliner &o) {
  o.line(QPointF(50, 24), QPointF(50, 4));  // the flag on its pole
  o.triangle(QPointF(50, 4), QPointF(72, 10), QPointF(50, 16), pulseColour());
  o.rect(QRectF(10, 42, 80, 52), wall);
  o.triangle(QPointF(4, 44), QPointF(50, 20), QPointF(96, 44), roof);
  o.rect(QRectF(18, 54, 16, 14), glass);
  o.rect(QRectF(66, 54, 16, 14), glass);
  o.rect(QRectF(41, 66, 18, 28), wood);
}

void drawBowl(Outliner &o) {
  o.line(QPointF(58, 40), QPointF(88, 8), wood, 1.1);  // the chopsticks behind the rice
  o.line(QPointF(68, 42), QPointF(95, 16), wood, 1.1);
  o.ellipse(QRectF(20, 30, 60, 36), paper);  // the rice
  o.bowl(QRectF(6, 10, 88, 80), china);
  o.rect(QRectF(36, 88, 28, 7), china);  // the foot
}

void drawHouse(Outliner &o) {
  o.rect(QRectF(66, 16, 12, 24), QColor(0xA0, 0xA0, 0xA0));  // the chimney, behind the roof
  o.rect(QRectF(20, 48, 60, 46), wall);
  o.triangle(QPointF(8, 52), QPointF(50, 12), QPointF(92, 52), china);
  o.rect(QRectF(44, 66, 16, 28), wood);
  o.rect(QRectF(26, 60, 12, 12), glass);
}

void drawBed(Outliner &o) {
  o.polyline({QPointF(44, 30), QPointF(56, 30), QPointF(44, 44), QPointF(56, 44)});  // z
  o.polyline({QPointF(64, 6), QPointF(84, 6), QPointF(64, 28), QPointF(84, 28)});    // Z
  o.rect(QRectF(5, 46, 10, 48), wood);                                               // the head
  o.rect(QRectF(82, 80, 8, 14), wood);       // the foot's leg
  o.rect(QRectF(15, 68, 80, 12), paper);     // the mattress
  o.ellipse(QRectF(17, 54, 22, 14), paper);  // the pillow
  o.rect(QRectF(38, 58, 57, 12), china);     // the blanket
}

void drawActivity(QPainter &painter, Activity activity, const QRectF &box) {
  if (box.isEmpty()) return;
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(box.width() / 100, box.height() / 100);
  // At least a device pixel wide however small the picture is drawn.
  Outliner outliner(painter, std::max(5.0, 100.0 / box.width()));
  switch (activity) {
    case Activity::WakeUp:
      drawAlarmClock(outliner);
      break;
    case Activity::School:
      drawSchool(outliner);
      break;
    case Activity::Lunch:
    case Activity::Dinner:
      drawBowl(outliner);
      break;
    case Activity::AfterSchool:
      drawHouse(outliner);
      break;
    case Activity::Sleep:
      drawBed(outliner);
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
  fillOutline(painter, g.strip, line, ink);

  if (content.hourLabels) {
    const double tick = unit * tickShare;
    for (int i = 0; i < hourTexts().size(); ++i) {
      const double x = g.xOf(i * 360);
      painter.fillRect(QRectF(x - line / 2, g.strip.bottom(), line, tick), ink);
    }
    painter.setPen(ink);
    const Text hours(content.fontFamily, g.hourPixelSize);
    painter.setFont(hours.font);
    for (int i = 0; i < hourTexts().size(); ++i) {
      drawText(painter, g.hourBoxes[i], hours, hourTexts()[i]);
    }
  }

  if (content.marker) {
    // The pin from the minute on the strip up to the body: dark edges round a light core, seen
    // on every band. It ends half way into the body, under the sun's disc or the moon's lit
    // part.
    const QPointF foot(g.markerX, g.strip.bottom());
    const QPointF toFoot = foot - g.bodyCentre;
    const double length = std::hypot(toFoot.x(), toFoot.y());
    const QPointF end = g.bodyCentre + toFoot * (g.bodyRadius * 0.5 / std::max(1e-9, length));
    fillBar(painter, foot, end, line * 3.5, ink);
    fillBar(painter, foot - toFoot * (line / std::max(1e-9, length)), end, line * 1.5, pinCore);

    const double swelling = swellOf(content.pulse);
    const double reach = g.bodyRadius * (1 + swell * swelling);
    if (swelling > 0) {
      // The ring widens with the swell rather than fading in: a translucent ring costs about
      // twice as much to draw.
      const double ringWidth = unit * ringShare;
      painter.setPen(QPen(pulseColour(), ringWidth * swelling));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(g.bodyCentre, reach + ringWidth, reach + ringWidth);
    }
    if (content.marker->body == Body::Sun) {
      drawSun(painter, g.bodyCentre, reach);
    } else {
      drawMoon(painter, g.bodyCentre, reach, g.markerX > g.bodyCentre.x() + 0.5);
    }
  }

  if (content.doing) {
    drawActivity(painter, content.doing->activity, g.pictureBox);
    if (!g.wordBox.isEmpty()) {
      painter.setPen(ink);
      const Text word(content.fontFamily, g.wordPixelSize);
      painter.setFont(word.font);
      drawText(painter, g.wordBox, word, content.doing->word);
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
