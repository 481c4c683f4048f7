/*
 * Reads `--practice` and `--level` into a StartChoiceResult: nothing when neither is given,
 * otherwise the named practice (or the first one) with the named level (or that practice's start
 * level), or an error that lists the valid names. The practice is settled first, because a level
 * name is looked up only among the chosen practice's own levels.
 */
#include "entry/StartChoice.h"

#include <QCommandLineParser>

#include "practice/Practices.h"

namespace {

// A leading newline, then each name on its own line with a two-space indent: {"A", "B"} gives "\n
// A\n  B".
QString oneALine(const QStringList &names) {
  return QStringLiteral("\n  ") + names.join(QStringLiteral("\n  "));
}

}  // namespace

StartChoiceResult readStartChoice(const QStringList &args) {
  QCommandLineParser parser;
  const QCommandLineOption practiceOption(QStringLiteral("practice"), QString(),
                                          QStringLiteral("NAME"));
  const QCommandLineOption levelOption(QStringLiteral("level"), QString(), QStringLiteral("NAME"));
  parser.addOptions({practiceOption, levelOption});
  parser.parse(args);
  StartChoiceResult result;
  if (!parser.isSet(practiceOption) && !parser.isSet(levelOption)) return result;

  const auto practices = practice::makePractices();
  QStringList practiceNames;
  for (const auto &p : practices) practiceNames << p->name();
  // Without `--practice` the first practice is the default, so a `--level` alone is looked up in
  // its levels.
  const practice::Practice *chosen = practices.front().get();
  if (parser.isSet(practiceOption)) {
    const QString name = parser.value(practiceOption).trimmed();
    const int at = practiceNames.indexOf(name);
    if (at < 0) {
      result.error =
          QStringLiteral("沒有「%1」這個練習。練習有：").arg(name) + oneALine(practiceNames);
      return result;
    }
    chosen = practices[static_cast<size_t>(at)].get();
  }
  StartChoice choice{chosen->kind(), chosen->startLevel()};
  if (parser.isSet(levelOption)) {
    const QString name = parser.value(levelOption).trimmed();
    // The trimmed text must match a level name exactly; its index becomes StartChoice::level.
    const int at = chosen->levels().indexOf(name);
    if (at < 0) {
      result.error =
          QStringLiteral("「%1」沒有「%2」這個程度。程度有：").arg(chosen->name(), name) +
          oneALine(chosen->levels());
      return result;
    }
    choice.level = at;
  }
  result.choice = choice;
  return result;
}
