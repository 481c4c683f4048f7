#pragma once

#include <QString>
#include <array>
#include <optional>

#include "clock/ClockTime.h"
#include "exercise/DayParts.h"
#include "exercise/Random.h"

// Elapsed time: how long from one time to another (經過多久) and what time it is a while later
// or earlier (再過多久). Pupils meet it in steps: whole hours inside one half day (grade 2), hours
// and minutes without and with borrowing an hour (grade 3), across noon and across midnight
// (grade 4). Every question lies on a line of two days, never lasts zero minutes and never a
// whole day or more.
namespace exercise {

constexpr int minutesPerDay = 24 * 60;

// A moment on a line of two days: minutes since the first day's midnight.
struct Moment {
  int minutes = 0;

  static Moment at(int day, int hour24, int minute) { return {(day * 24 + hour24) * 60 + minute}; }
  int day() const { return minutes / minutesPerDay; }
  int hour24() const { return minutes % minutesPerDay / 60; }
  int minute() const { return minutes % 60; }
  // The face's time: hour 1..12.
  ClockTime clock() const;
  bool operator==(const Moment &other) const { return minutes == other.minutes; }
};

// The minutes from start to end. An end at or before the start is read as the same time on the
// next day (晚上 10:00 → 上午 7:00 is nine hours), so the result is 1..1440 for any two moments
// less than a day apart.
int elapsedMinutes(Moment start, Moment end);

// The levels, in the order a pupil meets them.
enum class ElapsedLevel {
  WholeHours,      // 整時: o'clock to o'clock inside one half day (3:00 → 7:00)
  NoBorrow,        // 不借位: five-minute steps inside one half day, the end's minutes at or past
                   // the start's (3:10 → 5:45)
  Borrow,          // 借位: as above with the end's minutes before the start's (2:50 → 4:10)
  AcrossNoon,      // 跨中午: from 上午 6:00–11:55 to 12:05–下午 6:00, five-minute steps
  AcrossMidnight,  // 跨半夜: from 晚上 6:00–11:55 to the next day's 上午 5:00–11:55
};
constexpr std::array<ElapsedLevel, 5> allElapsedLevels = {
    ElapsedLevel::WholeHours, ElapsedLevel::NoBorrow, ElapsedLevel::Borrow,
    ElapsedLevel::AcrossNoon, ElapsedLevel::AcrossMidnight};

// 整時, 不借位, 借位, 跨中午, 跨半夜.
QString elapsedLevelName(ElapsedLevel level);
std::optional<ElapsedLevel> elapsedLevelNamed(const QString &name);

// Whether the level's times are shown with their part of day (上午 9:30), and whether also in
// 24-hour digits (22:00). The lower levels stay inside one half day, where the face alone says
// the time.
bool showsPartOfDay(ElapsedLevel level);
bool shows24Hour(ElapsedLevel level);
// Whether 再過多久 also asks backwards (… 以前): only where the part of day is shown, since
// counting back over noon or midnight is the grade-4 step.
bool asksEarlier(ElapsedLevel level);

// ---- The part of day (DayParts.h) -------------------------------------------------------------
// The part of day of an hour of the day, and its word.
PartOfDay partOfDayAt(int hour24);
QString partOfDayWord(PartOfDay part);
// The hour of the day a part and a face hour (1..12, 0 taken as 12) name together: 上午 12 is
// midnight (0), 中午 and 下午 12 are noon, 晚上 12 is midnight again; 下午 and 晚上 add 12 to
// the other hours, and so does 中午 (中午 1 點 is 13).
int hour24In(PartOfDay part, int clockHour);

// ---- Questions -----------------------------------------------------------------------------

// 經過多久: how long from start to end.
struct HowLongQuestion {
  Moment start, end;
  int minutes() const { return end.minutes - start.minutes; }
};

// 再過多久: what time it is `minutes` after the start, or before it when `earlier`.
struct WhatTimeQuestion {
  Moment start;
  int minutes = 0;
  bool earlier = false;
  Moment answer() const { return {start.minutes + (earlier ? -minutes : minutes)}; }
};

// A question uniform over the level's pairs (start, end). Below 跨中午 the half day (上午 or
// 下午) is drawn as well, although the face does not show it.
HowLongQuestion drawHowLong(ElapsedLevel level, RandomSource &random);
// A question whose start and answer, taken in time order, are one of the level's pairs; at the
// levels that ask earlier, later and earlier come equally often. Uniform over that set.
WhatTimeQuestion drawWhatTime(ElapsedLevel level, RandomSource &random);

// ---- The duration boxes ("經過 [ ] 小時 [ ] 分鐘") ------------------------------------------
// What a box takes: what an answer box takes (AnswerInput.h: two digits, full-width ones made
// plain) and, as a number, at most 23 hours or 59 minutes. An empty box is taken; the check
// calls it 沒有作答.
enum class DurationBox { Hours, Minutes };
std::optional<QString> acceptedDurationText(DurationBox box, const QString &edited);

// ---- Texts for the records -----------------------------------------------------------------

// A duration as the records write it: 4:00, 1:25, 0:35.
QString durationText(int minutes);
// A time as the level shows it: 3:45; 上午 9:30 (part of day); 22:00 or 07:05 (24-hour digits).
QString momentText(Moment moment, ElapsedLevel level);
// The question: 3:00→7:00, 上午 9:30→下午 2:15, 22:00→隔天 07:00 (隔天 before an end on a later
// day than the start, where the level shows the part of day).
QString howLongCsv(const HowLongQuestion &question, ElapsedLevel level);
// The question: 3:45 再過 1:25, or 下午 3:45 1:25 以前.
QString whatTimeCsv(const WhatTimeQuestion &question, ElapsedLevel level);
// The answer typed into the two boxes: 4:00. A number is written as such (the minute with two
// digits); a box that is not a number stays as typed, an empty one empty (4:).
QString howLongAnswerCsv(const QString &typedHour, const QString &typedMinute);
// The answer set on the face: 4:10, with the chosen part of day before it where there is one
// (下午 4:10).
QString whatTimeAnswerCsv(const ClockTime &hands, std::optional<PartOfDay> part);

}  // namespace exercise
