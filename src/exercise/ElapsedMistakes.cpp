/*
 * Judges answers to the elapsed-time questions and names the kind of each wrong answer.
 * judgeHowLong compares the two typed boxes with the right hours and minutes, then tests the typed
 * numbers against each known slip in turn. judgeWhatTime compares the set hands and the chosen
 * part of day with the answer moment. It then tests the pupil's time against the other direction,
 * an hour off and a wrong part, and hands the rest to the hand-setting kinds of Mistakes.h. In
 * both else-if chains the first test that matches decides the kind.
 */
#include "exercise/ElapsedMistakes.h"

#include <cstdlib>

namespace exercise {

namespace {

// A typed box as a number: ASCII digits only, at most three of them.
std::optional<int> typedNumber(const QString &text) {
  // The text is trimmed here, unlike the exact comparison in judgeHowLong, so " 4" counts as the
  // number 4 when a kind is sought.
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 3) return std::nullopt;
  for (QChar c : t) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  return t.toInt();
}

// Whether the question passes 12 o'clock (noon or midnight) on its way.
bool passesTwelve(const HowLongQuestion &question) {
  constexpr int halfDay = 12 * 60;
  // Using end - 1 keeps an end exactly at 12:00 from counting: 9:00 → 12:00 gives 0 and 0, so it
  // does not pass, while 11:00 → 13:00 gives 0 and 1.
  return question.start.minutes / halfDay != (question.end.minutes - 1) / halfDay;
}

int modulo(int value, int base) {
  // The % operator keeps the sign of the value, so adding base once makes -60 modulo 720 come out
  // as 660.
  return ((value % base) + base) % base;
}

ElapsedMistake fromSetting(Mistake mistake) {
  switch (mistake) {
    case Mistake::HandsSwapped:
      return ElapsedMistake::HandsSwapped;
    case Mistake::MinuteOnNumeral:
      return ElapsedMistake::MinuteOnNumeral;
    case Mistake::HourLeftOnHour:
      return ElapsedMistake::HourLeftOnHour;
    case Mistake::FiveMinutesOff:
      return ElapsedMistake::FiveMinutesOff;
    case Mistake::OneMinuteOff:
      return ElapsedMistake::OneMinuteOff;
    // Any other kind from Mistakes.h becomes Other.
    default:
      return ElapsedMistake::Other;
  }
}

}  // namespace

QString elapsedMistakeName(ElapsedMistake mistake) {
  switch (mistake) {
    case ElapsedMistake::None:
      return QString();
    case ElapsedMistake::NoAnswer:
      return mistakeName(Mistake::NoAnswer);
    case ElapsedMistake::BorrowedHundred:
      return QStringLiteral("一小時當一百分");
    case ElapsedMistake::NumeralsCounted:
      return QStringLiteral("數了數字不是間隔");
    case ElapsedMistake::OneHourOff:
      return QStringLiteral("差一小時");
    case ElapsedMistake::TwelveHoursOff:
      return QStringLiteral("跨中午算錯");
    case ElapsedMistake::Swapped:
      return QStringLiteral("時分弄反");
    case ElapsedMistake::DirectionSwapped:
      return QStringLiteral("往前往後弄反");
    case ElapsedMistake::HandsSwapped:
      return mistakeName(Mistake::HandsSwapped);
    case ElapsedMistake::MinuteOnNumeral:
      return mistakeName(Mistake::MinuteOnNumeral);
    case ElapsedMistake::HourLeftOnHour:
      return mistakeName(Mistake::HourLeftOnHour);
    case ElapsedMistake::FiveMinutesOff:
      return mistakeName(Mistake::FiveMinutesOff);
    case ElapsedMistake::OneMinuteOff:
      return mistakeName(Mistake::OneMinuteOff);
    case ElapsedMistake::Other:
      break;
  }
  return mistakeName(Mistake::Other);
}

