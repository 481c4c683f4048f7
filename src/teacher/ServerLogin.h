#pragma once

#include <QDialog>
#include <optional>

#include "records/RecordsTarget.h"
#include "records/ServerSettings.h"

class QLabel;
class QLineEdit;

namespace records {
class Store;
}

// In front of the teacher's view on a room's server whose settings name a teacher's role: the
// teacher types that role's password, and the view's connection logs in as it. The server's
// answer takes the place of the PIN; the password lives only in this dialog's field and the
// connection, and is never kept. A refused login says so in Chinese, without the password.
namespace teacher {

// The server settings of `target` when the view logs in as the teacher's role there (the
// settings name one); nothing otherwise (an SQLite file, or a server without a teacher's role:
// the PIN stands in front of the view). `problem` is set when the settings cannot be read.
std::optional<records::ServerSettings> teacherLoginSettings(const records::RecordsTarget &target,
                                                            QString *problem);

class ServerLogin : public QDialog {
  Q_OBJECT
 public:
  ServerLogin(records::Store &store, const records::ServerSettings &settings,
              QWidget *parent = nullptr);
  QString message() const;

 private:
  void confirm();

  records::Store &store_;
  records::ServerSettings settings_;  // without the password
  QLineEdit *password_ = nullptr;
  QLabel *message_ = nullptr;
};

}  // namespace teacher
