#include "exercise/Mistakes.h"

#include <optional>

namespace exercise {

namespace {

// The clock's hour 1..12 (0 and 12 are one).
int clockHour(int hour) {
  const int h = ((hour % 12) + 12) % 12;
  return h == 0 ? 12 : h;
}

int nextHour(int hour) {
  return clockHour(hour) % 12 + 1;
}
int previousHour(int hour) {
  return clockHour(hour + 11);
}

// The numeral the minute hand points at, 1..12.
int minuteNumeral(int minute) {
  return minute / 5 == 0 ? 12 : minute / 5;
}

// The minutes from a to b the shorter way round the dial.
int minuteDistance(int a, int b) {
  const int d = (((a - b) % 60) + 60) % 60;
  return d < 60 - d ? d : 60 - d;
}

// A typed box as a number: ASCII digits only, at most three of them.
std::optional<int> typedNumber(const QString &text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 3) return std::nullopt;
  for (QChar c : t) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  return t.toInt();
}

// What the hour hand shows when it is read as a minute hand.
bool hourHandAsMinute(const ClockTime &time, int minute) {
  const int hour = clockHour(time.hour);
  const int onNumeral = hour * 5;  // 60 at twelve o'clock, which a pupil may also write as 0
  const int exact = hour % 12 * 5 + time.minute / 12;
  return minute == onNumeral || minute == onNumeral % 60 || minute == exact;
}

// The minutes the target's minute is written with, read as a numeral and turned to where the
// minute hand stands on it.
bool minuteOnItsNumeral(int targetMinute, int setMinute) {
  if (targetMinute >= 1 && targetMinute <= 12 && setMinute == targetMinute * 5 % 60) return true;
  return targetMinute % 10 == 0 && targetMinute > 0 && setMinute == targetMinute / 10 * 5;
}

}  // namespace

QString mistakeName(Mistake mistake) {
  switch (mistake) {
    case Mistake::None:
      return QString();
    case Mistake::NoAnswer:
      return QStringLiteral("沒有作答");
    case Mistake::HandsSwapped:
      return QStringLiteral("長短針弄反");
    case Mistake::NextHour:
      return QStringLiteral("時針看成下一個鐘點");
    case Mistake::PreviousHour:
      return QStringLiteral("時針看成上一個鐘點");
    case Mistake::MinuteAsNumeral:
      return QStringLiteral("分針讀成數字");
    case Mistake::MinutesBackwards:
      return QStringLiteral("分針倒著數");
    case Mistake::MinuteOnNumeral:
      return QStringLiteral("分針撥到數字");
    case Mistake::HourLeftOnHour:
      return QStringLiteral("時針停在整點");
    case Mistake::FiveMinutesOff:
      return QStringLiteral("差五分");
    case Mistake::OneMinuteOff:
      return QStringLiteral("差一分");
    case Mistake::Other:
      break;
  }
  return QStringLiteral("其他");
}

Mistake readingMistake(const ClockTime &shown, const QString &typedHour,
                       const QString &typedMinute) {
  const int hour = clockHour(shown.hour);
  const int minute = shown.minute;
  // The answer check compares the texts exactly: "12" at twelve, no leading zeros.
  if (typedHour == QString::number(hour) && typedMinute == QString::number(minute)) {
    return Mistake::None;
  }
  if (typedHour.trimmed().isEmpty() || typedMinute.trimmed().isEmpty()) return Mistake::NoAnswer;
  const std::optional<int> h = typedNumber(typedHour);
  const std::optional<int> m = typedNumber(typedMinute);
  if (!h || !m) return Mistake::Other;

  const bool rightHour = *h == hour;
  const bool rightMinute = *m == minute;
  if (*h == minuteNumeral(minute) && hourHandAsMinute(shown, *m)) return Mistake::HandsSwapped;
  if (rightMinute && minute >= 30 && *h == nextHour(hour)) return Mistake::NextHour;
  if (rightMinute && *h == previousHour(hour)) return Mistake::PreviousHour;
  if (rightHour && *m == minuteNumeral(minute)) return Mistake::MinuteAsNumeral;
  if (minute != 0 && *m == 60 - minute && (rightHour || *h == nextHour(hour))) {
    return Mistake::MinutesBackwards;
  }
  if (rightHour && *m < 60 && minuteDistance(*m, minute) == 5) return Mistake::FiveMinutesOff;
  if (rightHour && *m < 60 && minuteDistance(*m, minute) == 1) return Mistake::OneMinuteOff;
  return Mistake::Other;
}

Mistake settingMistake(const ClockTime &target, const ClockTime &set) {
  const int hour = clockHour(target.hour);
  const int setHour = clockHour(set.hour);
  const bool rightHour = setHour == hour;
  const bool rightMinute = set.minute == target.minute;
  if (rightHour && rightMinute) return Mistake::None;

  if (setHour == minuteNumeral(target.minute) && set.minute == hour % 12 * 5) {
    return Mistake::HandsSwapped;
  }
  if (rightHour && minuteOnItsNumeral(target.minute, set.minute)) return Mistake::MinuteOnNumeral;
  if (rightMinute && target.minute >= 30 && setHour == previousHour(hour)) {
    return Mistake::HourLeftOnHour;
  }
  if (rightHour && minuteDistance(set.minute, target.minute) == 5) return Mistake::FiveMinutesOff;
  if (rightHour && minuteDistance(set.minute, target.minute) == 1) return Mistake::OneMinuteOff;
  return Mistake::Other;
}

}  // namespace exercise
