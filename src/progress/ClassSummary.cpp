#include "progress/ClassSummary.h"

#include <QHash>
#include <algorithm>

#include "exercise/Mistakes.h"
#include "progress/LevelRule.h"

namespace teacher {

using records::AnswerRecord;
using records::Practice;

namespace {

bool isRight(const AnswerRecord &a) {
  return a.hourRight && a.minuteRight;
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
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto *x, const auto *y) { return x->answeredAt < y->answeredAt; });
  return ordered;
}

bool masteredInOrder(const std::vector<const AnswerRecord *> &ordered, const QString &name) {
  int seen = 0;
  int right = 0;
  for (auto it = ordered.rbegin(); it != ordered.rend() && seen < levelWindow; ++it) {
    const AnswerRecord &a = **it;
    if (a.level != name || !counts(a)) continue;
    ++seen;
    if (isRight(a)) ++right;
  }
  return right >= levelNeeded;
}

bool masteredInOrder(const std::vector<const AnswerRecord *> &ordered, exercise::Level level) {
  return masteredInOrder(ordered, exercise::levelName(level));
}

std::optional<exercise::Level> nextLevelInOrder(const std::vector<const AnswerRecord *> &ordered) {
  for (exercise::Level level : exercise::allLevels) {
    if (!masteredInOrder(ordered, level)) return level;
  }
  return std::nullopt;
}

std::optional<int> number(const QString &text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

QDate localDay(const QDateTime &t) {
  return t.toLocalTime().date();
}

}  // namespace

std::optional<exercise::Level> levelFromName(const QString &name) {
  for (exercise::Level level : exercise::allLevels) {
    if (exercise::levelName(level) == name) return level;
  }
  return std::nullopt;
}

bool levelMastered(const std::vector<AnswerRecord> &answers, exercise::Level level) {
  return masteredInOrder(inTimeOrder(answers), level);
}

bool levelMastered(const std::vector<AnswerRecord> &answers, Practice practice,
                   const QString &level) {
  const auto oneFace = [](Practice p) { return p == Practice::Reading || p == Practice::Setting; };
  std::vector<AnswerRecord> ladder;
  for (const AnswerRecord &a : answers) {
    if (a.practice == practice || (oneFace(a.practice) && oneFace(practice))) ladder.push_back(a);
  }
  return masteredInOrder(inTimeOrder(ladder), level);
}

std::optional<exercise::Level> nextLevel(const std::vector<AnswerRecord> &answers) {
  return nextLevelInOrder(inTimeOrder(answers));
}

QString nextLevelText(const std::optional<exercise::Level> &level) {
  return level ? exercise::levelName(*level) : QStringLiteral("全部學會");
}

