#pragma once

#include <optional>

#include "exercise/Elapsed.h"
#include "practice/Practice.h"
#include "practice/TimeLineShow.h"

// 再過多久: the start's face small, the question over the big face ("再過 1 小時 25 分鐘是幾點
// 幾分？", or "… 以前" at the top two levels); the pupil sets the big face's hands from the start
// (drag or hand keys, as in 撥鐘) and, where the level crosses noon, chooses the part of the day,
// then asks for a check. Wrong hands glide to the answer and the time line shows the way; the
// hint "時間線" before the check draws the jumps with the end left for the pupil to find.
namespace practice {

class LaterPractice : public Practice {
 public:
  records::Practice kind() const override { return records::Practice::Later; }
  QStringList levels() const override;
  int startLevel() const override { return 0; }
  bool readsTheFace() const override { return false; }
  bool answering(const Context &) const override { return false; }
  void enter(Context &c) override;
  void leave(Context &c) override;
  void pose(Context &c) override;
  speech::Words questionWords(const Context &c) const override;
  void showListening(Context &, bool) override {}
  std::optional<Checked> check(Context &c, CheckAsked asked, QChar key) override;
  bool holdsNextQuestion() const override { return line_.moving(); }
  void interrupt(Context &) override { line_.finish(); }
  void hintAsked(Context &c) override;

  const std::optional<exercise::WhatTimeQuestion> &question() const { return question_; }
  bool checked() const { return checked_; }
  const TimeLineShow &timeLine() const { return line_; }

 private:
  std::optional<exercise::WhatTimeQuestion> question_;
  bool checked_ = false;
  TimeLineShow line_;
};

// The question as it is written over the big face: 再過 1 小時 25 分鐘是幾點幾分？ or
// 1 小時 25 分鐘以前是幾點幾分？
QString whatTimeQuestionText(const exercise::WhatTimeQuestion &question);

}  // namespace practice
