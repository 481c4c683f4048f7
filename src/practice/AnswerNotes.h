#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "clock/ClockTime.h"
#include "exercise/ExerciseControls.h"
#include "exercise/Levels.h"
#include "practice/Practice.h"
#include "records/AnswerRecord.h"

// What the window notes about the question in hand, so that a checked answer can be kept: when
// the pupil first saw it, which hints were asked for, whether the hands were moved, and the
// marks the check gave. No widgets and no clock of its own: times come in as milliseconds on
// one steady clock.
namespace practice {

class AnswerNotes {
 public:
  // A new question of the level was posed: everything noted of the last one is forgotten.
  void questionPosed(const QString &level);
  // A frame was drawn; the first one after the question was posed starts its time.
  void frameShown(qint64 ms);
  void hintShown(AnswerBox box);
  // The hands were turned (dragged or keyed) to another time.
  void handsMoved();
  // The check's mark for one hand.
  void markSeen(AnswerBox box, bool right);

  bool hasMarks() const { return hourMark_.has_value() && minuteMark_.has_value(); }

  // The answer as the records keep it, for a check at `checkedMs`, answered at `at` (local time
  // with its offset), by `pupil`, of the practice. It gets a new id.
  records::AnswerRecord record(const QString &pupil, records::Practice practice,
                               const KeptAnswer &answer, qint64 checkedMs,
                               const QDateTime &at) const;

 private:
  QString level_;
  std::optional<qint64> firstFrameMs_;
  bool framePending_ = false;
  bool hourHint_ = false;
  bool minuteHint_ = false;
  bool handsMoved_ = false;
  std::optional<bool> hourMark_;
  std::optional<bool> minuteMark_;
};

}  // namespace practice
