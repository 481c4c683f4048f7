#pragma once
// Shared helpers for tests that drive the real main window.

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FormLook.h"
#include "clock/FacePicture.h"
#include "exercise/Random.h"
#include "ufVantor.h"

namespace fixture {

// Shows the window the way the program does and waits until it is active, so that the first
// activation has run and the hour box has the focus.
inline bool showActive(TForm71 &form) {
  form.ShowCentred();
  return QTest::qWaitForWindowActive(&form);
}

// Runs a timer's handler now, as its tick would.
inline void fire(Timer *timer) { emit timer->OnTimer(); }

// Poses a question at the given time with automatic mode off, as the pupil would meet it:
// the next-question step runs, then the redraw.
inline void poseQuestion(TForm71 &form, int hr, int mn) {
  form.cbRandomMode->setChecked(false);
  form.timNext->setEnabled(false);
  form.state.Hr = hr;
  form.state.Mn = mn;
  form.timNextTimer();
  form.timDrawTimer();
}

// Types text into a box and presses Enter there, with real key events.
inline void answer(QLineEdit *box, const QString &text) {
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

inline TColor pixel(const TForm71 &form, int x, int y) {
  return face::pixelAt(form.img->picture(), x, y);
}

}  // namespace fixture
