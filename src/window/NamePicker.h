#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QPushButton;

// Who is practising: one large button a name of the class list, and "訪客" (a guest, whose
// answers are not kept). It covers the practice window until a name is picked; Tab walks the
// buttons, Enter or Space picks.
class NamePicker : public QWidget {
  Q_OBJECT

 public:
  explicit NamePicker(QWidget *parent);

  void setNames(const QStringList &names);
  QStringList names() const { return names_; }
  // Covers the parent and gives the first button the focus.
  void open();
  QList<QPushButton *> buttons() const { return buttons_; }

 signals:
  // The pupil's name, or an empty name for a guest.
  void picked(const QString &name);

 protected:
  void keyPressEvent(QKeyEvent *event) override;

 private:
  QStringList names_;
  QList<QPushButton *> buttons_;
  QGridLayout *grid_ = nullptr;
};
