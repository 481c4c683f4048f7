/*
 * Marks answers of the three time-of-day checks and picks one kind for a wrong answer. Each judge
 * first sets the part, hour and minute marks and returns at once when all are right. Otherwise it
 * tries the kinds in a fixed order: unfinished boxes, then the missing part or the 24-hour kinds,
 * then the hands' kinds from Mistakes.h, and the part's kinds only when the hands are right. The
 * Midnight flag lets one part check count a 12:xx mix-up as noon against midnight only where
 * midnight is taught.
 */
#include "exercise/DayMistakes.h"

namespace exercise {

namespace {

// Only with Taught does partMistake report NoonMidnightSwapped for a wrong part at 12:xx.
enum class Midnight { Taught, NotTaught };

bool blank(const QString &text) {
  return text.trimmed().isEmpty();
}

// A typed hour as a number: ASCII digits only, at most two of them (what a box holds).
std::optional<int> typedHourNumber(const QString &text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 2) return std::nullopt;
  for (QChar c : t) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  // " 7" trims to "7" and gives 7; "07" also gives 7, and the callers' exact-text comparison still
  // tells the two apart.
  return t.toInt();
}

bool beforeNoon(PartOfDay part) {
  return part == PartOfDay::Morning;
}
bool afterNoonOnly(PartOfDay part) {
  return part == PartOfDay::Afternoon || part == PartOfDay::Evening;
}

// The kind of a wrong part, the hands being right.
DayMistake partMistake(const DayTime &asked, PartOfDay chosen, Midnight midnight) {
  const PartOfDay right = partOf(asked);
  if (chosen == right) return DayMistake::None;
  // Asked 0:30 shows face hour 12 and is Morning, so choosing Noon gives NoonMidnightSwapped;
  // asked 12:15 with Morning chosen gives the same.
  if (midnight == Midnight::Taught && faceTime(asked).hour == 12 &&
      ((right == PartOfDay::Morning && chosen == PartOfDay::Noon) ||
       (right == PartOfDay::Noon && chosen == PartOfDay::Morning))) {
    return DayMistake::NoonMidnightSwapped;
  }
  // Noon lies in neither half, so Noon chosen for 15:00, or Afternoon for 12:00, falls through to
  // OtherPart.
  if ((beforeNoon(right) && afterNoonOnly(chosen)) ||
      (afterNoonOnly(right) && beforeNoon(chosen))) {
    return DayMistake::MorningAfternoonSwapped;
  }
  return DayMistake::OtherPart;
}

// The 24-hour kinds of a typed hour that is not the asked one.
DayMistake hour24Mistake(int asked, int typed) {
  // Asked 15 with 3 typed gives TwelveMissing; asked 3 with 15 typed gives TwelveExtra; asked 12
  // with 0 typed gives the swap. When none fits, the result is None and the caller goes on to the
  // reading check.
  if ((asked == 12 && typed == 0) || (asked == 0 && typed == 12)) {
    return DayMistake::NoonMidnightSwapped;
  }
  if (asked >= 13 && typed == asked - 12) return DayMistake::TwelveMissing;
  if (asked >= 1 && asked <= 11 && typed == asked + 12) return DayMistake::TwelveExtra;
  return DayMistake::None;
}

}  // namespace

QString dayMistakeName(DayMistake mistake) {
  switch (mistake) {
    case DayMistake::None:
      return QString();
    case DayMistake::NoPart:
      return QStringLiteral("沒有選時段");
    case DayMistake::NoonMidnightSwapped:
      return QStringLiteral("中午和午夜弄反");
    case DayMistake::MorningAfternoonSwapped:
      return QStringLiteral("上午下午弄反");
    case DayMistake::OtherPart:
      return QStringLiteral("時段選錯");
    case DayMistake::TwelveMissing:
      return QStringLiteral("少加 12");
    case DayMistake::TwelveExtra:
      // TwelveExtra leaves the switch, and its name is returned after it.
      break;
  }
  return QStringLiteral("多加 12");
}

QString DayVerdict::kindName() const {
  if (dayKind != DayMistake::None) return dayMistakeName(dayKind);
  return mistakeName(handsKind);
}

DayVerdict judgeTimeOfDay(const DayTime &asked, std::optional<PartOfDay> chosen,
                          const QString &typedHour, const QString &typedMinute) {
  const ClockTime face = faceTime(asked);
  DayVerdict v;
  v.partRight = chosen == partOf(asked);
  // The texts are compared exactly: "05" or "5 " typed for 5 is marked wrong.
  v.hourRight = typedHour == QString::number(face.hour);
  v.minuteRight = typedMinute == QString::number(face.minute);
  if (v.allRight()) return v;

  // An empty box counts before a missing part, so an unfinished answer is NoAnswer even when no
  // part was chosen.
  if (blank(typedHour) || blank(typedMinute)) {
    v.handsKind = Mistake::NoAnswer;
  } else if (!chosen) {
    v.dayKind = DayMistake::NoPart;
  } else if (!v.hourRight || !v.minuteRight) {
    v.handsKind = readingMistake(face, typedHour, typedMinute);
  } else {
    // Reached only when both boxes are right, so the part alone explains the mistake.
    v.dayKind = partMistake(asked, *chosen, Midnight::NotTaught);
  }
  return v;
}

DayVerdict judgeHour24Reading(const DayTime &asked, const QString &typedHour,
                              const QString &typedMinute) {
  DayVerdict v;
  v.hourRight = typedHour == QString::number(asked.hour24);
  v.minuteRight = typedMinute == QString::number(asked.minute);
  if (v.allRight()) return v;

  if (blank(typedHour) || blank(typedMinute)) {
    v.handsKind = Mistake::NoAnswer;
    return v;
  }
  const std::optional<int> hour = typedHourNumber(typedHour);
  // Only a parsed hour that differs from the asked one is tried against the 24-hour kinds; an hour
  // with no such kind falls through to the reading check.
  if (hour && *hour != asked.hour24) {
    v.dayKind = hour24Mistake(asked.hour24, *hour);
    if (v.dayKind != DayMistake::None) return v;
  }
  // The typed hour as the face hour it stands for; a text that is not a plain 24-hour hour
  // ("03", "24", "a") goes to the reading check as typed, which does not take it.
  QString faceHour = typedHour;
  if (hour && *hour < 24 && typedHour == QString::number(*hour)) {
    // Typed "16" for 15:40: faceTime({16, 0}) gives hour 4, so readingMistake compares face 3:40
    // with "4" and "40". "03" differs from QString::number(3), so it is passed on as typed.
    faceHour = QString::number(faceTime({*hour, 0}).hour);
  }
  v.handsKind = readingMistake(faceTime(asked), faceHour, typedMinute);
  return v;
}

DayVerdict judgeHour24Setting(const DayTime &asked, const ClockTime &set,
                              std::optional<PartOfDay> chosen) {
  const ClockTime face = faceTime(asked);
  DayVerdict v;
  v.partRight = chosen == partOf(asked);
  // Comparing modulo 12 lets a set hour of 0 agree with the face's 12.
  v.hourRight = set.hour % 12 == face.hour % 12;
  v.minuteRight = set.minute == face.minute;
  if (v.allRight()) return v;

  if (!chosen) {
    v.dayKind = DayMistake::NoPart;
  } else if (!v.hourRight || !v.minuteRight) {
    v.handsKind = settingMistake(face, set);
  } else {
    // Here midnight is taught, so a wrong part at 12:xx can be NoonMidnightSwapped.
    v.dayKind = partMistake(asked, *chosen, Midnight::Taught);
  }
  return v;
}

}  // namespace exercise