QString timeText(int hour, int minute) {
  return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

QString mistakeOf(const AnswerRecord &answer) {
  if (isRight(answer)) return QString();
  if (!answer.mistake.isEmpty()) return answer.mistake;
  const ClockTime asked{answer.askedHour, answer.askedMinute};
  exercise::Mistake kind = exercise::Mistake::Other;
  if (answer.practice == Practice::Reading) {
    kind = exercise::readingMistake(asked, answer.answerHour, answer.answerMinute);
  } else {
    const std::optional<int> h = number(answer.answerHour);
    const std::optional<int> m = number(answer.answerMinute);
    if (h && m) kind = exercise::settingMistake(asked, ClockTime{*h, *m});
  }
  // The marks say wrong; a kind of None can only come from a record that contradicts itself.
  if (kind == exercise::Mistake::None) kind = exercise::Mistake::Other;
  return exercise::mistakeName(kind);
}

namespace {

QString givenText(const AnswerRecord &answer) {
  if (answer.practice == Practice::Setting) {
    const std::optional<int> h = number(answer.answerHour);
    const std::optional<int> m = number(answer.answerMinute);
    if (h && m) return timeText(*h, *m);
  }
  return answer.answerHour + QLatin1Char(':') + answer.answerMinute;
}

}  // namespace

QString answerExample(const AnswerRecord &answer) {
  const QString verb =
      answer.practice == Practice::Reading ? QStringLiteral(" 答 ") : QStringLiteral(" 撥成 ");
  return timeText(answer.askedHour, answer.askedMinute) + verb + givenText(answer);
}

PupilSummary summarisePupil(const QString &pupil, const std::vector<AnswerRecord> &answers,
                            const QDateTime &now) {
  PupilSummary row;
  row.pupil = pupil;
  for (size_t i = 0; i < row.levels.size(); ++i) row.levels[i].level = exercise::allLevels[i];

  const QDate today = localDay(now);
  const QDateTime weekStart(today.addDays(1 - today.dayOfWeek()), QTime(0, 0));
  const QDateTime weekEnd = weekStart.addDays(7);

  const std::vector<const AnswerRecord *> ordered = inTimeOrder(answers);
  QHash<QString, MistakeCount> mistakes;
  QHash<QString, int> latestIndex;  // where each kind was last met: breaks ties
  int index = 0;
  for (const AnswerRecord *a : ordered) {
    ++index;
    row.lastPractised = a->answeredAt;
    if (a->answeredAt >= weekStart && a->answeredAt < weekEnd) ++row.answersThisWeek;
    if (!counts(*a)) continue;
    if (const std::optional<exercise::Level> level = levelFromName(a->level)) {
      LevelShare &share = row.levels[static_cast<size_t>(*level)];
      ++share.total;
      if (isRight(*a)) ++share.right;
    }
    const QString kind = mistakeOf(*a);
    if (kind.isEmpty()) continue;
    MistakeCount &m = mistakes[kind];
    m.kind = kind;
    ++m.count;
    m.example = answerExample(*a);
    latestIndex[kind] = index;
  }
  for (const MistakeCount &m : mistakes) {
    const MistakeCount &best = row.commonMistake;
    if (best.kind.isEmpty() || m.count > best.count ||
        (m.count == best.count && latestIndex[m.kind] > latestIndex[best.kind])) {
      row.commonMistake = m;
    }
  }
  row.nextLevel = nextLevelInOrder(ordered);
  return row;
}

std::vector<PupilSummary> summariseClass(const QStringList &pupils,
                                         const std::vector<AnswerRecord> &answers,
                                         const QDateTime &now) {
  QHash<QString, std::vector<AnswerRecord>> byPupil;
  for (const AnswerRecord &a : answers) {
    if (pupils.contains(a.pupil)) byPupil[a.pupil].push_back(a);
  }
  std::vector<PupilSummary> rows;
  rows.reserve(static_cast<size_t>(pupils.size()));
  for (const QString &pupil : pupils) rows.push_back(summarisePupil(pupil, byPupil[pupil], now));
  return rows;
}

std::array<DailySeries, 2> dailyShares(const std::vector<AnswerRecord> &answers,
                                       const QDate &today) {
  std::array<DailySeries, 2> series;
  series[0].practice = Practice::Reading;
  series[1].practice = Practice::Setting;
  const QDate first = today.addDays(1 - chartDays);
  for (DailySeries &s : series) {
    for (int d = 0; d < chartDays; ++d) s.days.push_back(DayShare{first.addDays(d), 0, 0});
  }
  for (const AnswerRecord &a : answers) {
    if (!counts(a)) continue;
    const qint64 d = first.daysTo(localDay(a.answeredAt));
    if (d < 0 || d >= chartDays) continue;
    DayShare &day = series[a.practice == Practice::Reading ? 0 : 1].days[static_cast<size_t>(d)];
    ++day.total;
    if (isRight(a)) ++day.right;
  }
  return series;
}

std::vector<AnswerLine> lastAnswers(const std::vector<AnswerRecord> &answers, int count) {
  const std::vector<const AnswerRecord *> ordered = inTimeOrder(answers);
  std::vector<AnswerLine> lines;
  for (auto it = ordered.rbegin(); it != ordered.rend() && int(lines.size()) < count; ++it) {
    const AnswerRecord &a = **it;
    lines.push_back(
        AnswerLine{a, timeText(a.askedHour, a.askedMinute), givenText(a), mistakeOf(a)});
  }
  return lines;
}

}  // namespace teacher
