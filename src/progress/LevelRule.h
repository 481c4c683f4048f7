#pragma once

// The rule by which a pupil has a level: at least levelNeeded right among the last levelWindow
// answers that count at it. The plain rules (ClassSummary) and the teacher's view's query
// (ViewRecords) both judge by these numbers, and so do the questions moving up by themselves.
namespace teacher {

constexpr int levelWindow = 10;  // the last counted answers a level is judged by
constexpr int levelNeeded = 8;   // right ones among them

}  // namespace teacher
