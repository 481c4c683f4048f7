#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include "exercise/PracticeControls.h"

// What the practice controller needs of its view: the controls the practices work on, and the
// face the controller draws. The window (TForm71) is one; the controller's tests use plain
// fields.
//
// The controller owns the timers: a view hands requestRedraw() and armNextQuestion() on to
// Controller::requestRedraw() and Controller::armNextQuestion().
class PracticeView : public PracticeControls {
 public:
  // The face: the clean picture (ticks only) and the picture shown, in device pixels.
  virtual const QImage &cleanFace() const = 0;
  virtual QImage &shownFace() = 0;
  // The shown picture was drawn anew: show it.
  virtual void showFace() = 0;
  // The picture pixel under the pointer when it was last seen on face pixel (x, y).
  virtual QPoint devicePixelIn(int x, int y) const = 0;
};
