/*
 * Splits an elapsed time into the jumps of a classroom time line and turns them into the labels,
 * sum, spoken text and tick texts the painter and screen reader need. timeLineJumps makes the
 * vector; every other function reads it, and timeAlong and handsAlong map an animation fraction
 * onto it. Whole-hour jumps are treated as a group wherever the line is summed or spoken.
 */
#include "exercise/TimeLine.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace exercise {

std::vector<Jump> timeLineJumps(Moment start, Moment end) {
  std::vector<Jump> jumps;
  // Adding 59 before the integer division rounds up: a start of 170 (2:50) gives 180, while 180
  // stays 180.
  const int firstHour = (start.minutes + 59) / 60 * 60;  // the next whole hour, or the start
  // Integer division rounds down: an end of 250 (4:10) gives 240.
  const int lastHour = end.minutes / 60 * 60;            // the end's whole hour
  // Start 190 (3:10) and end 225 (3:45) give 240 > 180, so the whole span is one jump.
  if (firstHour > lastHour) {                            // inside one hour
    jumps.push_back({start, end});
    return jumps;
  }
  if (start.minutes < firstHour) jumps.push_back({start, {firstHour}});
  // For 170→250 this makes 170→180, then 180→240, then 240→250 on the next line.
  for (int hour = firstHour; hour < lastHour; hour += 60) jumps.push_back({{hour}, {hour + 60}});
  if (lastHour < end.minutes) jumps.push_back({{lastHour}, end});
  return jumps;
}

QString jumpLabel(int minutes) {
  return durationWords(minutes);
}

QString durationWords(int minutes) {
  QStringList parts;
  if (minutes >= 60) parts << QStringLiteral("%1 小時").arg(minutes / 60);
  // Zero minutes still gives "0 分", so the text is never empty; 120 gives "2 小時" and 110 gives "1
  // 小時 50 分".
  if (minutes % 60 != 0 || minutes == 0) parts << QStringLiteral("%1 分").arg(minutes % 60);
  return parts.join(QLatin1Char(' '));
}

namespace {
bool isWholeHour(const Jump &jump) {
  // Only an hour that begins on the hour counts, so a 60-minute jump from 2:30 is kept as its own
  // term.
  return jump.minutes() == 60 && jump.from.minute() == 0;
}
}  // namespace

// Runs of whole hours are counted and written as one term when a shorter jump or the end of the
// list breaks the run. Jumps of 40, 60, 60, 60 and 10 minutes give "40 分 + 3 小時 + 10 分 = 3 小時 50
// 分".
QString timeLineSum(const std::vector<Jump> &jumps) {
  QStringList terms;
  int total = 0, wholeHours = 0;
  for (const Jump &jump : jumps) {
    total += jump.minutes();
    if (isWholeHour(jump)) {
      ++wholeHours;
      continue;
    }
    if (wholeHours > 0) terms << durationWords(wholeHours * 60);
    wholeHours = 0;
    terms << durationWords(jump.minutes());
  }
  if (wholeHours > 0) terms << durationWords(wholeHours * 60);
  // An empty list has no terms and gives "0 分".
  if (terms.size() <= 1) return durationWords(total);
  return terms.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + durationWords(total);
}

namespace {

// A time as a screen reader reads it well: 下午 2 點 15 分, 3 點; midnight where the part of
// day is said is 半夜 12 點, the turn of the day itself.
QString spokenTime(Moment moment, ElapsedLevel level, bool nextDay) {
  // Any exact multiple of a day is read as midnight, with no 隔天 even when it falls on a later day.
  if (showsPartOfDay(level) && moment.minutes % minutesPerDay == 0)
    return QStringLiteral("半夜 12 點");
  QString text;
  if (nextDay) text += QStringLiteral("隔天");
  if (showsPartOfDay(level)) text += partOfDayWord(partOfDayAt(moment.hour24())) + QLatin1Char(' ');
  text += QStringLiteral("%1 點").arg(moment.clock().hour);
  if (moment.minute() != 0) text += QStringLiteral(" %1 分").arg(moment.minute());
  return text;
}

bool laterDay(Moment moment, const std::vector<Jump> &jumps, ElapsedLevel level) {
  // Compares the moment's day with the day of the first jump's start, so the caller must pass a
  // non-empty list.
  return showsPartOfDay(level) && moment.day() > jumps.front().from.day();
}

}  // namespace

// Each run of consecutive whole hours becomes one step, and the total adds each run's span from
// its first start to its last end.
QString timeLineSpoken(const std::vector<Jump> &jumps, ElapsedLevel level) {
  if (jumps.empty()) return QString();
  const auto said = [&](Moment moment) {
    return spokenTime(moment, level, laterDay(moment, jumps, level));
  };
  QStringList steps;
  int total = 0;
  for (size_t i = 0; i < jumps.size();) {
    // A run of whole hours is said at once: 從 4 點 到 6 點，2 個 1 小時.
    size_t run = 1;
    while (isWholeHour(jumps[i]) && i + run < jumps.size() && isWholeHour(jumps[i + run])) ++run;
    const Jump &first = jumps[i], &last = jumps[i + run - 1];
    const QString length =
        run > 1 ? QStringLiteral("%1 個 1 小時").arg(run) : jumpLabel(first.minutes());
    steps << QStringLiteral("從 %1 到 %2，%3").arg(said(first.from), said(last.to), length);
    total += last.to.minutes - first.from.minutes;
    i += run;
  }
  return QStringLiteral("時間線：") + steps.join(QStringLiteral("；")) +
         QStringLiteral("。合起來 ") + durationWords(total) + QStringLiteral("。");
}

timeline::Content timeLineContent(const std::vector<Jump> &jumps, ElapsedLevel level) {
  timeline::Content content;
  if (jumps.empty()) return content;
  const auto tickText = [&](Moment moment) {
    const QString text = momentText(moment, level);
    return laterDay(moment, jumps, level) ? QStringLiteral("隔天 ") + text : text;
  };
  // There is one tick more than there are jumps: the first start, then each jump's end.
  content.tickTexts << tickText(jumps.front().from);
  for (const Jump &jump : jumps) {
    content.jumps.push_back({jump.minutes(), jumpLabel(jump.minutes())});
    content.tickTexts << tickText(jump.to);
  }
  content.sum = timeLineSum(jumps);
  return content;
}

double timeAlong(const std::vector<Jump> &jumps, double fraction) {
  if (jumps.empty()) return 0;
  // Each jump takes an equal share of the fraction. With 3 jumps, 0.5 gives along 1.5, which is
  // halfway through jump 1.
  const double along = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(jumps.size());
  // At fraction 1 the index would be 3, so it is clamped to 2. That leaves 1 for the remainder,
  // which is the end of the last jump.
  const size_t index = std::min(static_cast<size_t>(along), jumps.size() - 1);
  const Jump &jump = jumps[index];
  return jump.from.minutes + (along - static_cast<double>(index)) * jump.minutes();
}

HandAngles handsAlong(const std::vector<Jump> &jumps, double fraction) {
  const double minutes = timeAlong(jumps, fraction);
  const double hours = std::floor(minutes / 60);
  const double minuteOfHour = minutes - hours * 60;
  // At 850 minutes (14:10), hours is 14 and minuteOfHour is 10, giving an hour hand at 2·30 + 5 =
  // 65° and a minute hand at 60°.
  return {std::fmod(hours, 12) * 30 + minuteOfHour * 0.5, minuteOfHour * 6};
}

}  // namespace exercise
