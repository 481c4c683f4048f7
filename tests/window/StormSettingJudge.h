#pragma once
// The storm oracle's judge of setting the clock: the boxes show a target read-only, the pupil
// turns the hands to it and asks for a check; each hand is marked against the target.

#include <optional>

#include "StormJudge.h"

namespace storm {

const QString settingQuestion = QStringLiteral("請把時鐘撥到");

// A time as the boxes of a set-the-clock question show it.
struct ClockTarget {
  int hour = 0, minute = 0;  // 1..12, 0..59
  bool operator==(const ClockTarget &o) const { return hour == o.hour && minute == o.minute; }
  QString text() const { return QStringLiteral("%1:%2").arg(hour).arg(minute); }
};

class SettingJudge : public PracticeJudge {
 public:
  explicit SettingJudge(Sight &sight) : sight_(sight) {}

  // The target of the question in hand; empty while no set-the-clock question stands.
  const std::optional<ClockTarget> &target() const { return target_; }

  bool chosen() const override { return fixture::practiceChosen(sight_.form()) == practiceName(); }
  QString practiceName() const override { return QStringLiteral("撥鐘"); }
  bool questionShown() const override {
    return fixture::label(sight_.form(), "Label9")->text() == settingQuestion &&
           fixture::btnCheck(sight_.form())->isVisibleTo(&sight_.form());
  }
  // A new window is the program as it starts: reading the clock.
  void attach() override { target_.reset(); }
  // While no answer is marked, the hands and numerals an input event finds are those a check
  // coming from it judges.
  void inputComing() override {
    atInput_ = {sight_.state().Hr, sight_.state().Mn, sight_.shown(sight_.hourNumerals()),
                sight_.shown(sight_.minuteNumerals())};
  }

  // The boxes show the target read-only; the hands start off it; with automatic questions on the
  // target's minute is one of the level's, with them off the target is the clock's time when the
  // practice began, and it stays.
  bool judgePosed(const Posed &posed) override {
    const QLineEdit *hourBox = fixture::ansHour(sight_.form());
    const QLineEdit *minuteBox = fixture::ansMinute(sight_.form());
    const ClockState &s = sight_.state();
    ORACLE_EXPECT(sight_, hourBox->isReadOnly() && questionShown(),
                  QStringLiteral("setting the clock is chosen, but no set-the-clock question") +
                      posed.context);
    bool hourOk = false, minuteOk = false;
    const ClockTarget target{hourBox->text().toInt(&hourOk), minuteBox->text().toInt(&minuteOk)};
    const bool plain = hourOk && minuteOk && QString::number(target.hour) == hourBox->text() &&
                       QString::number(target.minute) == minuteBox->text() && target.hour >= 1 &&
                       target.hour <= 12 && target.minute >= 0 && target.minute <= 59;
    ORACLE_EXPECT(
        sight_, plain,
        QStringLiteral("the target reads \"%1\":\"%2\"").arg(hourBox->text(), minuteBox->text()) +
            posed.context);
    if (!plain) return false;
    if (s.RandomMode) {
      ORACLE_EXPECT(
          sight_, contains(posed.minutes, target.minute),
          QStringLiteral("target %1 outside the level").arg(target.text()) + posed.context);
    } else if (target_) {
      ORACLE_EXPECT(sight_, target == *target_,
                    QStringLiteral("with automatic questions off the target moved from %1 to %2")
                            .arg(target_->text(), target.text()) +
                        posed.context);
    } else {
      const BeforeTick &before = posed.before;
      const ClockTarget shown{before.hr % 12 == 0 ? 12 : before.hr % 12, before.mn % 60};
      ORACLE_EXPECT(sight_, target == shown,
                    QStringLiteral("with automatic questions off the first target %1 is not the "
                                   "clock's time %2")
                            .arg(target.text(), shown.text()) +
                        posed.context);
    }
    ORACLE_EXPECT(
        sight_, !(s.Hr % 12 == target.hour % 12 && s.Mn == target.minute),
        QStringLiteral("the hands start on the target %1").arg(target.text()) + posed.context);
    target_ = target;
    return true;
  }

  // A later return to this practice takes a new target.
  void left() override { target_.reset(); }

