/*
 * Turns pupils' answer records into what the teacher sees: per-level right shares, the next level
 * to practise, the most common mistake with an example, daily shares for the chart and the latest
 * answers. inTimeOrder sorts once, and the level rules, masteredInOrder and nextLevelInOrder, walk
 * that order from the newest answer back. Records with moved hands are left out of levels, shares
 * and mistakes, yet still count for the last practice and this week's number. summariseClass
 * groups the records by pupil and runs summarisePupil for each listed pupil.
 */
#include "progress/ClassSummary.h"

#include <QHash>
#include <algorithm>
#include <array>

#include "exercise/Mistakes.h"
#include "progress/LevelRule.h"
#include "progress/PracticeLevels.h"

namespace teacher {

using records::AnswerRecord;
using records::Practice;

namespace {

bool isRight(const AnswerRecord &a) {
  // A record without a part verdict is judged on its hour and minute alone.
  return a.hourRight && a.minuteRight && a.partRight.value_or(true);
}

// Counted towards levels, shares and mistakes.
bool counts(const AnswerRecord &a) {
  return !a.movedHands;
}

// The answers oldest first; answers of the same moment keep their given order.
std::vector<const AnswerRecord *> inTimeOrder(const std::vector<AnswerRecord> &answers) {
  std::vector<const AnswerRecord *> ordered;
  ordered.reserve(answers.size());
  for (const AnswerRecord &a : answers) ordered.push_back(&a);
  // stable_sort keeps answers with equal answeredAt in their given order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto *x, const auto *y) { return x->answeredAt < y->answeredAt; });
  return ordered;
}

bool masteredInOrder(const std::vector<const AnswerRecord *> &ordered, Practice practice,
                     const QString &name) {
  int seen = 0;
  int right = 0;
  // From the newest back, up to levelWindow counted answers of this level on the same ladder; with
  // fewer than levelNeeded of them the level cannot be mastered.
  for (auto it = ordered.rbegin(); it != ordered.rend() && seen < levelWindow; ++it) {
    const AnswerRecord &a = **it;
    // sameLadder lets answers of another practice on the same ladder count toward this level.
    if (a.level != name || !counts(a) || !sameLadder(a.practice, practice)) continue;
    ++seen;
    if (isRight(a)) ++right;
  }
  return right >= levelNeeded;
}

std::optional<QString> nextLevelInOrder(const std::vector<const AnswerRecord *> &ordered,
                                        Practice practice) {
  // The first level in the practice's order not yet mastered; nullopt when all are, which
  // nextLevelText shows as 全部學會.
  for (const QString &level : practiceLevels(practice)) {
    if (!masteredInOrder(ordered, practice, level)) return level;
  }
  return std::nullopt;
}

std::optional<int> number(const QString &text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  // Text that toInt cannot read, an empty box for one, gives nullopt.
  return ok ? std::optional<int>(n) : std::nullopt;
}

QDate localDay(const QDateTime &t) {
  // Days and weeks are counted in local time.
  return t.toLocalTime().date();
}

// The pupil answers by setting hands: 撥鐘 and 24小時制's levels of setting (撥…).
bool answersBySetting(const AnswerRecord &answer) {
  return answer.practice == Practice::Setting ||
         (answer.practice == Practice::TwentyFour && answer.level.startsWith(QStringLiteral("撥")));
}

QString askedText(const AnswerRecord &answer) {
  // The stored question text wins; older records fall back to the asked hour and minute.
  if (!answer.questionText.isEmpty()) return answer.questionText;
  return timeText(answer.askedHour, answer.askedMinute);
}

QString givenText(const AnswerRecord &answer) {
  if (!answer.answerText.isEmpty()) return answer.answerText;
  if (answer.practice == Practice::Setting) {
    const std::optional<int> h = number(answer.answerHour);
    const std::optional<int> m = number(answer.answerMinute);
    // Setting answers are numbers and are shown with a padded minute: "3" and "5" give "3:05";
    // other answers are joined as typed, "3:5".
    if (h && m) return timeText(*h, *m);
  }
  return answer.answerHour + QLatin1Char(':') + answer.answerMinute;
}

}  // namespace

bool levelMastered(const std::vector<AnswerRecord> &answers, exercise::Level level) {
  return levelMastered(answers, Practice::Reading, exercise::levelName(level));
}

bool levelMastered(const std::vector<AnswerRecord> &answers, Practice practice,
                   const QString &level) {
  return masteredInOrder(inTimeOrder(answers), practice, level);
}

std::optional<QString> nextLevel(const std::vector<AnswerRecord> &answers, Practice practice) {
  return nextLevelInOrder(inTimeOrder(answers), practice);
}

QString nextLevelText(const std::optional<QString> &level) {
  return level ? *level : QStringLiteral("全部學會");
}

std::vector<PracticeNext> nextLevels(const std::vector<AnswerRecord> &answers) {
  const std::vector<const AnswerRecord *> ordered = inTimeOrder(answers);
  std::vector<PracticeNext> next;
  for (Practice practice : records::allPractices)
    next.push_back(PracticeNext{practice, nextLevelInOrder(ordered, practice)});
  return next;
}

QString timeText(int hour, int minute) {
  return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

QString mistakeOf(const AnswerRecord &answer) {
  if (isRight(answer)) return QString();
  // A stored mistake wins; otherwise only Reading and Setting can be classified, and anything else
  // stays Other.
  if (!answer.mistake.isEmpty()) return answer.mistake;
  const ClockTime asked{answer.askedHour, answer.askedMinute};
  exercise::Mistake kind = exercise::Mistake::Other;
  if (answer.practice == Practice::Reading) {
    kind = exercise::readingMistake(asked, answer.answerHour, answer.answerMinute);
  } else if (answer.practice == Practice::Setting) {
    const std::optional<int> h = number(answer.answerHour);
    const std::optional<int> m = number(answer.answerMinute);
    // A setting answer that is not two numbers stays Other.
    if (h && m) kind = exercise::settingMistake(asked, ClockTime{*h, *m});
  }
  // The marks say wrong; a kind of None can only come from a record that contradicts itself.
  if (kind == exercise::Mistake::None) kind = exercise::Mistake::Other;
  return exercise::mistakeName(kind);
}

QString answerExample(const AnswerRecord &answer) {
  const QString verb = answersBySetting(answer) ? QStringLiteral(" 撥成 ") : QStringLiteral(" 答 ");
  return askedText(answer) + verb + givenText(answer);
}

PupilSummary summarisePupil(const QString &pupil, const std::vector<AnswerRecord> &answers,
                            const QDateTime &now, Practice practice) {
  PupilSummary row;
  row.pupil = pupil;
  row.practice = practice;
  const QStringList levels = practiceLevels(practice);
  for (const QString &level : levels) row.levels.push_back(LevelShare{level, 0, 0});

  const QDate today = localDay(now);
  // Qt's dayOfWeek is 1 for Monday, so a Wednesday goes back 2 days: the week runs from Monday
  // 00:00 local time for seven days.
  const QDateTime weekStart(today.addDays(1 - today.dayOfWeek()), QTime(0, 0));
  const QDateTime weekEnd = weekStart.addDays(7);

  const std::vector<const AnswerRecord *> ordered = inTimeOrder(answers);
  QHash<QString, MistakeCount> mistakes;
  QHash<QString, int> latestIndex;  // where each kind was last met: breaks ties
  int index = 0;
  for (const AnswerRecord *a : ordered) {
    ++index;
    // Records come oldest first, so this ends as the newest answer, uncounted ones included;
    // without answers it stays default.
    row.lastPractised = a->answeredAt;
    // The week is half open: Monday 00:00 of the next week is outside it.
    if (a->answeredAt >= weekStart && a->answeredAt < weekEnd) ++row.answersThisWeek;
    if (!counts(*a)) continue;
    if (sameLadder(a->practice, practice)) {
      // A level name not in this practice's list is skipped.
      const qsizetype at = levels.indexOf(a->level);
      if (at >= 0) {
        LevelShare &share = row.levels[static_cast<size_t>(at)];
        ++share.total;
        if (isRight(*a)) ++share.right;
      }
    }
    // Shares take the whole ladder, but mistakes come only from this practice.
    if (a->practice != practice) continue;
    const QString kind = mistakeOf(*a);
    if (kind.isEmpty()) continue;
    MistakeCount &m = mistakes[kind];
    m.kind = kind;
    ++m.count;
    // In time order, the example ends as the newest answer of that kind.
    m.example = answerExample(*a);
    // Positions start at 1, so a later answer always has a larger index.
    latestIndex[kind] = index;
  }
  for (const MistakeCount &m : mistakes) {
    const MistakeCount &best = row.commonMistake;
    // The most frequent kind wins; a tie goes to the kind met more recently, so the hash's order
    // does not matter.
    if (best.kind.isEmpty() || m.count > best.count ||
        (m.count == best.count && latestIndex[m.kind] > latestIndex[best.kind])) {
      row.commonMistake = m;
    }
  }
  row.nextLevel = nextLevelInOrder(ordered, practice);
  return row;
}

std::vector<PupilSummary> summariseClass(const QStringList &pupils,
                                         const std::vector<AnswerRecord> &answers,
                                         const QDateTime &now, Practice practice) {
  QHash<QString, std::vector<AnswerRecord>> byPupil;
  for (const AnswerRecord &a : answers) {
    // Answers of pupils not in the list are dropped.
    if (pupils.contains(a.pupil)) byPupil[a.pupil].push_back(a);
  }
  std::vector<PupilSummary> rows;
  rows.reserve(static_cast<size_t>(pupils.size()));
  for (const QString &pupil : pupils)
    rows.push_back(summarisePupil(pupil, byPupil[pupil], now, practice));
  return rows;
}

std::vector<DailySeries> dailyShares(const std::vector<AnswerRecord> &answers, const QDate &today) {
  // Thirty days end with today: first is today minus 29.
  const QDate first = today.addDays(1 - chartDays);
  std::array<DailySeries, records::allPractices.size()> all;
  std::array<bool, records::allPractices.size()> answered{};
  for (Practice practice : records::allPractices) {
    // Series are held by the practice's enum value.
    DailySeries &s = all[static_cast<size_t>(practice)];
    s.practice = practice;
    for (int d = 0; d < chartDays; ++d) s.days.push_back(DayShare{first.addDays(d), 0, 0});
  }
  for (const AnswerRecord &a : answers) {
    if (!counts(a)) continue;
    const qint64 d = first.daysTo(localDay(a.answeredAt));
    // Answers outside the window are skipped.
    if (d < 0 || d >= chartDays) continue;
    const size_t at = static_cast<size_t>(a.practice);
    DayShare &day = all[at].days[static_cast<size_t>(d)];
    ++day.total;
    if (isRight(a)) ++day.right;
    answered[at] = true;
  }
  std::vector<DailySeries> series;
  for (size_t at = 0; at < all.size(); ++at)
    if (answered[at]) series.push_back(std::move(all[at]));
  if (series.empty()) {
    // With no answers at all, empty reading and setting series still give the chart a legend and
    // its "no answers" text.
    series.push_back(std::move(all[static_cast<size_t>(Practice::Reading)]));
    series.push_back(std::move(all[static_cast<size_t>(Practice::Setting)]));
  }
  return series;
}

std::vector<AnswerLine> lastAnswers(const std::vector<AnswerRecord> &answers, int count) {
  const std::vector<const AnswerRecord *> ordered = inTimeOrder(answers);
  std::vector<AnswerLine> lines;
  // Newest first, up to `count` lines; a count of zero or less gives none.
  for (auto it = ordered.rbegin(); it != ordered.rend() && int(lines.size()) < count; ++it) {
    const AnswerRecord &a = **it;
    lines.push_back(AnswerLine{a, askedText(a), givenText(a), mistakeOf(a)});
  }
  return lines;
}

}  // namespace teacher
