#pragma once

#include <QString>
#include <optional>

#include "clock/ClockTime.h"
#include "clock/TimeLinePainter.h"
#include "exercise/DayParts.h"
#include "practice/PracticePanel.h"

// What the practices of time passing (經過多久, 再過多久) need of their panel. The big face is
// the end's (the time to count to, or the one the pupil sets); the panel, in place of the
// palettes, shows the start's face small with its caption, the question in words, the choice of
// the end's part of the day where the level crosses noon, and the hint "時間線"; the time line
// itself lies over the bottom of the big face while it shows.
class ElapsedPanel : public PracticePanel {
 public:
  // The start's face and what is written under it: the caption ("從", "開始") and the time as
  // the level shows it ("3:00", "上午 9:30", "22:00").
  virtual void showStart(const ClockTime &face, const QString &caption,
                         const QString &timeText) = 0;
  // What is written over the big face: "到 下午 2:15", or the question of 再過多久.
  virtual void showEndCaption(const QString &caption) = 0;
  // The choice of the end's part of the day: offered (cleared) or hidden; the pupil's choice;
  // its mark after a check (none clears it).
  virtual void offerParts(bool offered) = 0;
  virtual std::optional<exercise::PartOfDay> chosenPart() const = 0;
  virtual void markPart(std::optional<bool> right, exercise::PartOfDay rightPart) = 0;
  // The hint button "時間線": offered or not.
  virtual void offerTimeLine(bool offered) = 0;
  // The time line with what a screen reader reads of it, drawn as far as `progress` (0..1);
  // hidden when `content` is none.
  virtual void showTimeLine(const std::optional<timeline::Content> &content,
                            const QString &spoken, double progress) = 0;
};