  // The target stays in its boxes whatever is typed.
  void judgeStanding() override {
    if (!target_) return;
    const QLineEdit *hourBox = fixture::ansHour(sight_.form());
    const QLineEdit *minuteBox = fixture::ansMinute(sight_.form());
    ORACLE_EXPECT(
        sight_,
        hourBox->isReadOnly() && minuteBox->isReadOnly() &&
            hourBox->text() == QString::number(target_->hour) &&
            minuteBox->text() == QString::number(target_->minute),
        QStringLiteral("the boxes show \"%1\":\"%2\"%3, not the target %4")
            .arg(hourBox->text(), minuteBox->text(),
                 hourBox->isReadOnly() ? QString() : QStringLiteral(" (open)"), target_->text()));
  }

  // The hour hand is right when the clock reads the target's hour, the minute hand when it stands
  // on the target's minute, judged on the hands as they were when the checking event came.
  // Numerals and pause as for a reading answer; after a wrong answer the hands stand on the
  // target, after a right one they stay.
  bool judgeCheck() override {
    const TForm71 &form = sight_.form();
    const ClockTarget &t = *target_;
    const AtInput &a = atInput_;
    const ClockState &s = sight_.state();
    const bool hourRight = a.hr % 12 == t.hour % 12, minuteRight = a.mn % 60 == t.minute;
    const QString answer =
        QStringLiteral(" (target %1, hands at %2:%3)").arg(t.text()).arg(a.hr).arg(a.mn);
    using fixture::Shown;
    ORACLE_EXPECT(
        sight_,
        fixture::markShown(fixture::txtResult1(form)) == (hourRight ? Shown::Check : Shown::Cross),
        QStringLiteral("hour hand's mark") + answer);
    ORACLE_EXPECT(sight_,
                  fixture::markShown(fixture::txtResult2(form)) ==
                      (minuteRight ? Shown::Check : Shown::Cross),
                  QStringLiteral("minute hand's mark") + answer);
    if (hourRight && minuteRight) {
      ORACLE_EXPECT(sight_, s.Hr == a.hr && s.Mn == a.mn,
                    QStringLiteral("a right clock moved to %1:%2").arg(s.Hr).arg(s.Mn) + answer);
    } else {
      // The hands glide from the pupil's clock to the target: the oracle plays the glide out,
      // and then they must stand on the target.
      Timer *glide = sight_.practice().glide().timGlide;
      for (int frame = 0; glide->Enabled() && frame < 100; ++frame) fixture::fire(glide);
      ORACLE_EXPECT(sight_, s.Hr % 12 == t.hour % 12 && s.Mn == t.minute,
                    QStringLiteral("after a wrong answer the hands show %1:%2, not the target")
                            .arg(s.Hr)
                            .arg(s.Mn) +
                        answer);
    }
    const bool hourShown = hourRight ? a.hourNumerals : true;
    const bool minuteShown = hourRight ? (minuteRight ? a.minuteNumerals : true) : false;
    ORACLE_EXPECT(sight_, sight_.shown(sight_.hourNumerals()) == hourShown,
                  QStringLiteral("hour numerals") + answer);
    ORACLE_EXPECT(sight_, sight_.shown(sight_.minuteNumerals()) == minuteShown,
                  QStringLiteral("minute numerals") + answer);
    const int pause = hourRight && minuteRight ? 500 : 2150;
    const Timer *next = sight_.practice().timNext;
    ORACLE_EXPECT(sight_, next->Enabled() && next->Interval() == pause,
                  QStringLiteral("next question after %1 ms").arg(next->Interval()) + answer);
    return hourRight && minuteRight;
  }

  QString lastCheck() const override {
    return QStringLiteral("set-the-clock check, target %1, hands at %2:%3")
        .arg(target_ ? target_->text() : QStringLiteral("none"))
        .arg(atInput_.hr)
        .arg(atInput_.mn);
  }

 private:
  // The hands and numerals as they stood when an input event reached the program: the last such
  // before a check is what the check judges.
  struct AtInput {
    int hr = 0, mn = 0;
    bool hourNumerals = false, minuteNumerals = false;
  };

  Sight &sight_;
  // The target of the question in hand, as its boxes showed it when it was posed. With
  // automatic questions off the next question keeps it.
  std::optional<ClockTarget> target_;
  AtInput atInput_;
};

}  // namespace storm
