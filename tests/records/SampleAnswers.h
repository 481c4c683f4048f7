#pragma once

// Answers for the records tests: every field set, and told apart by their index.
#include <QTest>

#include "records/AnswerRecord.h"

inline records::AnswerRecord sampleAnswer(const QString &pupil, int index) {
  records::AnswerRecord r;
  r.id = QUuid::createUuid();
  r.pupil = pupil;
  // Whole milliseconds, in a zone of its own, so the offset is seen to be kept.
  r.answeredAt = QDateTime(QDate(2026, 12, 17), QTime(9, 15, 2, 250), Qt::OffsetFromUTC, 8 * 3600)
                     .addSecs(index);
  r.practice = records::allPractices[size_t(index) % records::allPractices.size()];
  r.level = QStringLiteral("五分");
  r.askedHour = 1 + index % 12;
  r.askedMinute = (index * 7) % 60;
  r.answerHour = index % 5 == 0 ? QString() : QString::number(r.askedHour);
  r.answerMinute = QStringLiteral("0%1").arg(index % 10);
  r.hourRight = index % 3 != 0;
  r.minuteRight = index % 4 != 0;
  r.seconds = 3.5 + index;
  r.hourHintShown = index % 2 == 0;
  r.minuteHintShown = index % 3 == 0;
  r.movedHands = index % 7 == 0;
  r.mistake = r.minuteRight ? QString() : QStringLiteral("長短針弄反");
  // The practices beyond the 12-hour face keep their texts; those of the day, the part's mark.
  if (r.practice != records::Practice::Reading && r.practice != records::Practice::Setting) {
    r.questionText =
        QStringLiteral("下午 %1:%2").arg(r.askedHour).arg(r.askedMinute, 2, 10, QLatin1Char('0'));
    r.answerText = index % 4 == 0 ? QStringLiteral("15:40") : QStringLiteral("3:00→7:00");
  }
  if (r.practice == records::Practice::TimeOfDay || r.practice == records::Practice::TwentyFour)
    r.partRight = index % 4 != 1;
  // Some answers of a round of today's practice, two goes at it.
  if (index % 3 == 1)
    r.round =
        QStringLiteral("7d1c2a10-0000-4000-8000-00000000000%1/go-%2").arg(index % 2).arg(index % 5);
  return r;
}

inline void compareAnswers(const records::AnswerRecord &got, const records::AnswerRecord &want) {
  QCOMPARE(got.id, want.id);
  QCOMPARE(got.pupil, want.pupil);
  QCOMPARE(got.answeredAt, want.answeredAt);
  QCOMPARE(got.answeredAt.offsetFromUtc(), want.answeredAt.offsetFromUtc());
  QCOMPARE(got.practice, want.practice);
  QCOMPARE(got.level, want.level);
  QCOMPARE(got.askedHour, want.askedHour);
  QCOMPARE(got.askedMinute, want.askedMinute);
  QCOMPARE(got.answerHour, want.answerHour.isNull() ? QStringLiteral("") : want.answerHour);
  QCOMPARE(got.answerMinute, want.answerMinute);
  QCOMPARE(got.hourRight, want.hourRight);
  QCOMPARE(got.minuteRight, want.minuteRight);
  QCOMPARE(got.seconds, want.seconds);
  QCOMPARE(got.hourHintShown, want.hourHintShown);
  QCOMPARE(got.minuteHintShown, want.minuteHintShown);
  QCOMPARE(got.movedHands, want.movedHands);
  QCOMPARE(got.mistake, want.mistake.isNull() ? QStringLiteral("") : want.mistake);
  QCOMPARE(got.questionText, want.questionText.isNull() ? QStringLiteral("") : want.questionText);
  QCOMPARE(got.answerText, want.answerText.isNull() ? QStringLiteral("") : want.answerText);
  QCOMPARE(got.partRight, want.partRight);
  QCOMPARE(got.round, want.round.isNull() ? QStringLiteral("") : want.round);
}
