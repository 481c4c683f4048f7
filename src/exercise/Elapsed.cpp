/*
 * Implements the elapsed-time practice: it draws 經過多久 and 再過多久 questions for each level, converts
 * between a part of day, a face hour and the 24-hour clock, checks the duration boxes, and writes
 * questions and answers as the records' text. drawHowLong picks a start and an end moment on the
 * two-day line, and drawWhatTime reuses that pair and may turn it round to ask backwards.
 * momentText and the CSV writers use the level to decide whether a time shows as a bare face, with
 * its part-of-day word, or in 24-hour digits.
 */
#include "exercise/Elapsed.h"

#include "exercise/AnswerInput.h"

namespace exercise {

// hour24 is taken within the day, so a moment on the second day shows the same face as on the
// first; 0 and 12 both become 12, so 0:30 and 12:30 both read 12:30.
ClockTime Moment::clock() const {
  const int hour = hour24() % 12;
  return {hour == 0 ? 12 : hour, minute()};
}

int elapsedMinutes(Moment start, Moment end) {
  int difference = end.minutes - start.minutes;
  while (difference <= 0) difference += minutesPerDay;
  return difference;
}

QString elapsedLevelName(ElapsedLevel level) {
  switch (level) {
    case ElapsedLevel::WholeHours:
      return QStringLiteral("整時");
    case ElapsedLevel::NoBorrow:
      return QStringLiteral("不借位");
    case ElapsedLevel::Borrow:
      return QStringLiteral("借位");
    case ElapsedLevel::AcrossNoon:
      return QStringLiteral("跨中午");
    case ElapsedLevel::AcrossMidnight:
      // The last case leaves the switch, so the function ends in a return for any value of the
      // enum.
      break;
  }
  return QStringLiteral("跨半夜");
}

std::optional<ElapsedLevel> elapsedLevelNamed(const QString &name) {
  // The search uses the same names that elapsedLevelName gives, so the two stay inverse; unknown
  // text gives nothing.
  for (ElapsedLevel level : allElapsedLevels) {
    if (elapsedLevelName(level) == name) return level;
  }
  return std::nullopt;
}

bool showsPartOfDay(ElapsedLevel level) {
  return level == ElapsedLevel::AcrossNoon || level == ElapsedLevel::AcrossMidnight;
}

bool shows24Hour(ElapsedLevel level) {
  return level == ElapsedLevel::AcrossMidnight;
}

bool asksEarlier(ElapsedLevel level) {
  return showsPartOfDay(level);
}

PartOfDay partOfDayAt(int hour24) {
  // The hour is wrapped into 0..23 first, so -1 reads as 23 and 25 reads as 1; the minute is taken
  // as 0.
  return partOf(DayTime{((hour24 % 24) + 24) % 24, 0});
}

QString partOfDayWord(PartOfDay part) {
  return partName(part);
}

int hour24In(PartOfDay part, int clockHour) {
  const int hour = ((clockHour % 12) + 12) % 12;  // 12 o'clock is 0 here
  // Worked: 上午 12 gives 0, 上午 9 gives 9, 中午 12 gives 12, 中午 1 gives 13, 下午 3 gives 15. 晚上 falls
  // through to the end, where 12 becomes midnight (0) and 8 becomes 20.
  switch (part) {
    case PartOfDay::Morning:
      return hour;
    case PartOfDay::Noon:
    case PartOfDay::Afternoon:
      return hour + 12;
    case PartOfDay::Evening:
      break;
  }
  return hour == 0 ? 0 : hour + 12;
}

namespace {

// One draw from start + step * (0 .. count - 1).
int drawFrom(int start, int step, int count, RandomSource &random) {
  return start + step * random.below(count);
}

// Inside one half day: start and end from the half's 0:00 to its 12:00 at the level's step,
// drawn until the pair is one of the level's. Rejection keeps the draw uniform over the pairs.
HowLongQuestion drawInsideHalfDay(ElapsedLevel level, RandomSource &random) {
  // Whole hours step by 60 minutes and the other two levels by 5. count includes both ends: 13
  // whole hours or 145 five-minute marks from 0:00 to 12:00.
  const int step = level == ElapsedLevel::WholeHours ? 60 : 5;
  // half is 0 for the first half day or 720 for the second. It is drawn once and plays no part in
  // the rejection loop.
  const int half = drawFrom(0, 12 * 60, 2, random);
  const int count = 12 * 60 / step + 1;
  for (;;) {
    // Each try uses two draws, so the number of draws per question varies.
    const int start = drawFrom(0, step, count, random);
    const int end = drawFrom(0, step, count, random);
    // Shorter than the half day, so the two faces never show the same time.
    if (start >= end || end - start >= 12 * 60) continue;
    // A borrow means the end's minutes lie before the start's: 2:50 → 4:10 borrows, 3:10 → 5:45
    // does not. At whole hours every minute is 0, so every ordered pair is accepted.
    const bool borrows = end % 60 < start % 60;
    if (level == ElapsedLevel::Borrow ? borrows : !borrows) {
      // In the second half an end at its 12:00 is 1440, which is midnight on the second day.
      return {{half + start}, {half + end}};
    }
  }
}

}  // namespace

HowLongQuestion drawHowLong(ElapsedLevel level, RandomSource &random) {
  switch (level) {
    case ElapsedLevel::WholeHours:
    case ElapsedLevel::NoBorrow:
    case ElapsedLevel::Borrow:
      return drawInsideHalfDay(level, random);
    case ElapsedLevel::AcrossNoon: {
      // Each range has 72 five-minute marks and the two are drawn independently, so a pair lasts
      // from 10 minutes (11:55 → 12:05) to 12 hours (6:00 → 18:00).
      const int start = drawFrom(6 * 60, 5, 72, random);     // 6:00 .. 11:55
      const int end = drawFrom(12 * 60 + 5, 5, 72, random);  // 12:05 .. 18:00
      return {{start}, {end}};
    }
    case ElapsedLevel::AcrossMidnight:
      break;
  }
  const int start = drawFrom(18 * 60, 5, 72, random);               // 18:00 .. 23:55
  // The end lies on the second day, from 5 h 05 (23:55 → 5:00) to 17 h 55 (18:00 → 11:55), so no
  // question reaches a whole day.
  const int end = drawFrom(minutesPerDay + 5 * 60, 5, 84, random);  // next day 5:00 .. 11:55
  return {{start}, {end}};
}

WhatTimeQuestion drawWhatTime(ElapsedLevel level, RandomSource &random) {
  const HowLongQuestion pair = drawHowLong(level, random);
  // Asking backwards swaps the pair's roles: the start shown is the pair's end, and the answer
  // (that end minus the duration) is the pair's start. The coin is drawn only at levels that ask
  // earlier.
  if (asksEarlier(level) && random.below(2) == 1) return {pair.end, pair.minutes(), true};
  return {pair.start, pair.minutes(), false};
}

std::optional<QString> acceptedDurationText(DurationBox box, const QString &edited) {
  const std::optional<QString> plain = acceptedAnswerText(edited);
  // A refused edit and an empty box both pass through unchanged, so clearing a box is always
  // accepted.
  if (!plain || plain->isEmpty()) return plain;
  // This refuses 24 and above in the hours box and 60 and above in the minutes box.
  if (plain->toInt() > (box == DurationBox::Hours ? 23 : 59)) return std::nullopt;
  return plain;
}

QString durationText(int minutes) {
  // The hour is not padded but the minute is: 85 gives 1:25 and 35 gives 0:35.
  return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString momentText(Moment moment, ElapsedLevel level) {
  const QString minute = QStringLiteral("%1").arg(moment.minute(), 2, 10, QLatin1Char('0'));
  // The 24-hour digits use the hour within the day, so a next-day moment at 1860 prints 07:00;
  // howLongCsv adds 隔天.
  if (shows24Hour(level)) {
    return QStringLiteral("%1:%2").arg(moment.hour24(), 2, 10, QLatin1Char('0')).arg(minute);
  }
  const QString face = QStringLiteral("%1:%2").arg(moment.clock().hour).arg(minute);
  if (!showsPartOfDay(level)) return face;
  return partOfDayWord(partOfDayAt(moment.hour24())) + QLatin1Char(' ') + face;
}

QString howLongCsv(const HowLongQuestion &question, ElapsedLevel level) {
  QString end = momentText(question.end, level);
  // Only levels that show a part of day mark the next day. Below them, a second-half end at 12:00
  // (1440) shows as a plain face time.
  if (showsPartOfDay(level) && question.end.day() > question.start.day()) {
    end = QStringLiteral("隔天 ") + end;
  }
  return momentText(question.start, level) + QStringLiteral("→") + end;
}

QString whatTimeCsv(const WhatTimeQuestion &question, ElapsedLevel level) {
  const QString start = momentText(question.start, level);
  const QString duration = durationText(question.minutes);
  if (question.earlier) return start + QLatin1Char(' ') + duration + QStringLiteral(" 以前");
  return start + QStringLiteral(" 再過 ") + duration;
}

namespace {
bool isNumber(const QString &text) {
  if (text.isEmpty() || text.size() > 3) return false;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}
}  // namespace

QString howLongAnswerCsv(const QString &typedHour, const QString &typedMinute) {
  const QString hour = typedHour.trimmed(), minute = typedMinute.trimmed();
  // Numbers are normalised: an hour of "04" becomes 4 and a minute of "5" becomes 05. Text that is
  // not a number, or is empty, is kept as typed after trimming.
  const QString hourText = isNumber(hour) ? QString::number(hour.toInt()) : hour;
  const QString minuteText =
      isNumber(minute) ? QStringLiteral("%1").arg(minute.toInt(), 2, 10, QLatin1Char('0')) : minute;
  return hourText + QLatin1Char(':') + minuteText;
}

QString whatTimeAnswerCsv(const ClockTime &hands, std::optional<PartOfDay> part) {
  // Any hour is folded onto the face: 0, 12 and 24 read 12, and 13 reads 1.
  const int hour = hands.hour % 12 == 0 ? 12 : hands.hour % 12;
  const QString face = QStringLiteral("%1:%2").arg(hour).arg(hands.minute, 2, 10, QLatin1Char('0'));
  return part ? partOfDayWord(*part) + QLatin1Char(' ') + face : face;
}

}  // namespace exercise
