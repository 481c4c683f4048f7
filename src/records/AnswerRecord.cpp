/*
 * Maps each practice to its display name and back, and a stored number back to its practice. Both
 * reverse lookups scan allPractices, so a name or number that no practice has gives nothing.
 */
#include "records/AnswerRecord.h"

namespace records {

QString practiceName(Practice practice) {
  switch (practice) {
    case Practice::Reading:
      break;
    case Practice::Setting:
      return QStringLiteral("撥鐘");
    case Practice::TimeOfDay:
      return QStringLiteral("一天的時間");
    case Practice::TwentyFour:
      return QStringLiteral("24小時制");
    case Practice::Elapsed:
      return QStringLiteral("經過多久");
    case Practice::Later:
      return QStringLiteral("再過多久");
  }
  // Reading breaks out of the switch to reach this line, as would a value matching no case.
  return QStringLiteral("讀鐘");
}

std::optional<Practice> practiceNamed(const QString &name) {
  for (Practice p : allPractices) {
    if (practiceName(p) == name) return p;
  }
  return std::nullopt;
}

std::optional<Practice> practiceNumbered(int number) {
  for (Practice p : allPractices) {
    if (static_cast<int>(p) == number) return p;
  }
  return std::nullopt;
}

}  // namespace records
