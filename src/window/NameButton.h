#pragma once

#include <QFont>
#include <QPushButton>
#include <QRect>
#include <optional>

// One pupil's button on the name picker: the seat number large at the left, the name beside it
// in the largest size (up to kLargestNamePixels) at which the whole name fits the button, on one
// line or wrapped onto more. Its text is the name, its accessible name the number and the name
// ("17 王小明"). It takes the size the picker's grid gives it; its size hint asks for little.
class NameButton : public QPushButton {
  Q_OBJECT

 public:
  static constexpr int kLargestNamePixels = 40;
  static constexpr int kSmallestNamePixels = 8;

  NameButton(const QString &name, std::optional<int> seat, QWidget *parent);

  std::optional<int> seat() const { return seat_; }
  // Where and how the name is drawn at the button's present size.
  QRect nameRect() const { return fitted().nameRect; }
  QRect seatRect() const { return fitted().seatRect; }
  QFont nameFont() const { return fitted().nameFont; }
  int nameFlags() const { return fitted().nameFlags; }

  QSize sizeHint() const override { return {120, 56}; }
  QSize minimumSizeHint() const override { return {48, 32}; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  struct Fit {
    QSize size;  // the button's size it was worked out for
    QFont seatFont;
    QFont nameFont;
    int nameFlags = 0;
    QRect seatRect;
    QRect nameRect;
  };
  // Worked out when first needed at a size (a paint, mostly), not at every resize on the way.
  const Fit &fitted() const;

  std::optional<int> seat_;
  mutable std::optional<Fit> fit_;
};
