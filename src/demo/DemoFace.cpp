#include "demo/DemoFace.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "clock/HandGeometry.h"
#include "demo/DemoKeys.h"
#include "exercise/TimeReadout.h"
#include "look/FormLook.h"

namespace demo {

namespace {

constexpr double pi = 3.14159265358979323846;

// The face in practice face pixels: its ticks and hands are the practice face's (FacePicture,
// HandGeometry); round them the white disc, with room for the minute numbers outside the ticks.
constexpr double faceRadius = 345;
constexpr double minuteNumberRadius = 312, minuteNumberSize = 34;
constexpr double hourNumeralRadius = 190, hourNumeralSize = 56;
struct TickShape {
  double inner, outer, halfWidth;
};
constexpr TickShape hourTick{234.5, 276.5, 6.5};
constexpr TickShape minuteTick{253.0, 275.0, 3.0};
constexpr double sectorRadius = 276.5;
constexpr double capRadius = 10;
constexpr double rimWidth = 2;
constexpr double markLineWidth = 2;

// What lies between the face, the texts and the screen's edge, as a share of the screen's
// shorter side.
constexpr double faceShare = 0.485;
constexpr double marginShare = 0.025;

// A repaint reaches this far beyond a smoothed edge.
constexpr double smoothing = 2;
// A moving hand or sector edge is covered by this many boxes along its length.
constexpr int boxesAlong = 8;
// A sector that changes by more than this is repainted whole.
constexpr double wedgeRepaintedInBoxes = 30;

const QColor background = QColor(0x80, 0xFF, 0x80);  // the practice window's green
const QColor tickColour = Qt::black;
const QColor rimColour = QColor(0x80, 0x80, 0x80);
const QColor capColour = QColor(0x40, 0x40, 0x40);
const QColor textColour = QColor(0x00, 0x00, 0x80);  // the window's navy
const QColor helpColour = QColor(0x30, 0x30, 0x30);
const QColor markLineColour = QColor(0x50, 0x50, 0x50);
constexpr int sectorAlpha = 64;

QColor qColour(TColor c) {
  return QColor(colors::red(c), colors::green(c), colors::blue(c));
}

QPointF polar(double radius, double clockAngle) {
  const double radians = clockAngle * pi / 180.0;
  return {radius * std::sin(radians), -radius * std::cos(radians)};
}

double widthAtOnePixel(const QFont &font, const QString &text) {
  QFont big = font;
  big.setPixelSize(100);
  return QFontMetricsF(big).horizontalAdvance(text) / 100.0;
}

// A box round the points (offsets from `origin`), `margin` wider on every side.
QRect boxRound(std::initializer_list<QPointF> points, QPointF origin, double margin) {
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  for (const QPointF &p : points) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  return QRectF(QPointF(left, top) + origin, QPointF(right, bottom) + origin)
      .adjusted(-margin, -margin, margin, margin)
      .toAlignedRect();
}

}  // namespace

QFont DemoFace::wordFont(double pixelSize) {
  QFont font;
  font.setFamilies(look::familyFallbacks(QStringLiteral("標楷體")));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  return font;
}

QFont DemoFace::digitFont(double pixelSize) {
  QFont font;
  font.setFamilies(look::familyFallbacks(QStringLiteral("Tahoma")) +
                   look::familyFallbacks(QStringLiteral("標楷體")));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  return font;
}

QString DemoFace::readoutDayWord(const DemoScene &scene) {
  if (!scene.readoutShown) return QString();
  return exercise::readoutAt(geared::minuteOfDay(scene.minutes), scene.hourClock).dayWord;
}

QString DemoFace::readoutDigits(const DemoScene &scene) {
  if (!scene.readoutShown) return QString();
  return exercise::readoutAt(geared::minuteOfDay(scene.minutes), scene.hourClock).digits;
}

QString DemoFace::passedLabel(const DemoScene &scene) {
  if (!scene.mark) return QString();
  return exercise::passedText(geared::minutesPassed(*scene.mark, scene.minutes));
}

void DemoFace::setSize(QSize size, qreal devicePixelRatio) {
  if (size == size_ && devicePixelRatio == dpr_) return;
  size_ = size;
  dpr_ = devicePixelRatio;
  still_ = QImage();
  stamps_.clear();
  layOut();
}

void DemoFace::layOut() {
  const double width = size_.width(), height = size_.height();
  const double side = std::min(width, height);
  const double margin = side * marginShare;
  radius_ = side * faceShare;
  unit_ = radius_ / faceRadius;
  centre_ = QPointF(width / 2.0, height / 2.0);

  // The right of the face: the readout at the top, the time passed below it. On a screen with
  // little room beside the face they reach over its corner.
  const double bandRight = width - margin;
  const double band = std::max(bandRight - (centre_.x() + radius_ + margin), width * 0.22);
  const double right = bandRight - band;
  digitSize_ = std::min(side * 0.12, band / widthAtOnePixel(digitFont(1), QStringLiteral("00:00")));
  wordSize_ = digitSize_ * 0.55;
  readoutRect_ = QRectF(right, margin, band, wordSize_ * 1.3 + digitSize_ * 1.25);
  // The widest lines of the time passed, on two lines, up to a day (more reaches past the band).
  const double passedWidth =
      std::max(widthAtOnePixel(wordFont(1), QStringLiteral("經過 1440 分鐘")),
               widthAtOnePixel(wordFont(1), QStringLiteral("（24 小時 59 分鐘）")));
  passedSize_ = std::min(side * 0.05, band / passedWidth);
  passedRect_ = QRectF(right, readoutRect_.bottom() + margin, band, passedSize_ * 1.4 * 2);

  // The left of the face, at the bottom: the keys, one a line.
  const double leftBand = std::max(centre_.x() - radius_ - 2 * margin, width * 0.22);
  double keys = 0, does = 0;
  for (const KeyHelp &key : keyHelp()) {
    keys = std::max(keys, widthAtOnePixel(wordFont(1), key.keys));
    does = std::max(does, widthAtOnePixel(wordFont(1), key.does));
  }
  const double gap = 0.8;
  helpSize_ = std::clamp(leftBand / (keys + gap + does), side * 0.014, side * 0.024);
  helpKeyWidth_ = (keys + gap) * helpSize_;
  const double helpHeight = keyHelp().size() * helpSize_ * 1.45;
  helpRect_ =
      QRectF(margin, height - margin - helpHeight, (keys + gap + does) * helpSize_ + 1, helpHeight);
}

geared::Reach DemoFace::reach(double grip) const {
  return {hands::hourLength * unit_, hands::hourWidth * unit_ / 2, hands::minuteLength * unit_,
          hands::minuteWidth * unit_ / 2, grip};
}

QPointF DemoFace::handPoint(geared::Hand hand, double minutes, double alongFraction) const {
  const bool hour = hand == geared::Hand::Hour;
  const double length = (hour ? hands::hourLength : hands::minuteLength) * unit_ * alongFraction;
  return centre_ + polar(length, hour ? geared::hourAngle(minutes) : geared::minuteAngle(minutes));
}

QPointF DemoFace::hourNumeralCentre(int hour) const {
  return centre_ + polar(hourNumeralRadius * unit_, hour * 30.0);
}

QPointF DemoFace::minuteNumberCentre(int minute) const {
  return centre_ + polar(minuteNumberRadius * unit_, minute * 6.0);
}

QRectF DemoFace::faceRect() const {
  return QRectF(centre_ - QPointF(radius_, radius_), QSizeF(2 * radius_, 2 * radius_));
}

// ---- what a change repaints --------------------------------------------------------------------

QRegion DemoFace::handsRegion(const DemoScene &scene) const {
  QRegion region;
  for (const geared::Hand hand : {geared::Hand::Hour, geared::Hand::Minute}) {
    const double width = hand == geared::Hand::Hour ? hands::hourWidth : hands::minuteWidth;
    const double margin = width * unit_ / 2 + smoothing;
    for (int i = 0; i < boxesAlong; ++i) {
      region |= boxRound({handPoint(hand, scene.minutes, double(i) / boxesAlong),
                          handPoint(hand, scene.minutes, double(i + 1) / boxesAlong)},
                         QPointF(), margin);
    }
  }
  return region;
}

QRegion DemoFace::sectorChange(const DemoScene &before, const DemoScene &after) const {
  if (!before.mark && !after.mark) return {};
  const double radius = sectorRadius * unit_;
  const QRect whole = QRectF(centre_ - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius))
                          .adjusted(-smoothing, -smoothing, smoothing, smoothing)
                          .toAlignedRect();
  if (before.mark != after.mark) return whole;
  if (before.minutes == after.minutes) return {};
  const geared::Sector from = geared::sectorBetween(*before.mark, before.minutes);
  const geared::Sector to = geared::sectorBetween(*after.mark, after.minutes);
  if (from.fullTurns != to.fullTurns || std::abs(to.sweep - from.sweep) > wedgeRepaintedInBoxes)
    return whole;
  // Only the wedge between the sector's two ends changed.
  const double a = from.startAngle + from.sweep, b = to.startAngle + to.sweep;
  QRegion region;
  for (int i = 0; i < boxesAlong; ++i) {
    const double r0 = radius * i / boxesAlong, r1 = radius * (i + 1) / boxesAlong;
    region |=
        boxRound({polar(r0, a), polar(r1, a), polar(r0, b), polar(r1, b), polar(r1, (a + b) / 2)},
                 centre_, smoothing);
  }
  return region;
}

