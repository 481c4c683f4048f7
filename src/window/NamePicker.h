#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "records/ClassList.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class NameButton;

// Who is practising: one large button a pupil of the class list, the seat number large beside
// the name, and "訪客" (a guest, whose answers are not kept) in the top right corner, always in
// view. It covers the practice window until a name is picked. The pupils stand in seat order,
// those without a number after them in the list's order; up to 40 fit the window without
// scrolling (more than that scroll, 訪客 staying where it is). Tab and the arrow keys walk the
// buttons, Enter or Space picks; a pupil may also type their number and Enter (Escape clears it).
class NamePicker : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFitWithoutScrolling = 40;

  explicit NamePicker(QWidget *parent);

  void setPupils(const QList<records::ListedPupil> &pupils);
  // Pupils without seat numbers, in this order.
  void setNames(const QStringList &names);
  // The names as the buttons show them, in order.
  QStringList names() const;
  // Covers the parent and gives the first button the focus.
  void open();
  // The pupils' buttons in order, then 訪客.
  QList<QPushButton *> buttons() const { return buttons_; }
  // The number typed so far; empty when none.
  QString typedSeat() const { return typed_; }

 signals:
  // The pupil's name, or an empty name for a guest.
  void picked(const QString &name);

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  // A digit, Backspace, Escape or Enter after a number: true when the key was the number's.
  bool numberKey(QKeyEvent *event);
  void showTyped(const QString &note = QString());
  void placeButtons();
  int gridHeight() const;
  int columns() const;

  QList<records::ListedPupil> shown_;
  QList<NameButton *> pupilButtons_;
  QList<QPushButton *> buttons_;
  QPushButton *guest_ = nullptr;
  QLabel *typedLabel_ = nullptr;
  QScrollArea *scroll_ = nullptr;
  QHBoxLayout *topBar_ = nullptr;
  QGridLayout *grid_ = nullptr;
  QString typed_;
};
