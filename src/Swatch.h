#pragma once

#include <QColor>
#include <QWidget>

#include "clock/Colors.h"

// A colour swatch: a square filled with its colour inside a one-pixel black outline. Any mouse
// button pressed on it reports the press.
class Swatch : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)

 public:
  explicit Swatch(QWidget *parent = nullptr) : QWidget(parent) {}

  QColor brushColor() const { return QColor::fromRgb(colors::toQRgb(colour_)); }
  void setBrushColor(const QColor &colour);
  TColor brushColour() const { return colour_; }

 signals:
  void pressed(Swatch *sender);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

 private:
  TColor colour_ = colors::clWhite;
};
