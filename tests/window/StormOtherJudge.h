#pragma once
// The storm oracle's judge of the practices that have no judge of their own yet: it takes their
// questions as posed and an answer as right when every mark it shows is a check, so that the
// oracle's other rules (the face, the drags, the tally) still hold while they are in hand.

#include "StormJudge.h"

namespace storm {

class OtherJudge : public PracticeJudge {
 public:
  explicit OtherJudge(Sight &sight, QStringList judged) : sight_(sight), judged_(judged) {}

  bool chosen() const override { return !judged_.contains(fixture::practiceChosen(sight_.form())); }
  QString practiceName() const override { return fixture::practiceChosen(sight_.form()); }
  QString startLevel() const override { return fixture::cbLevel(sight_.form())->itemText(0); }
  bool needsMinutes() const override { return false; }
  bool judgePosed(const Posed &) override { return true; }
  // A question read off the face and typed into the boxes waits for its check, as reading's.
  bool answering(const BeforeTick &before) const override {
    return !before.locked && !(before.hour.isEmpty() && before.minute.isEmpty());
  }

  bool judgeCheck() override {
    const TForm71 &form = sight_.form();
    using fixture::Shown;
    bool right = fixture::markShown(fixture::txtResult1(form)) == Shown::Check &&
                 fixture::markShown(fixture::txtResult2(form)) == Shown::Check;
    if (auto *part = form.findChild<QLabel *>(QStringLiteral("txtPartMark"));
        part && part->isVisible() && !part->text().isEmpty()) {
      right = right && fixture::markShown(part) == Shown::Check;
    }
    last_ = QStringLiteral("%1 check").arg(practiceName());
    // A wrong setting's hands glide to the right time: played out, as for 撥鐘.
    Timer *glide = sight_.practice().glide().timGlide;
    for (int frame = 0; glide->Enabled() && frame < 100; ++frame) fixture::fire(glide);
    return right;
  }
  QString lastCheck() const override { return last_; }

 private:
  Sight &sight_;
  QStringList judged_;
  QString last_;
};

}  // namespace storm
