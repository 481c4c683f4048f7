/*
 * Formats the demonstration clock's digital readout from a minute of the day, and the label for a
 * signed count of minutes passed.
 */
#include "exercise/TimeReadout.h"

#include <cstdlib>

#include "exercise/DayParts.h"

namespace exercise {

Readout readoutAt(int minuteOfDay, HourClock clock) {
  const DayTime time = dayTimeAt(minuteOfDay);
  const QString minute = QStringLiteral("%1").arg(time.minute, 2, 10, QLatin1Char('0'));
  // On 24 hours the day word stays empty, so Readout::text returns the padded digits alone.
  if (clock == HourClock::TwentyFour) {
    return {QString(),
            QStringLiteral("%1:%2").arg(time.hour24, 2, 10, QLatin1Char('0')).arg(minute)};
  }
  return {dayWord(time), QStringLiteral("%1:%2").arg(faceTime(time).hour).arg(minute)};
}

QString passedText(int minutes) {
  const int length = std::abs(minutes);
  QString text =
      (minutes < 0 ? QStringLiteral("倒回 %1 分鐘") : QStringLiteral("經過 %1 分鐘")).arg(length);
  // A backward count of 120 gives "倒回 120 分鐘（2 小時）", because a zero remainder drops the minutes
  // part.
  if (length >= 60) {
    const int hours = length / 60, rest = length % 60;
    text += rest == 0 ? QStringLiteral("（%1 小時）").arg(hours)
                      : QStringLiteral("（%1 小時 %2 分鐘）").arg(hours).arg(rest);
  }
  return text;
}

}  // namespace exercise
