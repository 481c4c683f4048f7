#include "window/AnswerBoxInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QValidator>

#include "exercise/AnswerInput.h"

namespace {

// Takes the edit that the answer rule takes, in the form it takes it.
class AnswerValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString &input, int &pos) const override {
    const std::optional<QString> accepted = exercise::acceptedAnswerText(input);
    const QVariant maximum = parent()->property("answerMaximum");
    if (!accepted || (maximum.isValid() && accepted->toInt() > maximum.toInt())) return Invalid;
    input = *accepted;  // same length: full-width digits become plain ones one for one
    pos = std::min(pos, static_cast<int>(input.size()));
    return Acceptable;
  }
};

// A frame and a light wash over the box for a moment after a refused key; it takes no mouse.
class RefusalFlash : public QWidget {
 public:
  explicit RefusalFlash(QLineEdit *box) : QWidget(box) {
    setObjectName(QStringLiteral("refusalFlash"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(flashMs);
    QObject::connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
  }
  void flash() {
    setGeometry(parentWidget()->rect());
    raise();
    show();
    timer_.start();
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 128, 0, 70));
    painter.setPen(QPen(QColor(255, 128, 0), 4));
    painter.drawRect(rect().adjusted(2, 2, -2, -2));
  }

 private:
  static constexpr int flashMs = 250;
  QTimer timer_;
};

}  // namespace

void makeForgivingAnswerBox(QLineEdit *box) {
  box->setValidator(new AnswerValidator(box));
  auto *flash = new RefusalFlash(box);
  QObject::connect(box, &QLineEdit::inputRejected, flash, [flash] {
    QApplication::beep();
    flash->flash();
  });
}

void limitAnswer(QLineEdit *box, std::optional<int> maximum) {
  box->setProperty("answerMaximum", maximum ? QVariant(*maximum) : QVariant());
}

QChar answerBoxKey(const QKeyEvent &event) {
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return QChar(13);
  return event.text().isEmpty() ? QChar() : event.text().at(0);
}
