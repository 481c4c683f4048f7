#include "demo/DemoFace.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "clock/HandGeometry.h"
#include "demo/DemoKeys.h"
#include "demo/SectorShade.h"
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

namespace {
// The demonstration's words scale smoothly with the face: never fitted to the pixel grid.
QFont demoFont(const QStringList &named, double pixelSize) {
  QFont font = look::formFont(named, std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}
}  // namespace

QFont DemoFace::wordFont(double pixelSize) {
  return demoFont({QStringLiteral("標楷體")}, pixelSize);
}

QFont DemoFace::digitFont(double pixelSize) {
  return demoFont({QStringLiteral("Tahoma"), QStringLiteral("標楷體")}, pixelSize);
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
  const QRect whole = sectorRect();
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

QRectF DemoFace::wordLine() const {
  return QRectF(readoutRect_.topLeft(), QSizeF(readoutRect_.width(), wordSize_ * 1.3));
}

QRectF DemoFace::digitLine() const {
  return QRectF(readoutRect_.left(), wordLine().bottom(), readoutRect_.width(),
                readoutRect_.bottom() - wordLine().bottom());
}

QRectF DemoFace::passedLine(int index) const {
  const double line = passedSize_ * 1.4;
  return QRectF(passedRect_.left(), passedRect_.top() + index * line, passedRect_.width(), line);
}

// On two lines where one is too narrow: the hours and minutes in brackets below.
QStringList DemoFace::passedLines(const DemoScene &scene) const {
  const QString label = passedLabel(scene);
  if (label.isEmpty()) return {};
  const int bracket = label.indexOf(QStringLiteral("（"));
  if (bracket > 0 && TextStamps::width(wordFont(passedSize_), label) > passedRect_.width())
    return {label.left(bracket), label.mid(bracket)};
  return {label};
}

// Of a line of text, what differs: the characters that changed where both texts stand alike
// side by side (the digits do, each as wide as any other), else the whole line.
QRegion DemoFace::lineChange(const QRectF &line, const QFont &font, const QString &before,
                             const QString &after) {
  if (before == after) return {};
  if (before.size() != after.size()) return textBox(line);
  const QFontMetricsF metrics(font);
  // A glyph's ink may reach a little past its advance.
  const double overhang = font.pixelSize() * 0.1 + smoothing;
  QRegion region;
  double x = line.left();
  for (qsizetype i = 0; i < before.size(); ++i) {
    const double advance = metrics.horizontalAdvance(before[i]);
    if (advance != metrics.horizontalAdvance(after[i])) return textBox(line);
    if (before[i] != after[i]) {
      region |= QRectF(x - overhang, line.top(), advance + 2 * overhang, line.height())
                    .adjusted(0, -smoothing, 0, smoothing)
                    .toAlignedRect();
    }
    x += advance;
  }
  return region;
}

QRect DemoFace::textBox(const QRectF &box) {
  return box.adjusted(-smoothing, -smoothing, smoothing, smoothing).toAlignedRect();
}

QRegion DemoFace::changed(const DemoScene &before, const DemoScene &after) const {
  if (before.hourNumerals != after.hourNumerals || before.minuteNumbers != after.minuteNumbers ||
      before.hourColour != after.hourColour || before.minuteColour != after.minuteColour)
    return QRegion(QRect(QPoint(0, 0), size_));
  QRegion region;
  if (before.minutes != after.minutes) region |= handsRegion(before) | handsRegion(after);
  region |= sectorChange(before, after);
  region |=
      lineChange(wordLine(), wordFont(wordSize_), readoutDayWord(before), readoutDayWord(after));
  region |=
      lineChange(digitLine(), digitFont(digitSize_), readoutDigits(before), readoutDigits(after));
  const QStringList passedBefore = passedLines(before), passedAfter = passedLines(after);
  for (int i = 0; i < std::max(passedBefore.size(), passedAfter.size()); ++i) {
    region |= lineChange(passedLine(i), wordFont(passedSize_), passedBefore.value(i),
                         passedAfter.value(i));
  }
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
  const QImage &under = scene.mark ? shadedFor(scene) : still_;
  const QRect sectorBounds = sectorRect();
  if (dpr_ == std::floor(dpr_)) {
    // Box by box. Clipped to one box, a copy is a plain copy of rows of pixels; clipped to the
    // whole region, Qt would blend it pixel by pixel.
    const int scale = static_cast<int>(dpr_);
    for (const QRect &box : region) {
      painter.setClipRect(box);
      painter.drawImage(QRectF(box), under,
                        QRectF(QRect(box.topLeft() * scale, box.size() * scale)));
    }
    painter.setClipping(false);
  } else {
    // A box's edge may fall inside a device pixel (at 150 %, say): the picture whole.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size_)), under);
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRect bounds = region.boundingRect();
  if (scene.mark && bounds.intersects(sectorBounds)) paintMark(painter, scene);
  const auto near = [&bounds](const QRectF &box) {
    return bounds.intersects(
        box.adjusted(-smoothing, -smoothing, smoothing, smoothing).toAlignedRect());
  };
  if (scene.readoutShown && near(readoutRect_)) paintReadout(painter, scene);
  if (scene.mark && near(passedRect_)) paintPassed(painter, scene);
  if (scene.helpShown && near(helpRect_)) paintHelp(painter);
  if (bounds.intersects(faceRect().toAlignedRect())) paintHands(painter, scene);
}

// The still picture with the sector shaded over it, kept from one repaint to the next: a drag
// shades again only where the sector changed since (SectorShade.h).
const QImage &DemoFace::shadedFor(const DemoScene &scene) {
  const bool sameStill = shadedStill_ == still_.cacheKey();
  if (!sameStill || !shadedScene_ || shadedScene_->mark != scene.mark) {
    shaded_ = still_.copy();
    shadeSector(shaded_, QPoint(0, 0), sectorShape(scene));
  } else {
    const QRegion change = sectorChange(*shadedScene_, scene);
    const SectorShape shape = sectorShape(scene);
    for (const QRect &box : change) {
      const QRect pixels =
          QRectF(QPointF(box.topLeft()) * dpr_, QSizeF(box.size()) * dpr_).toAlignedRect() &
          shaded_.rect();
      QImage piece = still_.copy(pixels);
      shadeSector(piece, pixels.topLeft(), shape);
      const qsizetype bytes = qsizetype(pixels.width()) * 4;
      for (int y = 0; y < pixels.height(); ++y) {
        std::memcpy(shaded_.scanLine(pixels.top() + y) + pixels.left() * 4, piece.constScanLine(y),
                    static_cast<size_t>(bytes));
      }
    }
  }
  shaded_.setDevicePixelRatio(dpr_);
  shadedStill_ = still_.cacheKey();
  shadedScene_ = scene;
  return shaded_;
}

SectorShape DemoFace::sectorShape(const DemoScene &scene) const {
  const geared::Sector sector = geared::sectorBetween(*scene.mark, scene.minutes);
  QColor shade = qColour(scene.minuteColour);
  shade.setAlpha(sectorAlpha);
  return {centre_ * dpr_,    sectorRadius * unit_ * dpr_,
          sector.startAngle, sector.sweep,
          sector.fullTurns,  shade};
}

QRect DemoFace::sectorRect() const {
  const double radius = sectorRadius * unit_ + smoothing;
  return QRectF(centre_ - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)).toAlignedRect();
}

// The line from the centre to where the time passed began.
void DemoFace::paintMark(QPainter &painter, const DemoScene &scene) const {
  painter.setPen(QPen(markLineColour, markLineWidth * unit_, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(centre_,
                   centre_ + polar(sectorRadius * unit_, geared::minuteAngle(*scene.mark)));
}

namespace {
// The baseline that centres a line of the font in a band from `top`, `height` high.
double baselineIn(const QFont &font, double top, double height) {
  const QFontMetricsF metrics(font);
  return top + (height + metrics.ascent() - metrics.descent()) / 2;
}
}  // namespace

void DemoFace::paintReadout(QPainter &painter, const DemoScene &scene) {
  const QFont words = wordFont(wordSize_), digits = digitFont(digitSize_);
  const QRectF word = wordLine(), digit = digitLine();
  stamps_.draw(painter, QPointF(word.left(), baselineIn(words, word.top(), word.height())), words,
               textColour, readoutDayWord(scene), dpr_);
  stamps_.draw(painter, QPointF(digit.left(), baselineIn(digits, digit.top(), digit.height())),
               digits, textColour, readoutDigits(scene), dpr_);
}

void DemoFace::paintPassed(QPainter &painter, const DemoScene &scene) {
  const QFont font = wordFont(passedSize_);
  const QStringList lines = passedLines(scene);
  for (int i = 0; i < lines.size(); ++i) {
    const QRectF line = passedLine(i);
    stamps_.draw(painter, QPointF(line.left(), baselineIn(font, line.top(), line.height())), font,
                 qColour(scene.minuteColour), lines[i], dpr_);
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
