#pragma once

#include <QDialog>

#include "records/PinLock.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace records {
class Store;
}

// The small prompt in front of the teacher's view. With no PIN kept yet it asks for a new one,
// typed twice; after that it asks for the PIN, and five wrong tries lock it for a minute (the
// lock is kept with the records, so a restart does not lift it). The field has the keyboard
// focus and Enter confirms. accept() only with the right PIN, or once a new PIN is kept.
namespace teacher {

class PinPrompt : public QDialog {
  Q_OBJECT
 public:
  PinPrompt(records::Store &store, QWidget *parent = nullptr,
            PinLock::Clock now = PinLock::Clock());

  bool settingNewPin() const { return storedHash_.isEmpty(); }
  QString message() const;

 private:
  void confirm();
  void confirmNew();
  void confirmKnown();
  void showLock();
  void saveLock();
  void say(const QString &text);

  records::Store &store_;
  PinLock lock_;
  QString storedHash_;
  QLabel *prompt_ = nullptr;
  QLineEdit *pin_ = nullptr;
  QLabel *againLabel_ = nullptr;
  QLineEdit *again_ = nullptr;
  QLabel *message_ = nullptr;
  QPushButton *ok_ = nullptr;
  QTimer *lockTimer_ = nullptr;
};

}  // namespace teacher