QRegion DemoFace::changed(const DemoScene &before, const DemoScene &after) const {
  if (before.hourNumerals != after.hourNumerals || before.minuteNumbers != after.minuteNumbers ||
      before.hourColour != after.hourColour || before.minuteColour != after.minuteColour)
    return QRegion(QRect(QPoint(0, 0), size_));
  QRegion region;
  if (before.minutes != after.minutes) region |= handsRegion(before) | handsRegion(after);
  region |= sectorChange(before, after);
  // A glyph's ink may reach a little past its text's box.
  const auto textBox = [](const QRectF &box) {
    return box.adjusted(-smoothing, -smoothing, smoothing, smoothing).toAlignedRect();
  };
  if (passedLabel(before) != passedLabel(after)) region |= textBox(passedRect_);
  if (readoutDayWord(before) != readoutDayWord(after) ||
      readoutDigits(before) != readoutDigits(after))
    region |= textBox(readoutRect_);
  if (before.helpShown != after.helpShown) region |= textBox(helpRect_);
  return region;
}

// ---- painting ----------------------------------------------------------------------------------

bool DemoFace::stillMatches(const DemoScene &scene) const {
  return !still_.isNull() && stillKey_.hourNumerals == scene.hourNumerals &&
         stillKey_.minuteNumbers == scene.minuteNumbers &&
         stillKey_.hourColour == scene.hourColour && stillKey_.minuteColour == scene.minuteColour;
}

