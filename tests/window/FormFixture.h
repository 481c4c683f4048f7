#pragma once
// Shared helpers for tests that drive the real main window.

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "clock/FacePicture.h"
#include "exercise/Random.h"
#include "look/FormLook.h"
#include "practice/Controller.h"
#include "practice/HandGlide.h"
#include "practice/PupilRecords.h"
#include "practice/SettingPractice.h"
#include "practice/SpokenWords.h"
#include "practice/Timer.h"
#include "window/FaceView.h"
#include "window/Swatch.h"
#include "window/ufVantor.h"

namespace fixture {

// A control of the window, found by the object name the form gives it. A missing or retyped
// control stops the test with its name rather than with a null pointer somewhere later.
template <class T>
T *control(const TForm71 &form, const QString &name) {
  T *found = form.findChild<T *>(name, Qt::FindDirectChildrenOnly);
  if (!found) {
    qFatal("the window has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
  }
  return found;
}

// The practice the window shows: its clock state, its timers and their handlers, the lesson.
inline practice::Controller &practice(const TForm71 &f) {
  return *control<practice::Controller>(f, QStringLiteral("practice"));
}
// The set-the-clock practice, for its target and its start.
inline const practice::SettingPractice &setting(const TForm71 &f) {
  return static_cast<const practice::SettingPractice &>(
      practice(f).practice(records::Practice::Setting));
}
// The practice of the question in hand is setting the clock, and its question is open.
inline bool settingOpen(const TForm71 &f) {
  return practice(f).lesson().current == records::Practice::Setting && !setting(f).checked();
}

inline FaceView *img(const TForm71 &f) {
  return control<FaceView>(f, QStringLiteral("img"));
}
inline FaceView *imgCopy(const TForm71 &f) {
  return control<FaceView>(f, QStringLiteral("imgCopy"));
}
inline QLineEdit *ansHour(const TForm71 &f) {
  return control<QLineEdit>(f, QStringLiteral("ansHour"));
}
inline QLineEdit *ansMinute(const TForm71 &f) {
  return control<QLineEdit>(f, QStringLiteral("ansMinute"));
}
inline QLabel *txtResult1(const TForm71 &f) {
  return control<QLabel>(f, QStringLiteral("txtResult1"));
}
inline QLabel *txtResult2(const TForm71 &f) {
  return control<QLabel>(f, QStringLiteral("txtResult2"));
}
inline QPushButton *btnHourHint(const TForm71 &f) {
  return control<QPushButton>(f, QStringLiteral("btnHourHint"));
}
inline QPushButton *btnMinuteHint(const TForm71 &f) {
  return control<QPushButton>(f, QStringLiteral("btnMinuteHint"));
}
inline QCheckBox *cbRandomMode(const TForm71 &f) {
  return control<QCheckBox>(f, QStringLiteral("cbRandomMode"));
}
// The set-the-clock practice box, the level choice, the check button and the tally.
inline QComboBox *cbPractice(const TForm71 &f) {
  return control<QComboBox>(f, QStringLiteral("cbPractice"));
}
// Chooses a practice by its name in the practice choice, as a pick from its list does.
inline void choosePractice(const TForm71 &f, const QString &name) {
  QComboBox *choice = cbPractice(f);
  const int index = choice->findText(name);
  if (index < 0) qFatal("the practice choice has no %s", qPrintable(name));
  choice->setCurrentIndex(index);
}
inline QString practiceChosen(const TForm71 &f) {
  return cbPractice(f)->currentText();
}
inline QComboBox *cbLevel(const TForm71 &f) {
  return control<QComboBox>(f, QStringLiteral("cbLevel"));
}
inline QPushButton *btnCheck(const TForm71 &f) {
  return control<QPushButton>(f, QStringLiteral("btnCheck"));
}
inline QLabel *txtTally(const TForm71 &f) {
  return control<QLabel>(f, QStringLiteral("txtTally"));
}
// The static labels and numerals by name (Label9, hr12...).
inline QLabel *label(const TForm71 &f, const char *name) {
  return control<QLabel>(f, QString::fromLatin1(name));
}
// Swatch i (1 to 7) of the hour palette (HrColor1...) and of the minute palette (MnColor1...).
inline Swatch *hourSwatch(const TForm71 &f, int i) {
  return control<Swatch>(f, QStringLiteral("HrColor%1").arg(i));
}
inline Swatch *minuteSwatch(const TForm71 &f, int i) {
  return control<Swatch>(f, QStringLiteral("MnColor%1").arg(i));
}

// Shows the window the way the program does and waits until it is active, so that the first
// activation has run and the hour box has the focus.
inline bool showActive(TForm71 &form) {
  form.ShowCentred();
  return QTest::qWaitForWindowActive(&form);
}

// Runs a timer's handler now, as its tick would.
inline void fire(Timer *timer) {
  emit timer->OnTimer();
}

// Counts the redraws from its making on. "A redraw was asked for" then holds whether the 10 ms
// redraw timer is still pending or, on a busy machine, ran while real events were delivered.
class RedrawWatch {
 public:
  explicit RedrawWatch(TForm71 &form) : form_(form) {
    QObject::connect(fixture::practice(form).timDraw, &Timer::OnTimer, &context_,
                     [this] { ++count_; });
  }
  bool requested() const { return fixture::practice(form_).timDraw->Enabled() || count_ > 0; }
  // Runs a pending redraw now.
  void settle() {
    if (fixture::practice(form_).timDraw->Enabled()) fire(fixture::practice(form_).timDraw);
  }

 private:
  TForm71 &form_;
  QObject context_;
  int count_ = 0;
};

// Poses a question at the given time with automatic mode off, as the pupil would meet it:
// the next-question step runs, then the redraw.
inline void poseQuestion(TForm71 &form, int hr, int mn) {
  fixture::cbRandomMode(form)->setChecked(false);
  fixture::practice(form).timNext->setEnabled(false);
  fixture::practice(form).state().Hr = hr;
  fixture::practice(form).state().Mn = mn;
  fixture::practice(form).timNextTimer();
  fixture::practice(form).timDrawTimer();
}

// Types text into a box and presses Enter there, with real key events.
inline void answer(QLineEdit *box, const QString &text) {
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

// The face as the redraw draws it for a time in the window's colours.
inline QImage redrawnAt(const TForm71 &form, int hr, int mn) {
  ClockState s = fixture::practice(form).state();
  s.Hr = hr;
  s.Mn = mn;
  QImage picture;
  face::drawClock(s, fixture::imgCopy(form)->picture(), picture);
  return picture;
}

inline TColor pixel(const TForm71 &form, int x, int y) {
  return face::pixelAt(fixture::img(form)->picture(), x, y);
}

// Shows the window and waits for the first question.
inline bool openWindow(TForm71 &form) {
  if (!showActive(form)) return false;
  return QTest::qWaitFor([&] {
    return !fixture::practice(form).timNext->Enabled() &&
           fixture::txtResult1(form)->text().isEmpty();
  });
}

// The window after its first question, showing a question at hr:mn with automatic mode off.
inline bool openAt(TForm71 &form, int hr, int mn) {
  if (!showActive(form)) return false;
  if (!QTest::qWaitFor([&] {
        return !fixture::practice(form).timNext->Enabled() &&
               !fixture::practice(form).timDraw->Enabled();
      })) {
    return false;
  }
  poseQuestion(form, hr, mn);
  return true;
}

// True while any of the window's four timers is on.
inline bool anyTimerOn(const TForm71 &form) {
  return fixture::practice(form).timDraw->Enabled() || fixture::practice(form).timNext->Enabled() ||
         fixture::practice(form).timOnOrderHour->Enabled() ||
         fixture::practice(form).timOnOrderMinute->Enabled();
}

// Re-activates the window the way switching to another program and back does.
inline bool switchAwayAndBack(TForm71 &form) {
  QWidget other;
  other.resize(100, 100);
  other.show();
  other.activateWindow();
  if (!QTest::qWaitForWindowActive(&other) || form.isActiveWindow()) return false;
  form.activateWindow();
  return QTest::qWaitForWindowActive(&form);
}

// The clock state in one line, for comparing two states and for failure messages.
inline QString describe(const ClockState &s) {
  return QStringLiteral(
             "Hr %1 Mn %2 hour %3 minute %4 held %5/%6 pointer %7,%8 angles %9/%10 "
             "oldMn %11 random %12 direction %13")
      .arg(s.Hr)
      .arg(s.Mn)
      .arg(s.HrArmColor, 6, 16, QChar('0'))
      .arg(s.MnArmColor, 6, 16, QChar('0'))
      .arg(s.HourArm)
      .arg(s.MinuteArm)
      .arg(s.newX)
      .arg(s.newY)
      .arg(s.HrAngle)
      .arg(s.MnAngle)
      .arg(s.oldMn)
      .arg(s.RandomMode)
      .arg(s.RunningDirection);
}

// The palettes, swatch 1 to 7.
inline QList<Swatch *> hourSwatches(const TForm71 &form) {
  QList<Swatch *> swatches;
  for (int i = 1; i <= 7; ++i) swatches << hourSwatch(form, i);
  return swatches;
}
inline QList<Swatch *> minuteSwatches(const TForm71 &form) {
  QList<Swatch *> swatches;
  for (int i = 1; i <= 7; ++i) swatches << minuteSwatch(form, i);
  return swatches;
}

// The numeral labels of a group, in component order.
inline QList<QLabel *> numerals(const TForm71 &form, NumeralGroup group) {
  QList<QLabel *> labels;
  for (QObject *c : form.Components()) {
    auto *label = qobject_cast<QLabel *>(c);
    if (label && look::tagOf(label) == static_cast<int>(group)) labels << label;
  }
  return labels;
}

// Shows or hides a numeral group the way the window's handlers do.
inline void showNumerals(TForm71 &form, NumeralGroup group, bool visible) {
  form.SetComponentVisible(static_cast<int>(group), visible);
}

// True when all twelve numerals of the group are shown (or all hidden, for shown == false).
inline bool groupShown(const TForm71 &form, NumeralGroup group, bool shown) {
  const QList<QLabel *> labels = numerals(form, group);
  if (labels.size() != 12) return false;
  for (const QLabel *label : labels) {
    if (label->isVisible() != shown) return false;
  }
  return true;
}

// True when all twelve numerals of the group are in the colour.
inline bool groupColoured(const TForm71 &form, NumeralGroup group, TColor colour) {
  const QList<QLabel *> labels = numerals(form, group);
  if (labels.size() != 12) return false;
  for (const QLabel *label : labels) {
    if (look::fontColour(label) != colour) return false;
  }
  return true;
}

// What a result label shows, read off its text and colour: a blue check, a red cross, nothing,
// or something else. A check or cross is the symbol font's letter (U+00FC, U+00FB) when the
// label's text is drawn in that font, else the Unicode mark (U+2714, U+2718).
enum class Shown { Nothing, Check, Cross, Other };
inline Shown markShown(const QLabel *label) {
  const QString text = label->text();
  if (text.isEmpty()) return Shown::Nothing;
  const bool symbolFont =
      QFontInfo(label->font()).family().compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) ==
      0;
  const TColor colour = look::fontColour(label);
  if (text == QChar(symbolFont ? 0xFC : 0x2714) && colour == colors::clBlue) return Shown::Check;
  if (text == QChar(symbolFont ? 0xFB : 0x2718) && colour == colors::clRed) return Shown::Cross;
  return Shown::Other;
}

// A pointer position that the minute drag reads as the given minute: 200 pixels out from the
// middle of the face at the minute's angle.
inline QPoint pointerAtMinute(int minute) {
  const double a = minute * 6 * 3.14159265358979323846 / 180;
  return {300 + qRound(200 * std::sin(a)), 300 - qRound(200 * std::cos(a))};
}

// Tells which of timNext and a reference one-shot started now fires first. Arm timNext before
// making the race; what is done after it decides whether timNext keeps its schedule.
class TimerRace {
 public:
  TimerRace(TForm71 &form, int ms) {
    reference_.setSingleShot(true);
    reference_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&reference_, &QTimer::timeout, [this] { order_ << QStringLiteral("ref"); });
    QObject::connect(fixture::practice(form).timNext, &Timer::OnTimer, &reference_,
                     [this] { order_ << QStringLiteral("timNext"); });
    reference_.start(ms);
  }
  // The two in the order they fired, "timNext,ref" or "ref,timNext"; with "timeout" added when
  // they have not both fired within 20 s.
  QString result() {
    if (!QTest::qWaitFor([this] { return order_.size() >= 2; }, 20000)) {
      order_ << QStringLiteral("timeout");
    }
    return order_.join(QLatin1Char(','));
  }

 private:
  QTimer reference_;
  QStringList order_;
};

}  // namespace fixture
