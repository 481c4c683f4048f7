#pragma once

#include <QColor>
#include <QWidget>

#include "clock/Colors.h"

// A colour swatch: a square filled with its colour inside a one-pixel black outline. Any mouse
// button pressed on it reports the press, and so do Space and Enter while it has the keyboard
// focus, which it takes from Tab (not from a click). A focused swatch shows a black and white
// ring inside its outline.
class Swatch : public QWidget {
  Q_OBJECT
  // The form file sets the fill as a Qt colour; the program reads it as a TColor (colour()).
  Q_PROPERTY(QColor brushQColor READ brushQColor WRITE setBrushQColor)

 public:
  explicit Swatch(QWidget *parent = nullptr);

  TColor colour() const { return colour_; }
  QColor brushQColor() const { return QColor::fromRgb(colors::toQRgb(colour_)); }
  void setBrushQColor(const QColor &colour);

 signals:
  void pressed(Swatch *sender);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  TColor colour_ = colors::clWhite;
};
