#pragma once

#include "practice/ClockLevels.h"
#include "practice/Practice.h"

// Reading the clock: the face shows a time, the pupil types its hour and minute and presses
// Enter in either box. Wrong boxes are corrected in yellow on red.
namespace practice {

// What is kept of a reading answer: the time shown, the boxes exactly as typed, and the kind of
// mistake when not both were right.
KeptAnswer keptReading(const ClockTime &shown, const QString &typedHour, const QString &typedMinute,
                       bool bothRight);

class ReadingPractice : public Practice {
 public:
  records::Practice kind() const override { return records::Practice::Reading; }
  QStringList levels() const override { return clockLevelNames(); }
  int startLevel() const override { return clockStartLevel(); }
  bool readsTheFace() const override { return true; }
  bool answering(const Context &c) const override;
  void enter(Context &c) override;
  void leave(Context &) override {}
  void pose(Context &c) override;
  speech::Words questionWords(const Context &) const override { return {}; }
  void showListening(Context &, bool) override {}
  std::optional<Checked> check(Context &c, CheckAsked asked, QChar key) override;
};

}  // namespace practice