void DemoFace::makeStill(const DemoScene &scene) {
  stillKey_ = {scene.hourNumerals, scene.minuteNumbers, scene.hourColour, scene.minuteColour};
  const QSize pixels(static_cast<int>(std::ceil(size_.width() * dpr_)),
                     static_cast<int>(std::ceil(size_.height() * dpr_)));
  still_ = QImage(pixels, QImage::Format_RGB32);
  still_.setDevicePixelRatio(dpr_);
  still_.fill(background);
  QPainter painter(&still_);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(QPen(rimColour, rimWidth * unit_));
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre_, radius_, radius_);

  painter.translate(centre_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tickColour);
  for (int i = 0; i < 60; ++i) {
    const TickShape &tick = i % 5 == 0 ? hourTick : minuteTick;
    painter.save();
    painter.rotate(i * 6.0);
    painter.drawRect(QRectF(-tick.halfWidth * unit_, -tick.outer * unit_,
                            2 * tick.halfWidth * unit_, (tick.outer - tick.inner) * unit_));
    painter.restore();
  }
  painter.resetTransform();

  const auto numeral = [&painter](QPointF at, double size, const QString &text) {
    painter.drawText(QRectF(at - QPointF(size * 1.5, size), QSizeF(size * 3, size * 2)),
                     Qt::AlignCenter, text);
  };
  if (scene.hourNumerals) {
    painter.setFont(digitFont(hourNumeralSize * unit_));
    painter.setPen(qColour(scene.hourColour));
    for (int hour = 1; hour <= 12; ++hour)
      numeral(hourNumeralCentre(hour), hourNumeralSize * unit_, QString::number(hour));
  }
  if (scene.minuteNumbers) {
    painter.setFont(digitFont(minuteNumberSize * unit_));
    painter.setPen(qColour(scene.minuteColour));
    for (int minute = 5; minute < 60; minute += 5)
      numeral(minuteNumberCentre(minute), minuteNumberSize * unit_, QString::number(minute));
  }
}

