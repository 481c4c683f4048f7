#pragma once
// The storm oracle's judge of reading the clock: the pupil types the time the face shows into
// the boxes; each box is marked against the oracle's own reading of the face.

#include <memory>
#include <tuple>

#include "StormJudge.h"

namespace storm {

class ReadingJudge : public PracticeJudge {
 public:
  QString practiceName() const override { return QStringLiteral("讀鐘"); }
  explicit ReadingJudge(Sight &sight) : sight_(sight) {}

  void attach() override {
    // Installed after the window's own filter, so it runs first: it sees the boxes as they were
    // before the key.
    watcher_ = std::make_unique<EventWatcher>([this](QObject *, QEvent *event) {
      if (event->type() != QEvent::KeyPress) return;
      if (!fixture::ansHour(sight_.form())->isReadOnly()) before_ = beforeKey();
    });
    fixture::ansHour(sight_.form())->installEventFilter(watcher_.get());
    fixture::ansMinute(sight_.form())->installEventFilter(watcher_.get());
  }

  bool answering(const BeforeTick &before) const override {
    return !before.locked && !(before.hour.isEmpty() && before.minute.isEmpty());
  }

  // Open empty boxes and, with automatic questions on, a new time within the level.
  bool judgePosed(const Posed &posed) override {
    const ClockState &s = sight_.state();
    ORACLE_EXPECT(sight_, !fixture::ansHour(sight_.form())->isReadOnly() && !posed.otherShown,
                  QStringLiteral("reading is chosen, but no reading question") + posed.context);
    if (s.RandomMode) {
      ORACLE_EXPECT(
          sight_, s.Hr >= 1 && s.Hr <= 12 && contains(posed.minutes, s.Mn),
          QStringLiteral("new time %1:%2 outside the level").arg(s.Hr).arg(s.Mn) + posed.context);
    }
    return true;
  }

  // The marks, corrected texts, numerals and pause, from the time on the face when the key that
  // checked came.
  bool judgeCheck() override {
    const TForm71 &form = sight_.form();
    const BeforeCheck &b = before_;
    const QString hourText = expectedHour(b.hr), minuteText = QString::number(b.mn);
    const bool hourRight = b.hour == hourText, minuteRight = b.minute == minuteText;
    const QString answer = QStringLiteral(" (time %1:%2, typed \"%3\":\"%4\")")
                               .arg(b.hr)
                               .arg(b.mn)
                               .arg(b.hour, b.minute);
    using fixture::Shown;
    ORACLE_EXPECT(
        sight_,
        fixture::markShown(fixture::txtResult1(form)) == (hourRight ? Shown::Check : Shown::Cross),
        QStringLiteral("hour mark") + answer);
    ORACLE_EXPECT(sight_,
                  fixture::markShown(fixture::txtResult2(form)) ==
                      (minuteRight ? Shown::Check : Shown::Cross),
                  QStringLiteral("minute mark") + answer);
    ORACLE_EXPECT(
        sight_, fixture::ansHour(form)->text() == (hourRight ? b.hour : hourText),
        QStringLiteral("hour box shows \"%1\"").arg(fixture::ansHour(form)->text()) + answer);
    ORACLE_EXPECT(
        sight_, fixture::ansMinute(form)->text() == (minuteRight ? b.minute : minuteText),
        QStringLiteral("minute box shows \"%1\"").arg(fixture::ansMinute(form)->text()) + answer);
    for (const auto &[box, right, hand] :
         {std::tuple{fixture::ansHour(form), hourRight, b.hourBoxText},
          std::tuple{fixture::ansMinute(form), minuteRight, b.minuteBoxText}}) {
      ORACLE_EXPECT(sight_,
                    look::fontColour(box) == (right ? hand : colors::clYellow) &&
                        look::background(box) == (right ? colors::clWhite : colors::clRed),
                    box->objectName() + QStringLiteral(" colours") + answer);
    }
    // A wrong minute shows the minute numerals; a wrong hour shows the hour numerals and hides
    // the minute ones. Numerals shown by a correction take their hand's colour.
    const bool hourShown = hourRight ? b.hourNumerals : true;
    const bool minuteShown = hourRight ? (minuteRight ? b.minuteNumerals : true) : false;
    ORACLE_EXPECT(sight_, sight_.shown(sight_.hourNumerals()) == hourShown,
                  QStringLiteral("hour numerals") + answer);
    ORACLE_EXPECT(sight_, sight_.shown(sight_.minuteNumerals()) == minuteShown,
                  QStringLiteral("minute numerals") + answer);
    if (!hourRight) {
      ORACLE_EXPECT(sight_, sight_.coloured(sight_.hourNumerals(), b.hourHand),
                    QStringLiteral("hour numerals colour") + answer);
    }
    if (!minuteRight) {
      ORACLE_EXPECT(sight_, sight_.coloured(sight_.minuteNumerals(), b.minuteHand),
                    QStringLiteral("minute numerals colour") + answer);
    }
    const int pause = hourRight && minuteRight ? 500 : 2150;
    const Timer *next = sight_.practice().timNext;
    ORACLE_EXPECT(sight_, next->Enabled() && next->Interval() == pause,
                  QStringLiteral("next question after %1 ms").arg(next->Interval()) + answer);
    return hourRight && minuteRight;
  }

  QString lastCheck() const override {
    return QStringLiteral("reading check, typed \"%1\":\"%2\" at %3:%4")
        .arg(before_.hour, before_.minute)
        .arg(before_.hr)
        .arg(before_.mn);
  }

 private:
  // What the window showed just before the key that checked an answer.
  struct BeforeCheck {
    QString hour, minute;  // typed
    int hr = 0, mn = 0;    // the time on the face
    bool hourNumerals = false, minuteNumerals = false;
    TColor hourHand = 0, minuteHand = 0;
    TColor hourBoxText = 0, minuteBoxText = 0;  // a right answer keeps its box's colours
  };

  BeforeCheck beforeKey() const {
    const TForm71 &form = sight_.form();
    const ClockState &s = sight_.state();
    BeforeCheck b;
    b.hour = fixture::ansHour(form)->text();
    b.minute = fixture::ansMinute(form)->text();
    b.hr = s.Hr;
    b.mn = s.Mn;
    b.hourNumerals = sight_.shown(sight_.hourNumerals());
    b.minuteNumerals = sight_.shown(sight_.minuteNumerals());
    b.hourHand = s.HrArmColor;
    b.minuteHand = s.MnArmColor;
    b.hourBoxText = look::fontColour(fixture::ansHour(form));
    b.minuteBoxText = look::fontColour(fixture::ansMinute(form));
    return b;
  }

  Sight &sight_;
  std::unique_ptr<EventWatcher> watcher_;
  BeforeCheck before_;
};

}  // namespace storm
