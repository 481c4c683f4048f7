#pragma once

#include <QString>
#include <QStringList>

#include "records/AnswerRecord.h"

// The levels of every practice by name, as the records keep them, the level choices offer them
// and the teacher's view shows them, in the order a pupil meets them:
//   讀鐘, 撥鐘      整點 半點 一刻 五分 任意
//   一天的時間      整點 半點 五分
//   24小時制        讀下午整點 讀下午晚上 讀全天 撥下午整點 撥下午晚上 撥全天
//   經過多久, 再過多久  整時 不借位 借位 跨中午 跨半夜
// Made from the exercise's levels, so that the practice's units and the teacher's view name
// them alike.
namespace teacher {

QStringList practiceLevels(records::Practice practice);

// Where a level of `level`'s name stands among the practice's levels; -1 where it has none.
int levelIndex(records::Practice practice, const QString &level);

// The practice whose answers a practice's levels are judged by together with its own: reading
// and setting the clock climb one ladder of levels (Reading stands for both); every other
// practice climbs its own.
records::Practice ladderOf(records::Practice practice);
bool sameLadder(records::Practice a, records::Practice b);

}  // namespace teacher
