#pragma once

#include <optional>

#include "exercise/DayParts.h"
#include "practice/Practice.h"

// 24小時制: the 24-hour clock in two directions, each a group of three levels (下午整點,
// 下午晚上, 全天). Reading (讀…): the face with its part of the day (the word and the strip)
// asks for the 24-hour time, typed into the boxes (the hour box takes 0..23). Setting (撥…): a
// digital clock shows the 24-hour time; the pupil sets the hands (drag or hand keys, as in 撥鐘)
// and chooses the part of the day, then asks for a check. A hint "24 小時刻度" shows 13–24 inside
// the numerals.
namespace practice {

class TwentyFourPractice : public Practice {
 public:
  records::Practice kind() const override { return records::Practice::TwentyFour; }
  QStringList levels() const override;
  int startLevel() const override { return 0; }
  bool readsTheFace() const override { return reading_; }
  bool answering(const Context &c) const override;
  void enter(Context &c) override;
  void leave(Context &c) override;
  void pose(Context &c) override;
  speech::Words questionWords(const Context &c) const override;
  void showListening(Context &, bool) override {}
  std::optional<Checked> check(Context &c, CheckAsked asked, QChar key) override;
  void faceDrawn(Context &c) override;

  const std::optional<exercise::DayTime> &asked() const { return asked_; }
  bool reading() const { return reading_; }
  ClockTime start() const { return start_; }
  bool checked() const { return checked_; }

 private:
  std::optional<Checked> checkReading(Context &c, QChar key);
  std::optional<Checked> checkSetting(Context &c, CheckAsked asked, QChar key);

  std::optional<exercise::DayTime> asked_;
  bool reading_ = true;  // the direction of the question in hand
  ClockTime start_;
  bool checked_ = false;
};

// The direction and level of an index into TwentyFourPractice::levels().
exercise::Hour24Direction hour24DirectionOf(int level);
exercise::Hour24Level hour24LevelOf(int level);

}  // namespace practice
