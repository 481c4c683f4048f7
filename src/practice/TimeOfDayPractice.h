#pragma once

#include <optional>

#include "exercise/DayParts.h"
#include "practice/Practice.h"

class DayPanel;

// 一天的時間: the face shows a time of a child's waking day, the day strip beside it shows the sun
// or the moon then and what children do; the pupil chooses 上午, 中午, 下午 or 晚上 and types the
// hour and the minute the face shows. Each of the three gets its own mark; a wrong part is
// corrected like a wrong box, with the strip's marker pulsing. Levels: 整點 and 半點 (grade 1),
// 五分 (grade 2).
//
// With automatic questions off the face keeps the time a teacher set on it, in the part of the
// day of the question before (or, where that part has no such hour, in the part that has it).
namespace practice {

class TimeOfDayPractice : public Practice {
 public:
  records::Practice kind() const override { return records::Practice::TimeOfDay; }
  QStringList levels() const override;
  int startLevel() const override { return 0; }
  bool readsTheFace() const override { return true; }
  bool answering(const Context &c) const override;
  void enter(Context &c) override;
  void leave(Context &c) override;
  void pose(Context &c) override;
  speech::Words questionWords(const Context &) const override { return {}; }
  void showListening(Context &, bool) override {}
  std::optional<Checked> check(Context &c, CheckAsked asked, QChar key) override;
  void faceDrawn(Context &c) override;

  const std::optional<exercise::DayTime> &asked() const { return asked_; }

 private:
  std::optional<exercise::DayTime> asked_;
  bool checked_ = false;
};

// The question text of the time-of-day practice.
inline const QString timeOfDayQuestionText = QStringLiteral("現在是什麼時候？");

}  // namespace practice
