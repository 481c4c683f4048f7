#pragma once

#include <QString>
#include <optional>

#include "exercise/DayParts.h"
#include "practice/PracticePanel.h"

// What the practices of the time of day (一天的時間, 24小時制) need of their panel: the day strip
// with the sun or moon at a time and what children do then, the word of the part of the day, the
// choice of the part (上午, 中午, 下午, 晚上) with its mark, a digital clock, and the readout
// "電子鐘" that the pupil may switch on.
class DayPanel : public PracticePanel {
 public:
  // The strip with its marker at a time of day; none: the strip without a marker.
  virtual void showDay(std::optional<exercise::DayTime> time) = 0;
  // The word of the part of the day shown with the strip; empty: none.
  virtual void showPartWord(const QString &word) = 0;
  // The choice of the part: offered (cleared, for a new answer) or hidden.
  virtual void offerParts(bool offered) = 0;
  virtual std::optional<exercise::PartOfDay> chosenPart() const = 0;
  // The part's mark after a check: right, or wrong with the right part shown and the strip's
  // marker pulsing; none clears it.
  virtual void markPart(std::optional<bool> right, exercise::PartOfDay rightPart) = 0;
  // A digital clock showing a time on the 24-hour clock ("15:40"); none hides it.
  virtual void showDigital(std::optional<exercise::DayTime> time) = 0;
  // The 24-hour scale's hint ("24 小時刻度"): offered or not.
  virtual void offerHourScale(bool offered) = 0;
  // The readout "電子鐘": whether the pupil wants it, and the text it shows (empty: nothing).
  virtual bool readoutWanted() const = 0;
  virtual void showReadout(const QString &text) = 0;
};
