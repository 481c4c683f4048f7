#pragma once

// The panel of controls a practice has beside the face, in place of the palettes, as the view
// makes it. Each practice that has one says what it needs of it in an interface of its own that
// derives from this (DayPanel...), and finds its panel through PracticeView::panel().
class PracticePanel {
 public:
  virtual ~PracticePanel() = default;
};
