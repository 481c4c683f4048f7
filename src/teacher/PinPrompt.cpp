/*
 * Guards the teacher's view with a PIN. The constructor reads the stored PIN hash and the two lock
 * settings from the store and hands the lock settings to a PinLock. An empty hash means no PIN is
 * set yet, so the dialog adds a confirmation field and confirmNew applies; otherwise confirmKnown
 * lets the PinLock judge each try and writes its state back. showLock runs at start, after each
 * try, and every second while locked, and it turns the field and OK button off while the lock
 * lasts.
 */
#include "teacher/PinPrompt.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "records/Pin.h"
#include "records/Store.h"

namespace teacher {
namespace {

QLineEdit *pinField(const QString &name, QWidget *parent) {
  auto *field = new QLineEdit(parent);
  field->setEchoMode(QLineEdit::Password);
  field->setMaxLength(8);
  field->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  field->setAccessibleName(name);
  return field;
}

}  // namespace

PinPrompt::PinPrompt(records::Store &store, QWidget *parent, PinLock::Clock now)
    : QDialog(parent),
      store_(store),
      lock_(now ? now : [] { return QDateTime::currentMSecsSinceEpoch(); }) {
  setWindowTitle(QStringLiteral("老師的畫面"));
  setModal(true);
  // A missing setting reads as an empty hash, which makes settingNewPin() true. The hash must be
  // read before the widgets below, because they pick their texts and fields by it.
  storedHash_ = store_.setting(pinHashKey).value_or(QString());
  QHash<QString, QString> state;
  for (const QString &key : {PinLock::failuresKey, PinLock::lockedUntilKey})
    state.insert(key, store_.setting(key).value_or(QString()));
  lock_.load(state);

  auto *layout = new QVBoxLayout(this);
  prompt_ =
      new QLabel(settingNewPin() ? QStringLiteral("第一次使用：請設定老師的 PIN（4 到 8 個數字）。")
                                 : QStringLiteral("請輸入老師的 PIN。"),
                 this);
  prompt_->setWordWrap(true);
  layout->addWidget(prompt_);
  auto *form = new QFormLayout;
  // The field's name is what a screen reader says on entering it: Chinese words, like the rest.
  pin_ =
      pinField(settingNewPin() ? QStringLiteral("新的 PIN") : QStringLiteral("老師的 PIN"), this);
  form->addRow(settingNewPin() ? QStringLiteral("新的 PIN：") : QStringLiteral("PIN："), pin_);
  // The second field exists only when a new PIN is being set, so again_ stays null otherwise and
  // only confirmNew uses it.
  if (settingNewPin()) {
    again_ = pinField(QStringLiteral("再輸入一次 PIN"), this);
    againLabel_ = new QLabel(QStringLiteral("再輸入一次："), this);
    form->addRow(againLabel_, again_);
  }
  layout->addLayout(form);
  message_ = new QLabel(this);
  message_->setWordWrap(true);
  message_->setAccessibleName(QStringLiteral("訊息"));
  layout->addWidget(message_);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setText(QStringLiteral("確定"));
  ok_->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &PinPrompt::confirm);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // While locked, the message counts down and the field takes nothing.
  lockTimer_ = new QTimer(this);
  lockTimer_->setInterval(1000);
  connect(lockTimer_, &QTimer::timeout, this, &PinPrompt::showLock);
  // Calling showLock here turns the field off at once if a lock kept from an earlier session is
  // still running, and starts the countdown.
  showLock();
  pin_->setFocus();
}

QString PinPrompt::message() const {
  return message_->text();
}

void PinPrompt::say(const QString &text) {
  message_->setText(text);
  message_->setAccessibleDescription(text);
}

void PinPrompt::confirm() {
  if (settingNewPin())
    confirmNew();
  else
    confirmKnown();
}

void PinPrompt::confirmNew() {
  const QString problem = pinProblem(pin_->text());
  if (!problem.isEmpty()) {
    say(problem);
    pin_->selectAll();
    pin_->setFocus();
    return;
  }
  // Both entries are compared after normalisedPin, so entries it maps to the same text count as a
  // match. Only the second field is cleared, and the first is kept.
  if (normalisedPin(pin_->text()) != normalisedPin(again_->text())) {
    say(QStringLiteral("兩次輸入的 PIN 不一樣，請再輸入一次。"));
    again_->clear();
    again_->setFocus();
    return;
  }
  const QString hash = hashPin(pin_->text());
  // An empty hash counts as a failure, just like a failed write. The dialog then stays open, so
  // accept() is reached only once the hash is stored.
  if (hash.isEmpty() || !store_.setSetting(pinHashKey, hash)) {
    say(QStringLiteral("PIN 沒有保存：紀錄無法寫入。"));
    return;
  }
  accept();
}

void PinPrompt::confirmKnown() {
  const PinLock::Attempt attempt = lock_.attempt(pin_->text(), storedHash_);
  pin_->clear();
  if (attempt == PinLock::Attempt::Opened) {
    saveLock();
    accept();
    return;
  }
  // The lock state is written back only after Opened or Wrong; any other outcome leaves the stored
  // settings as they were.
  if (attempt == PinLock::Attempt::Wrong) saveLock();
  say(lock_.message());
  showLock();
  pin_->setFocus();
}

void PinPrompt::saveLock() {
  const QHash<QString, QString> state = lock_.settings();
  for (auto it = state.constBegin(); it != state.constEnd(); ++it)
    store_.setSetting(it.key(), it.value());
}

// When locked, it keeps showing the countdown text. When unlocked while the timer still runs, the
// lock has just ended, so the timer stops, the message clears and focus returns. When unlocked
// with no timer, the message is left alone, so a wrong-PIN text from confirmKnown stays visible.
void PinPrompt::showLock() {
  const bool locked = lock_.locked();
  pin_->setEnabled(!locked);
  ok_->setEnabled(!locked);
  if (locked) {
    say(lock_.message());
    if (!lockTimer_->isActive()) lockTimer_->start();
    return;
  }
  if (lockTimer_->isActive()) {
    lockTimer_->stop();
    say(QString());
    pin_->setFocus();
  }
}

}  // namespace teacher
