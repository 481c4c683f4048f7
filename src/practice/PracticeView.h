#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

#include "exercise/PracticeControls.h"
#include "practice/PracticePanel.h"
#include "records/AnswerRecord.h"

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

  // The values a box takes, as its range note reads them ("範圍：1..12"); with `refuseHigher`,
  // higher ones typed are refused as anything else the box does not take (the hour box of the
  // 24-hour clock); without, they are typed and marked wrong, as reading the clock marks "13".
  virtual void setAnswerRange(AnswerBox box, int low, int high, bool refuseHigher) = 0;
  // What the boxes count, beside them: "時" and "分", or "小時" and "分鐘" for a duration.
  virtual void setAnswerUnits(const QString &hour, const QString &minute) = 0;
  // Shows the panel of a practice in place of the palettes, or none (the palettes).
  virtual void showPanel(std::optional<records::Practice> practice) = 0;
  // The panel of a practice; none for a practice that has no panel.
  virtual PracticePanel *panel(records::Practice practice) = 0;
};
