#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QStringList>
#include <optional>

#include "clock/GearedTime.h"
#include "demo/DemoScene.h"
#include "demo/SectorShade.h"
#include "demo/TextStamps.h"

class QPainter;

// The demonstration clock's picture on a whole screen: the face as large as the screen allows,
// in the middle; the readout and the time passed to its right, the keys to its left. Sizes are
// in the widget's units; the picture is drawn for the screen's device pixels.
//
// The face keeps the practice face's proportions (its ticks, its hands' lengths and widths), in
// units of one practice face pixel at this size (unit()). What does not move with the hands (the
// background, the face, the ticks and the numerals) is drawn once into a picture of the screen's
// pixels; a repaint copies that picture within the parts it repaints and draws the sector, the
// texts and the hands over it, smoothed. A change of the scene repaints only what differs.
namespace demo {

class DemoFace {
 public:
  // The screen's size in the widget's units, and device pixels per unit. Changing either lays
  // the picture out anew.
  void setSize(QSize size, qreal devicePixelRatio);
  QSize size() const { return size_; }
  qreal devicePixelRatio() const { return dpr_; }

  QPointF centre() const { return centre_; }
  // The white disc of the face.
  double radius() const { return radius_; }
  // One practice face pixel at this size.
  double unit() const { return unit_; }
  // The hands' reach for picking one with the pointer; `grip` in the widget's units.
  geared::Reach reach(double grip) const;
  // Where a hand's tip and middle are at a time.
  QPointF handPoint(geared::Hand hand, double minutes, double alongFraction = 1.0) const;
  // Where the numerals stand: an hour's numeral, or the minute number of minute 5, 10 … 55.
  QPointF hourNumeralCentre(int hour) const;
  QPointF minuteNumberCentre(int minute) const;
  // The places of the texts beside the face.
  QRectF readoutRect() const { return readoutRect_; }
  QRectF passedRect() const { return passedRect_; }
  QRectF helpRect() const { return helpRect_; }

  // The parts of the screen that look different in `after` than in `before`.
  QRegion changed(const DemoScene &before, const DemoScene &after) const;

  // Paints the scene within `region` (the painter is already clipped to it).
  void paint(QPainter &painter, const QRegion &region, const DemoScene &scene);

  // The texts drawn, as they are for a scene (empty when not shown).
  static QString readoutDayWord(const DemoScene &scene);
  static QString readoutDigits(const DemoScene &scene);
  static QString passedLabel(const DemoScene &scene);

  // The typefaces: the Kai face for words, the sans face for the numerals and the digits.
  static QFont wordFont(double pixelSize);
  static QFont digitFont(double pixelSize);

 private:
  void layOut();
  void makeStill(const DemoScene &scene);
  bool stillMatches(const DemoScene &scene) const;
  QRectF faceRect() const;
  QRegion handsRegion(const DemoScene &scene) const;
  QRectF wordLine() const;
  QRectF digitLine() const;
  QRectF passedLine(int index) const;
  QStringList passedLines(const DemoScene &scene) const;
  static QRegion lineChange(const QRectF &line, const QFont &font, const QString &before,
                            const QString &after);
  static QRect textBox(const QRectF &box);
  QRegion sectorChange(const DemoScene &before, const DemoScene &after) const;
  const QImage &shadedFor(const DemoScene &scene);
  SectorShape sectorShape(const DemoScene &scene) const;
  QRect sectorRect() const;
  void paintMark(QPainter &painter, const DemoScene &scene) const;
  void paintReadout(QPainter &painter, const DemoScene &scene);
  void paintPassed(QPainter &painter, const DemoScene &scene);
  void paintHelp(QPainter &painter) const;
  void paintHands(QPainter &painter, const DemoScene &scene) const;

  QSize size_;
  qreal dpr_ = 1.0;
  QPointF centre_;
  double radius_ = 0, unit_ = 0;
  QRectF readoutRect_, passedRect_, helpRect_;
  double wordSize_ = 0, digitSize_ = 0, passedSize_ = 0, helpSize_ = 0, helpKeyWidth_ = 0;

  // The readout's and the time passed's characters, drawn once.
  TextStamps stamps_;
  // The still picture and what it was drawn for.
  QImage still_;
  struct StillKey {
    bool hourNumerals = false, minuteNumbers = false;
    TColor hourColour = 0, minuteColour = 0;
  } stillKey_;
  // The still picture with the sector shaded: for which still picture and which scene.
  QImage shaded_;
  qint64 shadedStill_ = 0;
  std::optional<DemoScene> shadedScene_;
};

}  // namespace demo
