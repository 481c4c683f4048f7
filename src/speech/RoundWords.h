#pragma once

#include "speech/TimeWords.h"

// What is said when a go at today's round ends, as characters and tone-numbered pinyin.
namespace speech {

// 做完了，答對八題，一共十題 (答對零題 when none was right; 全部答對了 when all were).
Words roundFinished(int right, int questions);

}  // namespace speech
