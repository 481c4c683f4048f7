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
  QRect nameRect() const { return nameRect_; }
  QRect seatRect() const { return seatRect_; }
  QFont nameFont() const { return nameFont_; }
  int nameFlags() const { return nameFlags_; }

  QSize sizeHint() const override { return {120, 56}; }
  QSize minimumSizeHint() const override { return {48, 32}; }

 protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  void fit();

  std::optional<int> seat_;
  QFont seatFont_;
  QFont nameFont_;
  int nameFlags_ = 0;
  QRect seatRect_;
  QRect nameRect_;
};