HowLongJudgement judgeHowLong(const HowLongQuestion &question, const QString &typedHour,
                              const QString &typedMinute) {
  const int hours = question.minutes() / 60, minutes = question.minutes() % 60;
  HowLongJudgement judgement;
  // The texts are compared exactly, without trimming, so "04", " 4" and "4 " all get a wrong mark
  // even where the kind below reads them as 4.
  judgement.hourRight = typedHour == QString::number(hours);
  judgement.minuteRight = typedMinute == QString::number(minutes);
  if (judgement.hourRight && judgement.minuteRight) {
    judgement.mistake = ElapsedMistake::None;
    return judgement;
  }
  // This is checked after the right case, so one empty box makes the answer NoAnswer even when the
  // other box is right.
  if (typedHour.trimmed().isEmpty() || typedMinute.trimmed().isEmpty()) {
    judgement.mistake = ElapsedMistake::NoAnswer;
    return judgement;
  }
  const std::optional<int> h = typedNumber(typedHour), m = typedNumber(typedMinute);
  // Text that is not a number keeps the default kind, Other.
  if (!h || !m) return judgement;

  // The hours of the day, the next day's counting on from 24, as a pupil subtracts them.
  const int startHour = question.start.minutes / 60, endHour = question.end.minutes / 60;
  const int startMinute = question.start.minute(), endMinute = question.end.minute();
  // Hours count from the first day's midnight, so 23:00 → 2:00 the next day gives 26 − 23 = 3.
  const int hourDifference = endHour - startHour;
  ElapsedMistake &kind = judgement.mistake;
  // Worked: 2:50 → 4:10 is 1:20. endMinute 10 is below 50, so 1:60 or 2:60 matches, because 60 =
  // 100 + 10 − 50.
  if (endMinute < startMinute && *m == 100 + endMinute - startMinute &&
      (*h == hourDifference - 1 || *h == hourDifference)) {
    kind = ElapsedMistake::BorrowedHundred;
  } else if (*m == minutes && *h == hourDifference + 1) {
    kind = ElapsedMistake::NumeralsCounted;
  } else if (*m == minutes && std::abs(*h - hours) == 1) {
    kind = ElapsedMistake::OneHourOff;
  } else if (passesTwelve(question) && *m == minutes && std::abs(*h - hours) == 12) {
    kind = ElapsedMistake::TwelveHoursOff;
  } else if (hours != minutes && *h == minutes && *m == hours) {
    kind = ElapsedMistake::Swapped;
  }
  return judgement;
}

WhatTimeJudgement judgeWhatTime(const WhatTimeQuestion &question, ElapsedLevel level,
                                const ClockTime &hands, std::optional<PartOfDay> part) {
  const Moment answer = question.answer();
  const ClockTime target = answer.clock();
  // The hands are normalised onto 1..12, so 0 and 12 both compare as 12.
  const int handsHour = modulo(hands.hour, 12) == 0 ? 12 : modulo(hands.hour, 12);
  const bool withPart = showsPartOfDay(level);

  WhatTimeJudgement judgement;
  judgement.hourRight = handsHour == target.hour;
  judgement.minuteRight = hands.minute == target.minute;
  // The part is checked by combining it with the answer's face hour into a 24-hour hour. For
  // 14:15, 下午 gives 14 and is right while 上午 gives 2; for 12:30, 中午 and 下午 both give 12.
  judgement.partRight =
      !withPart || (part && hour24In(*part, target.hour) == modulo(answer.hour24(), 24));
  ElapsedMistake &kind = judgement.mistake;
  const bool handsRight = judgement.hourRight && judgement.minuteRight;
  if (handsRight && judgement.partRight) {
    kind = ElapsedMistake::None;
    return judgement;
  }

  // Whether the pupil's answer is the given moment: with the part of day where one was chosen,
  // on the face alone otherwise.
  const auto setAt = [&](int minutes) {
    if (withPart && part) {
      // With a part chosen, the pupil's set hour and part are compared with the moment over the
      // whole day, modulo 1440.
      return modulo(hour24In(*part, handsHour) * 60 + hands.minute - minutes, 24 * 60) == 0;
    }
    // On the face alone, times 12 hours apart match (modulo 720).
    return modulo(handsHour * 60 + hands.minute - minutes, 12 * 60) == 0;
  };
  // This is the moment the other direction would give: the start plus the duration when earlier
  // was asked, and the start minus it otherwise.
  const int otherWay = question.start.minutes + (question.earlier ? 1 : -1) * question.minutes;
  if (setAt(otherWay)) {
    kind = ElapsedMistake::DirectionSwapped;
  } else if (setAt(answer.minutes + 60) || setAt(answer.minutes - 60)) {
    kind = ElapsedMistake::OneHourOff;
  } else if (handsRight && part) {
    kind = ElapsedMistake::TwelveHoursOff;
  } else if (handsRight) {
    kind = ElapsedMistake::NoAnswer;  // the part of day was not chosen
  } else {
    // Everything left is classified by how the hands differ from the face target; the part is not
    // considered.
    kind = fromSetting(settingMistake(target, hands));
  }
  return judgement;
}

}  // namespace exercise
