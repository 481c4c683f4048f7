/*
 * Asks the teacher for the database password before the teacher's view opens. teacherLoginSettings
 * derives the teacher's connection from the server settings file: it swaps in the teacher user and
 * drops the pupils' password. ServerLogin asks only for the password, tries store.openServer with
 * it, and accepts only when the store can write.
 */
#include "teacher/ServerLogin.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "records/Store.h"

namespace teacher {

// The result is empty in three cases: the records are local, the settings file isn't Ready, or no
// teacher user is set. Only the second case fills problem. problem is cleared first, so it must
// not be null.
std::optional<records::ServerSettings> teacherLoginSettings(const records::RecordsTarget &target,
                                                            QString *problem) {
  problem->clear();
  if (target.kind != records::RecordsTarget::Kind::Server) return std::nullopt;
  records::StoreStatus status;
  records::ServerSettings settings =
      records::readServerSettings(target.serverSettingsPath, &status, target.settingsScope);
  if (status.state != records::StoreState::Ready) {
    *problem = status.message;
    return std::nullopt;
  }
  if (settings.teacherUser.isEmpty()) return std::nullopt;
  settings.user = settings.teacherUser;
  settings.password.clear();  // the pupils' password is not the teacher's
  return settings;
}

ServerLogin::ServerLogin(records::Store &store, const records::ServerSettings &settings,
                         QWidget *parent)
    : QDialog(parent), store_(store), settings_(settings) {
  // The password is cleared again here, so the dialog starts without one whatever settings it is
  // given.
  settings_.password.clear();
  setWindowTitle(QStringLiteral("老師的畫面"));
  setModal(true);
  auto *layout = new QVBoxLayout(this);
  auto *prompt = new QLabel(QStringLiteral("請輸入老師在伺服器 %1 的密碼（資料庫使用者 %2）。")
                                .arg(settings_.host, settings_.user),
                            this);
  prompt->setWordWrap(true);
  layout->addWidget(prompt);
  auto *form = new QFormLayout;
  password_ = new QLineEdit(this);
  password_->setEchoMode(QLineEdit::Password);
  password_->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                 Qt::ImhNoAutoUppercase);
  password_->setAccessibleName(QStringLiteral("老師的密碼"));
  form->addRow(QStringLiteral("密碼："), password_);
  layout->addLayout(form);
  message_ = new QLabel(this);
  message_->setWordWrap(true);
  message_->setAccessibleName(QStringLiteral("訊息"));
  layout->addWidget(message_);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("確定"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ServerLogin::confirm);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  password_->setFocus();
}

QString ServerLogin::message() const {
  return message_->text();
}

void ServerLogin::confirm() {
  // The password is kept only in this local copy. The field is emptied at once, and after
  // openServer the copy's characters are overwritten with zero characters.
  records::ServerSettings login = settings_;
  login.password = password_->text();
  password_->clear();
  const records::StoreStatus status = store_.openServer(login);
  login.password.fill(QLatin1Char('\0'));
  if (status.canWrite()) {
    accept();
    return;
  }
  QString said;
  // A refused login gets a sentence naming the database user. Any other failure shows the store's
  // own message, or a general one when that message is empty.
  if (status.state == records::StoreState::Refused)
    said = QStringLiteral("伺服器沒有讓老師登入：密碼不對，或資料庫使用者 %1 不能登入。")
               .arg(settings_.user);
  else
    said = status.message.isEmpty() ? QStringLiteral("打不開伺服器的紀錄。") : status.message;
  // Text and accessible description are both set so a screen reader hears the reason; focus
  // returns to the emptied field for another try.
  message_->setText(said);
  message_->setAccessibleDescription(said);
  password_->setFocus();
}

}  // namespace teacher
