#pragma once

#include <QWidget>

// A row of stars, one for each question of a round: gold for a right answer, grey outlined for
// the others, wrapping to a second row when they do not fit.
class RoundStars : public QWidget {
  Q_OBJECT

 public:
  explicit RoundStars(QWidget *parent);

  void setStars(int right, int total);
  int right() const { return right_; }
  int total() const { return total_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int perRow() const;

  int right_ = 0;
  int total_ = 0;
};
