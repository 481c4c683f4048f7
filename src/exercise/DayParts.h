#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "clock/ClockTime.h"
#include "exercise/Levels.h"
#include "exercise/Random.h"

// The time of day: the four parts of the day a pupil names (上午, 中午, 下午, 晚上), a time on
// the 24-hour clock and the 12-hour face it is read on, the day strip beside the face, and the
// questions of the two practices built on them: 一天的時間 (grade 1, and grade 2 with minutes)
// and 24小時制 (grade 4).
//
// Where the parts begin and end. The 12-hour clock splits the day at noon and at midnight, and
// the four parts keep that split: the hours from midnight to noon are 上午, those after noon are
// 中午, 下午 or 晚上. On the 24-hour clock 上午 and 中午 keep the face's hour (12 after midnight
// becoming 0), 下午 and 晚上 add 12:
//   上午  0:00–11:59  the small hours too: 凌晨 is the everyday word for them, but it is not one
//                     of the four choices, and 3:00 at night is 3 on the 24-hour clock like any
//                     上午 time. The hour after midnight reads 12 on the face (午夜 12 點 is
//                     0:00, 12:30 上午 is 0:30); it is said 午夜十二點, never 上午十二點, so
//                     that it is not heard as noon (see dayWord).
//   中午  12:00–12:59 the face reads 12 after noon: 中午 12 點 is 12:00, 中午 12 點半 12:30.
//   下午  13:00–17:59
//   晚上  18:00–23:59 晚上 begins with dinner time at six.
namespace exercise {

enum class PartOfDay { Morning, Noon, Afternoon, Evening };

// In the order of the day, which is also the order of the choice.
constexpr std::array<PartOfDay, 4> allParts = {PartOfDay::Morning, PartOfDay::Noon,
                                               PartOfDay::Afternoon, PartOfDay::Evening};

// 上午, 中午, 下午, 晚上.
QString partName(PartOfDay part);
// The part by its name; nothing for any other text.
std::optional<PartOfDay> partNamed(const QString &name);

// A time of day on the 24-hour clock: hour 0..23, minute 0..59. As the end of a span of the
// day, 24:00 is the midnight that ends it.
struct DayTime {
  int hour24 = 0;
  int minute = 0;
  constexpr int minutes() const { return hour24 * 60 + minute; }  // since midnight
  constexpr bool operator==(const DayTime &other) const { return minutes() == other.minutes(); }
  constexpr bool operator!=(const DayTime &other) const { return !(*this == other); }
};

// The time `minutes` after midnight, within one day (1440 is 0:00 again).
DayTime dayTimeAt(int minutes);

// The part of the day of a time (the table above).
PartOfDay partOf(const DayTime &time);

// The time as the face shows it: hour 1..12 (0:00 and 12:00 both read 12), the same minute.
ClockTime faceTime(const DayTime &time);

// Back from a part and the face: the one time of the day that has that part and shows that
// face, or nothing when the part has no such hour (中午 is only 12; 下午 1..5; 晚上 6..11; 上午
// 12 and 1..11, 12 being the hour after midnight).
std::optional<DayTime> dayTimeOf(PartOfDay part, const ClockTime &face);

// The word said (and shown) before the face time: the part's name, but 午夜 in the hour after
// midnight: 午夜十二點, 午夜十二點半.
QString dayWord(const DayTime &time);

// ---- The day strip: midnight to midnight, with the sky and what children do ----

// The sky of the strip: night, dawn, day, dusk, night. Dawn and dusk are the hour round
// sunrise and sunset in Taipei through the year (sunrise about 5:05 in June to 6:40 in January,
// sunset about 17:05 in November to 18:50 in July: on average near 5:50 and 17:55), in whole
// half hours so that a pupil can find them on the strip.
enum class Sky { Night, Dawn, Day, Dusk };

struct SkySpan {
  Sky sky;
  DayTime start;  // inclusive
  DayTime end;    // exclusive
};

inline constexpr std::array<SkySpan, 5> skySpans = {{
    {Sky::Night, {0, 0}, {5, 0}},
    {Sky::Dawn, {5, 0}, {6, 0}},
    {Sky::Day, {6, 0}, {17, 30}},
    {Sky::Dusk, {17, 30}, {18, 30}},
    {Sky::Night, {18, 30}, {24, 0}},
}};

// 夜晚, 黎明, 白天, 黃昏.
QString skyName(Sky sky);
Sky skyAt(const DayTime &time);
// The strip draws the sun from dawn to dusk and the moon at night.
bool sunShows(Sky sky);

// What children do then, a word and a picture on the strip. A typical school day in a Taiwanese
// primary school: up at six, at school from before eight (早自習 begins about 7:40), lunch in
// the classroom at twelve and the nap (午休) after it until about 13:20, lessons until four on a
// full day, dinner at six, in bed by nine. Each span lasts until the next begins, so every time
// has a picture: 放學 is the time after school, 吃晚餐 dinner and the evening at home.
enum class Activity { WakeUp, School, Lunch, AfterSchool, Dinner, Sleep };

struct ActivitySpan {
  Activity activity;
  DayTime start;  // inclusive
  DayTime end;    // exclusive
};

inline constexpr std::array<ActivitySpan, 8> activitySpans = {{
    {Activity::Sleep, {0, 0}, {6, 0}},
    {Activity::WakeUp, {6, 0}, {7, 0}},
    {Activity::School, {7, 0}, {12, 0}},
    {Activity::Lunch, {12, 0}, {13, 0}},
    {Activity::School, {13, 0}, {16, 0}},
    {Activity::AfterSchool, {16, 0}, {18, 0}},
    {Activity::Dinner, {18, 0}, {21, 0}},
    {Activity::Sleep, {21, 0}, {24, 0}},
}};

// 起床, 上學, 吃午餐, 放學, 吃晚餐, 睡覺.
QString activityName(Activity activity);
Activity activityAt(const DayTime &time);

// ---- 一天的時間: the questions ----

// Questions come only from times well inside one part of a child's waking day, so that the
// part is never a matter of opinion: none in the half hour before noon, none from 17:35 to
// 18:55 (dusk; at six both 下午 and 晚上 are said), none after 21:30 or before 6:00. The parts are
// the grade-1 curriculum's 日常時間用語 (N-1-6: 上午, 中午, 下午, 晚上, with whole and half hours);
// the times follow the school day above: 上午 from getting up to the end of the morning's
// lessons, 中午 lunch, 下午 the afternoon's lessons and after school, 晚上 after dinner until
// bedtime. Both ends of a window are question times.
struct QuestionWindow {
  PartOfDay part;
  DayTime first;
  DayTime last;
};

inline constexpr std::array<QuestionWindow, 4> dayQuestionWindows = {{
    {PartOfDay::Morning, {6, 0}, {11, 30}},
    {PartOfDay::Noon, {12, 0}, {12, 30}},
    {PartOfDay::Afternoon, {13, 0}, {17, 30}},
    {PartOfDay::Evening, {19, 0}, {21, 30}},
}};

// The levels of 一天的時間: whole hours and half hours in grade 1, five minutes in grade 2;
// their names and minutes are those of Levels.h (整點, 半點, 五分).
constexpr std::array<Level, 3> dayLevels = {Level::OClock, Level::HalfHour, Level::FiveMinutes};

// Every question time of a level: the windows' times at the level's minutes, in the order of
// the day. Any level works; the practice offers dayLevels.
std::vector<DayTime> dayQuestionTimes(Level level);
// A question: one of dayQuestionTimes(level), uniformly, with one draw of the generator.
DayTime drawDayQuestion(Level level, RandomSource &random);

// ---- 24小時制: the two directions and their levels ----

// Reading: the face with its part of day (word and strip), the pupil types the 24-hour time.
// Setting: a digital clock shows the 24-hour time, the pupil sets the hands and chooses the part.
enum class Hour24Direction { Reading, Setting };
constexpr std::array<Hour24Direction, 2> allHour24Directions = {Hour24Direction::Reading,
                                                                Hour24Direction::Setting};
// 報讀24時制, 24時制撥鐘.
QString hour24DirectionName(Hour24Direction direction);
std::optional<Hour24Direction> hour24DirectionNamed(const QString &name);

// The same three levels in each direction:
//   下午整點 the afternoon's whole hours, 13:00 to 17:00: the first step is adding 12;
//   下午晚上 any minute from 13:00 to 23:59;
//   全天     any minute of the day, with the hour after midnight (0:xx, read 12 on the face)
//            and noon (12:xx), where adding 12 does not apply.
enum class Hour24Level { AfternoonHours, AfternoonEvening, WholeDay };
constexpr std::array<Hour24Level, 3> allHour24Levels = {
    Hour24Level::AfternoonHours, Hour24Level::AfternoonEvening, Hour24Level::WholeDay};
QString hour24LevelName(Hour24Level level);
std::optional<Hour24Level> hour24LevelNamed(const QString &name);

// Every question time of a level, in the order of the day.
std::vector<DayTime> hour24QuestionTimes(Hour24Level level);
// A question: one of hour24QuestionTimes(level), uniformly, with one draw of the generator.
DayTime drawHour24Question(Hour24Level level, RandomSource &random);

// The 24-hour box of the reading direction takes what an answer box takes (AnswerInput.h) and
// refuses an hour of 24 and above: the text it holds after the edit, or nothing when refused.
std::optional<QString> acceptedHour24Text(const QString &edited);

}  // namespace exercise
