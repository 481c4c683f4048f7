#pragma once

#include <optional>

#include "practice/ClockLevels.h"
#include "practice/Practice.h"

// Setting the clock: the boxes show a target time read-only, the hands start elsewhere, and the
// pupil turns them to the target and asks for a check (Enter on the face or in a box, or the
// button "核對"). After a wrong setting the hands glide to the target.
//
// With automatic question mode off, the first target is the time the clock shows (a teacher may
// have set it by dragging), and it stays for every question until the practice is left.
namespace practice {

// What is kept of a setting: the target, the time the hands were set to (twelve o'clock as 12),
// and the kind of mistake when it is not the target.
KeptAnswer keptSetting(const ClockTime &target, const ClockTime &hands, bool bothRight);

class SettingPractice : public Practice {
 public:
  records::Practice kind() const override { return records::Practice::Setting; }
  QStringList levels() const override { return clockLevelNames(); }
  int startLevel() const override { return clockStartLevel(); }
  bool readsTheFace() const override { return false; }
  bool answering(const Context &) const override { return false; }
  void enter(Context &c) override;
  void leave(Context &c) override;
  void pose(Context &c) override;
  speech::Words questionWords(const Context &c) const override;
  void showListening(Context &c, bool listeningOnly) override;
  std::optional<Checked> check(Context &c, CheckAsked asked, QChar key) override;

  // The question in hand, for the view and the tests.
  const std::optional<ClockTime> &target() const { return target_; }
  ClockTime start() const { return start_; }
  bool checked() const { return checked_; }

 private:
  std::optional<ClockTime> target_;
  ClockTime start_;
  bool checked_ = false;
};

}  // namespace practice
