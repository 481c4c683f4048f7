/*
 * Maps a time of day to what the practices show: its part, face time, sky and activity, and back
 * from a part and a face time to the 24-hour time. Each lookup first wraps its time into one day
 * with dayTimeAt, so negative or overflowing minutes still land in 0:00..23:59. A question pool
 * lists every minute of a window that the level's step divides, and a question is one time drawn
 * from that list with the given RandomSource.
 */
#include "exercise/DayParts.h"

#include "exercise/AnswerInput.h"

namespace exercise {

namespace {

constexpr int minutesPerDay = 24 * 60;

// The span of a table that holds the time; the tables cover the whole day.
template <typename Spans>
const auto &spanHolding(const Spans &spans, const DayTime &time) {
  // Wrapped first, so a time of 24:30 is looked up as 0:30.
  const int at = dayTimeAt(time.minutes()).minutes();
  for (const auto &span : spans) {
    if (at >= span.start.minutes() && at < span.end.minutes()) return span;
  }
  // Reached only when no span holds the time, and then the table's last span answers.
  return spans.back();
}

// Every minute from `first` to `last`, both included, that the step divides.
void appendTimes(std::vector<DayTime> &to, DayTime first, DayTime last, int step) {
  // The step divides minutes since midnight: step 60 over 13:00..17:00 gives 13:00, 14:00, 15:00,
  // 16:00 and 17:00, five times; step 15 keeps :00, :15, :30 and :45.
  for (int m = first.minutes(); m <= last.minutes(); ++m) {
    if (m % step == 0) to.push_back(dayTimeAt(m));
  }
}

DayTime drawFrom(const std::vector<DayTime> &times, RandomSource &random) {
  return times[static_cast<size_t>(random.below(static_cast<int>(times.size())))];
}

}  // namespace

QString partName(PartOfDay part) {
  switch (part) {
    case PartOfDay::Morning:
      return QStringLiteral("上午");
    case PartOfDay::Noon:
      return QStringLiteral("中午");
    case PartOfDay::Afternoon:
      return QStringLiteral("下午");
    case PartOfDay::Evening:
      break;
  }
  return QStringLiteral("晚上");
}

std::optional<PartOfDay> partNamed(const QString &name) {
  // The inverse of partName by exact name; a name that matches no part gives nothing.
  for (PartOfDay part : allParts) {
    if (partName(part) == name) return part;
  }
  return std::nullopt;
}

DayTime dayTimeAt(int minutes) {
  // The second modulo keeps negatives in range: -30 becomes 1410, which is 23:30.
  const int m = ((minutes % minutesPerDay) + minutesPerDay) % minutesPerDay;
  return {m / 60, m % 60};
}

PartOfDay partOf(const DayTime &time) {
  const int hour = dayTimeAt(time.minutes()).hour24;
  if (hour < 12) return PartOfDay::Morning;
  if (hour == 12) return PartOfDay::Noon;
  // The whole hour 12:00..12:59 is Noon; Evening starts at 18:00.
  if (hour < 18) return PartOfDay::Afternoon;
  return PartOfDay::Evening;
}

ClockTime faceTime(const DayTime &time) {
  const DayTime t = dayTimeAt(time.minutes());
  // 0:xx and 12:xx both show 12 on the face; 15:40 shows 3:40.
  const int hour = t.hour24 % 12;
  return {hour == 0 ? 12 : hour, t.minute};
}

std::optional<DayTime> dayTimeOf(PartOfDay part, const ClockTime &face) {
  // The face 3:40 with Afternoon tries 3:40 (Morning) and then 15:40, which it returns. Noon with
  // face 3 matches neither time, and neither does Evening with face 12, so both give nothing.
  const int hour = ((face.hour % 12) + 12) % 12;  // 0 for twelve
  if (face.minute < 0 || face.minute > 59) return std::nullopt;
  // Of the two times the face can show, the one whose part is `part`.
  for (const int hour24 : {hour, hour + 12}) {
    const DayTime time{hour24, face.minute};
    if (partOf(time) == part) return time;
  }
  return std::nullopt;
}

QString dayWord(const DayTime &time) {
  // Hour 0 gets its own word, 午夜, rather than 上午.
  if (dayTimeAt(time.minutes()).hour24 == 0) return QStringLiteral("午夜");
  return partName(partOf(time));
}

QString skyName(Sky sky) {
  switch (sky) {
    case Sky::Night:
      return QStringLiteral("夜晚");
    case Sky::Dawn:
      return QStringLiteral("黎明");
    case Sky::Day:
      return QStringLiteral("白天");
    case Sky::Dusk:
      break;
  }
  return QStringLiteral("黃昏");
}

Sky skyAt(const DayTime &time) {
  return spanHolding(skySpans, time).sky;
}

bool sunShows(Sky sky) {
  return sky != Sky::Night;
}

QString activityName(Activity activity) {
  switch (activity) {
    case Activity::WakeUp:
      return QStringLiteral("起床");
    case Activity::School:
      return QStringLiteral("上學");
    case Activity::Lunch:
      return QStringLiteral("吃午餐");
    case Activity::AfterSchool:
      return QStringLiteral("放學");
    case Activity::Dinner:
      return QStringLiteral("吃晚餐");
    case Activity::Sleep:
      break;
  }
  return QStringLiteral("睡覺");
}

Activity activityAt(const DayTime &time) {
  return spanHolding(activitySpans, time).activity;
}

std::vector<DayTime> dayQuestionTimes(Level level) {
  std::vector<DayTime> times;
  for (const QuestionWindow &window : dayQuestionWindows) {
    // Every window is filled with the same step, taken from the level.
    appendTimes(times, window.first, window.last, levelStep(level));
  }
  return times;
}

DayTime drawDayQuestion(Level level, RandomSource &random) {
  return drawFrom(dayQuestionTimes(level), random);
}

QString hour24DirectionName(Hour24Direction direction) {
  return direction == Hour24Direction::Reading ? QStringLiteral("報讀24時制")
                                               : QStringLiteral("24時制撥鐘");
}

std::optional<Hour24Direction> hour24DirectionNamed(const QString &name) {
  for (Hour24Direction direction : allHour24Directions) {
    if (hour24DirectionName(direction) == name) return direction;
  }
  return std::nullopt;
}

QString hour24LevelName(Hour24Level level) {
  switch (level) {
    case Hour24Level::AfternoonHours:
      return QStringLiteral("下午整點");
    case Hour24Level::AfternoonEvening:
      return QStringLiteral("下午晚上");
    case Hour24Level::WholeDay:
      break;
  }
  return QStringLiteral("全天");
}

std::optional<Hour24Level> hour24LevelNamed(const QString &name) {
  for (Hour24Level level : allHour24Levels) {
    if (hour24LevelName(level) == name) return level;
  }
  return std::nullopt;
}

std::vector<DayTime> hour24QuestionTimes(Hour24Level level) {
  std::vector<DayTime> times;
  switch (level) {
    case Hour24Level::AfternoonHours:
      appendTimes(times, {13, 0}, {17, 0}, 60);
      break;
    case Hour24Level::AfternoonEvening:
      // Step 1 puts every minute from 13:00 to 23:59 in the pool.
      appendTimes(times, {13, 0}, {23, 59}, 1);
      break;
    case Hour24Level::WholeDay:
      appendTimes(times, {0, 0}, {23, 59}, 1);
      break;
  }
  return times;
}

DayTime drawHour24Question(Hour24Level level, RandomSource &random) {
  return drawFrom(hour24QuestionTimes(level), random);
}

std::optional<QString> acceptedHour24Text(const QString &edited) {
  const std::optional<QString> text = acceptedAnswerText(edited);
  // An empty text passes, so the box can be cleared; a number of 24 or more is refused, while "07"
  // is kept because 7 < 24.
  if (!text || text->isEmpty()) return text;
  if (text->toInt() >= 24) return std::nullopt;
  return text;
}

}  // namespace exercise
