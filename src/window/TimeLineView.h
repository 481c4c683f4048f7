#pragma once

#include <QWidget>
#include <optional>

#include "clock/TimeLinePainter.h"

// The time line (時間數線) over the bottom of the big face, drawn with QPainter for the screen's
// density, as far as its progress. A screen reader reads its jumps in words.
class TimeLineView : public QWidget {
  Q_OBJECT

 public:
  explicit TimeLineView(QWidget *parent = nullptr);

  // Shows the line drawn as far as `progress`; none hides it.
  void showLine(const std::optional<timeline::Content> &content, const QString &spoken,
                double progress);
  double progress() const { return progress_; }
  const std::optional<timeline::Content> &content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  std::optional<timeline::Content> content_;
  double progress_ = 0;
};
