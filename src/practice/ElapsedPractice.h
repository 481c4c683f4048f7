#pragma once

#include <optional>

#include "exercise/Elapsed.h"
#include "practice/Practice.h"
#include "practice/TimeLineShow.h"
#include "speech/ElapsedWords.h"

// 經過多久: the start's face small beside the big face of the end ("從" and "到", with the part
// of the day where the level crosses noon and 24-hour digits at the top level); the pupil types
// "經過 [ ] 小時 [ ] 分鐘" and presses Enter. Each box gets its mark and a wrong box its
// correction; after a wrong answer (and on the hint "時間線" before it) the time line is drawn
// jump by jump while the big face's hands turn from the start to the end.
namespace practice {

class ElapsedPractice : public Practice {
 public:
  records::Practice kind() const override { return records::Practice::Elapsed; }
  QStringList levels() const override;
  int startLevel() const override { return 0; }
  bool readsTheFace() const override { return false; }
  bool handsFixed() const override { return true; }
  bool answering(const Context &c) const override;
  void enter(Context &c) override;
  void leave(Context &c) override;
  void pose(Context &c) override;
  speech::Words questionWords(const Context &c) const override;
  void showListening(Context &, bool) override {}
  std::optional<Checked> check(Context &c, CheckAsked asked, QChar key) override;
  bool holdsNextQuestion() const override { return line_.moving(); }
  void interrupt(Context &) override { line_.finish(); }
  void hintAsked(Context &c) override;

  const std::optional<exercise::HowLongQuestion> &question() const { return question_; }
  const TimeLineShow &timeLine() const { return line_; }

 private:
  std::optional<exercise::HowLongQuestion> question_;
  bool checked_ = false;
  TimeLineShow line_;
};

// How a time of the time-passing practices is said: with its part of the day where the level
// shows it, and 隔天 on the next day.
speech::SpokenTime spokenTime(exercise::Moment moment, exercise::ElapsedLevel level, bool nextDay);

// The texts of the time-passing practices, beside the boxes and over the big face.
inline const QString howLongQuestionText = QStringLiteral("經過多久？");

}  // namespace practice
