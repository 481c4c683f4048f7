#pragma once

#include <QLabel>

// A yellow banner over the window that says what went wrong with the records, once. The pupil may
// click it away; it never takes the focus.
class Banner : public QLabel {
  Q_OBJECT

 public:
  explicit Banner(QWidget *parent = nullptr);

  // Shows the message over everything else; an empty message hides the banner.
  void tell(const QString &message);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
};
