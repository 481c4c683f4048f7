#pragma once

#include <QString>
#include <vector>

#include "clock/TimeLinePainter.h"
#include "exercise/Elapsed.h"

// The time line (時間數線) as Taiwan's classrooms teach elapsed time on it: from the start, jump
// to the next whole hour, then one whole hour at a time, then the minutes that are left. The
// pupil adds the jumps up: 40 分 + 1 小時 + 10 分 = 1 小時 50 分.
namespace exercise {

struct Jump {
  Moment from, to;
  int minutes() const { return to.minutes - from.minutes; }
};

// The jumps from start to end (end after start, less than a day later): a first jump to the next
// whole hour, none when the start is on the hour; one jump per whole hour; a last jump of the
// minutes left, none when the end is on the hour. Inside one hour (3:10 → 3:45) a single jump.
std::vector<Jump> timeLineJumps(Moment start, Moment end);

// A jump's label: 40 分, 1 小時.
QString jumpLabel(int minutes);

// A duration as the pupil writes it: 1 小時 50 分, 2 小時, 35 分.
QString durationWords(int minutes);

// The sum as the pupil writes it under the line. The whole hours are added up into one term
// (40 分 + 3 小時 + 10 分 = 3 小時 50 分); a line of one term is that term alone (3 小時).
QString timeLineSum(const std::vector<Jump> &jumps);

// What a screen reader reads for the line, the times in words a voice reads well, with the part
// of day where the level shows it (midnight then 半夜 12 點): 時間線：從 2 點 50 分 到 3 點，
// 10 分；從 3 點 到 4 點，1 小時；從 4 點 到 4 點 10 分，10 分。合起來 1 小時 20 分。 Whole hours
// in a row are said at once (從 4 點 到 6 點，2 個 1 小時), so a long line stays short to hear.
QString timeLineSpoken(const std::vector<Jump> &jumps, ElapsedLevel level);

// What the painter draws: the labels, the times under the ticks as the level shows them (the
// end's with 隔天 where it falls on a later day and the level shows the part of day), the sum.
timeline::Content timeLineContent(const std::vector<Jump> &jumps, ElapsedLevel level);

// ---- The end face while the jumps are drawn ------------------------------------------------
// The animation runs through the jumps in equal shares of its fraction 0..1, as the painter's
// progress does, and inside a jump the time moves on evenly.

// The time at a fraction, in minutes since the first day's midnight (not whole).
double timeAlong(const std::vector<Jump> &jumps, double fraction);

// The hands at that time, in degrees clockwise from 12 (the face's drawing angle is this less
// 90): the minute hand turns 6° a minute, the hour hand is geared to it, 30° an hour and 0.5° a
// minute, so neither ever jumps.
struct HandAngles {
  double hour = 0;
  double minute = 0;
};
HandAngles handsAlong(const std::vector<Jump> &jumps, double fraction);

}  // namespace exercise