void DemoFace::paint(QPainter &painter, const QRegion &region, const DemoScene &scene) {
  if (!stillMatches(scene)) makeStill(scene);
  if (dpr_ == std::floor(dpr_)) {
    // The still picture, box by box. Clipped to one box, the copy is a plain copy of rows of
    // pixels; clipped to the whole region, Qt would blend it pixel by pixel.
    for (const QRect &box : region) {
      painter.setClipRect(box);
      painter.drawImage(
          QRectF(box), still_,
          QRectF(box.x() * dpr_, box.y() * dpr_, box.width() * dpr_, box.height() * dpr_));
    }
    painter.setClipping(false);
  } else {
    // A box's edge may fall inside a device pixel (at 150 %, say): the picture whole.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size_)), still_);
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRect bounds = region.boundingRect();
  if (scene.mark && bounds.intersects(faceRect().toAlignedRect())) {
    painter.save();
    paintSector(painter, scene);
    painter.restore();
  }
  const auto near = [&bounds](const QRectF &box) {
    return bounds.intersects(
        box.adjusted(-smoothing, -smoothing, smoothing, smoothing).toAlignedRect());
  };
  if (scene.readoutShown && near(readoutRect_)) paintReadout(painter, scene);
  if (scene.mark && near(passedRect_)) paintPassed(painter, scene);
  if (scene.helpShown && near(helpRect_)) paintHelp(painter);
  if (bounds.intersects(faceRect().toAlignedRect())) paintHands(painter, scene);
}

void DemoFace::paintSector(QPainter &painter, const DemoScene &scene) const {
  const geared::Sector sector = geared::sectorBetween(*scene.mark, scene.minutes);
  const double radius = sectorRadius * unit_;
  const QRectF round(centre_ - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
  QColor shade = qColour(scene.minuteColour);
  shade.setAlpha(sectorAlpha);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shade);
  if (sector.fullTurns > 0) painter.drawEllipse(round);
  if (sector.sweep != 0) {
    // Qt's angles turn anticlockwise from 3 o'clock.
    QPainterPath wedge(centre_);
    wedge.arcTo(round, 90.0 - sector.startAngle, -sector.sweep);
    wedge.closeSubpath();
    painter.drawPath(wedge);
  }
  painter.setPen(QPen(markLineColour, markLineWidth * unit_, Qt::DashLine, Qt::FlatCap));
  painter.drawLine(centre_, centre_ + polar(radius, sector.startAngle));
}

namespace {
// The baseline that centres a line of the font in a band from `top`, `height` high.
double baselineIn(const QFont &font, double top, double height) {
  const QFontMetricsF metrics(font);
  return top + (height + metrics.ascent() - metrics.descent()) / 2;
}
}  // namespace

void DemoFace::paintReadout(QPainter &painter, const DemoScene &scene) {
  const double wordLine = wordSize_ * 1.3;
  const QFont words = wordFont(wordSize_), digits = digitFont(digitSize_);
  stamps_.draw(painter,
               QPointF(readoutRect_.left(), baselineIn(words, readoutRect_.top(), wordLine)), words,
               textColour, readoutDayWord(scene), dpr_);
  stamps_.draw(painter,
               QPointF(readoutRect_.left(), baselineIn(digits, readoutRect_.top() + wordLine,
                                                       readoutRect_.height() - wordLine)),
               digits, textColour, readoutDigits(scene), dpr_);
}

// On two lines where one is too narrow: the hours and minutes in brackets below.
void DemoFace::paintPassed(QPainter &painter, const DemoScene &scene) {
  const QFont font = wordFont(passedSize_);
  const QString label = passedLabel(scene);
  QStringList lines{label};
  const int bracket = label.indexOf(QStringLiteral("（"));
  if (bracket > 0 && TextStamps::width(font, label) > passedRect_.width())
    lines = QStringList{label.left(bracket), label.mid(bracket)};
  const double line = passedSize_ * 1.4;
  double top = passedRect_.top();
  for (const QString &text : lines) {
    stamps_.draw(painter, QPointF(passedRect_.left(), baselineIn(font, top, line)), font,
                 qColour(scene.minuteColour), text, dpr_);
    top += line;
  }
}

void DemoFace::paintHelp(QPainter &painter) const {
  painter.setPen(helpColour);
  painter.setFont(wordFont(helpSize_));
  const double line = helpSize_ * 1.45;
  double top = helpRect_.top();
  for (const KeyHelp &key : keyHelp()) {
    painter.drawText(QRectF(helpRect_.left(), top, helpKeyWidth_, line),
                     Qt::AlignLeft | Qt::AlignVCenter, key.keys);
    painter.drawText(
        QRectF(helpRect_.left() + helpKeyWidth_, top, helpRect_.width() - helpKeyWidth_, line),
        Qt::AlignLeft | Qt::AlignVCenter, key.does);
    top += line;
  }
}

// A hand is a stroke with a round tip. Qt draws a smoothed line with flat ends several times
// faster than one with round ends, so the tip is a disc of its own; the end at the centre lies
// under the cap.
void DemoFace::paintHands(QPainter &painter, const DemoScene &scene) const {
  for (const geared::Hand hand : {geared::Hand::Minute, geared::Hand::Hour}) {
    const bool hour = hand == geared::Hand::Hour;
    const QColor colour = qColour(hour ? scene.hourColour : scene.minuteColour);
    const double width = (hour ? hands::hourWidth : hands::minuteWidth) * unit_;
    const QPointF tip = handPoint(hand, scene.minutes);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre_, tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(tip, width / 2, width / 2);
  }
  painter.setBrush(capColour);
  painter.drawEllipse(centre_, capRadius * unit_, capRadius * unit_);
}

}  // namespace demo
