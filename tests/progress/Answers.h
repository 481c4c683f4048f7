/*
 * Builds answer records for the teacher's view tests. answerOf fills each field of one record from
 * what a pupil was asked and typed, and rightAnswer makes a right reading from it by typing the
 * asked numbers back.
 */
#pragma once

// Answers for the teacher's view tests: one answer made from what a pupil did.
#include <QDateTime>
#include <QUuid>

#include "records/AnswerRecord.h"

inline records::AnswerRecord answerOf(const QString &pupil, const QDateTime &when,
                                      const QString &level, int hour, int minute,
                                      const QString &typedHour, const QString &typedMinute,
                                      bool hourRight, bool minuteRight,
                                      const QString &mistake = QString(), bool moved = false,
                                      records::Practice practice = records::Practice::Reading) {
  records::AnswerRecord r;
  // Each record gets a fresh random id, so two records built from the same arguments still differ
  // by id.
  r.id = QUuid::createUuid();
  r.pupil = pupil;
  r.answeredAt = when;
  r.practice = practice;
  r.level = level;
  r.askedHour = hour;
  r.askedMinute = minute;
  r.answerHour = typedHour;
  r.answerMinute = typedMinute;
  r.hourRight = hourRight;
  r.minuteRight = minuteRight;
  // The time taken is fixed at 4.2 seconds for every answer built here.
  r.seconds = 4.2;
  r.movedHands = moved;
  r.mistake = mistake;
  return r;
}

// A right reading of H:MM.
inline records::AnswerRecord rightAnswer(const QString &pupil, const QDateTime &when,
                                         const QString &level, int hour, int minute) {
  // The typed text is QString::number of the asked values, so minute 5 is typed as "5", not "05".
  return answerOf(pupil, when, level, hour, minute, QString::number(hour), QString::number(minute),
                  true, true);
}
