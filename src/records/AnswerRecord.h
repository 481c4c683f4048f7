#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <array>
#include <optional>

// One checked question as the records keep it. Plain data: the window fills it in when an answer
// is checked, the store writes it, the export reads it back. Every answer carries its own id, so
// that a resend after a lost reply is never counted twice.
namespace records {

// Every practice the program offers, as the records keep it (by its number: never renumber).
enum class Practice {
  Reading = 0,     // 讀鐘
  Setting = 1,     // 撥鐘
  TimeOfDay = 2,   // 一天的時間
  TwentyFour = 3,  // 24小時制
  Elapsed = 4,     // 經過多久
  Later = 5,       // 再過多久
};

struct AnswerRecord {
  QUuid id;              // made once, when the answer is checked
  QString pupil;         // the name as the class list holds it
  QDateTime answeredAt;  // local time with its offset from UTC
  Practice practice = Practice::Reading;
  QString level;       // the level's name, among the practice's levels: 整點, 半點, ...
  int askedHour = 12;  // the time asked: hour 1..12, minute 0..59
  int askedMinute = 0;
  // The answer: the typed hour and minute exactly as typed (an empty box stays empty), or, when
  // setting the clock, the time the hands were set to ("4", "40").
  QString answerHour;
  QString answerMinute;
  bool hourRight = false;
  bool minuteRight = false;
  double seconds = 0;  // from the question's first frame to the check
  bool hourHintShown = false;
  bool minuteHintShown = false;
  // The pupil moved the hands before answering a reading question: kept, but marked, and not
  // counted towards a level.
  bool movedHands = false;
  // The kind of mistake of a wrong answer (長短針弄反, ...); empty for a right one.
  QString mistake;
  // The practices beyond the 12-hour face: the question and the answer as a teacher reads them
  // ("下午 3:40", "15:40", "3:00→7:00"); empty: "h:mm" of the asked time and the answer's boxes.
  QString questionText;
  QString answerText;
  // The part of the day's mark, where the practice asks for one.
  std::optional<bool> partRight;
  // The round of today's practice the answer was given in (RoundId.h); empty: none.
  QString round;
};

// 讀鐘, 撥鐘, 一天的時間, 24小時制, 經過多久 or 再過多久.
QString practiceName(Practice practice);
// The practice of that name; nothing for a name no practice has.
std::optional<Practice> practiceNamed(const QString &name);
// The practice of that number (as the records keep it); nothing for a number no practice has.
std::optional<Practice> practiceNumbered(int number);

// Every practice, in the order of their numbers (the order the choices offer them).
constexpr std::array<Practice, 6> allPractices = {Practice::Reading,   Practice::Setting,
                                                  Practice::TimeOfDay, Practice::TwentyFour,
                                                  Practice::Elapsed,   Practice::Later};

}  // namespace records
