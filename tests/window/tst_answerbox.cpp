// The answer boxes forgive small hands: two digits at most, full-width digits (typed, pasted or
// committed by an input method) taken as plain ones, and every refusal shown by a flash over the
// box. What the box shows is always what is checked.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "FormFixture.h"

namespace {

enum class Way { Typed, Pasted, InputMethod };

// Puts text into the focused box the way a pupil would: key by key, with Ctrl+V, or as the
// commit of an input method.
void enter(QLineEdit *box, const QString &text, Way way) {
  switch (way) {
    case Way::Typed:
      for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
      }
      break;
    case Way::Pasted:
      QApplication::clipboard()->setText(text);
      QTest::keySequence(box, QKeySequence::Paste);
      break;
    case Way::InputMethod: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(box, &commit);
      break;
    }
  }
}

QWidget *flashOf(QLineEdit *box) {
  return box->findChild<QWidget *>(QStringLiteral("refusalFlash"));
}

}  // namespace

Q_DECLARE_METATYPE(Way)

class AnswerBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void input_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");

    const QString fullWidth12 = QString::fromUtf8("１２");
    QTest::newRow("full-width 12 typed") << Way::Typed << "" << fullWidth12 << "12" << false;
    QTest::newRow("full-width 12 pasted") << Way::Pasted << "" << fullWidth12 << "12" << false;
    QTest::newRow("full-width 12 from the input method")
        << Way::InputMethod << "" << fullWidth12 << "12" << false;
    QTest::newRow("a full-width digit after a plain one")
        << Way::Typed << "1" << QString::fromUtf8("２") << "12" << false;
    QTest::newRow("a third digit typed") << Way::Typed << "12"
                                         << "3"
                                         << "12" << true;
    QTest::newRow("a third full-width digit")
        << Way::InputMethod << "12" << QString::fromUtf8("３") << "12" << true;
    QTest::newRow("a paste that would make three") << Way::Pasted << "1"
                                                   << "23"
                                                   << "1" << true;
    QTest::newRow("a letter") << Way::Typed << "4"
                              << "a"
                              << "4" << true;
    QTest::newRow("a full-width letter")
        << Way::InputMethod << "" << QString::fromUtf8("Ａ") << "" << true;
    QTest::newRow("a Chinese character")
        << Way::InputMethod << "" << QString::fromUtf8("十") << "" << true;
  }

  void input() {
    QFETCH(Way, way);
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, refused);

    TForm71 form;
    QVERIFY(fixture::openAt(form, 12, 0));
    QVERIFY(fixture::ansHour(form)->hasFocus());
    QTest::keyClicks(fixture::ansHour(form), before);
    QCOMPARE(fixture::ansHour(form)->text(), before);
    QWidget *flash = flashOf(fixture::ansHour(form));
    QVERIFY(flash);
    QVERIFY(!flash->isVisible());

    enter(fixture::ansHour(form), text, way);
    QCOMPARE(fixture::ansHour(form)->text(), shown);
    QCOMPARE(flash->isVisible(), refused);
    // The box's own colours stay as the exercise set them.
    QCOMPARE(look::background(fixture::ansHour(form)), colors::clWhite);
    QCOMPARE(look::fontColour(fixture::ansHour(form)), fixture::practice(form).state().HrArmColor);
    QTRY_VERIFY(!flash->isVisible());
  }

  // The refusal is seen on the screen: the flash lies over the box, and goes.
  void refusalIsVisible() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 12, 0));
    const QImage plain = fixture::ansHour(form)->grab().toImage();
    QTest::keyClicks(fixture::ansHour(form), "x");
    QVERIFY(fixture::ansHour(form)->text().isEmpty());
    const QImage flashed = form.grab(fixture::ansHour(form)->geometry()).toImage();
    int orange = 0;
    for (int y = 0; y < flashed.height(); ++y) {
      for (int x = 0; x < flashed.width(); ++x) {
        if (flashed.pixel(x, y) == qRgb(255, 128, 0)) ++orange;
      }
    }
    QVERIFY2(orange > 100, qPrintable(QString::number(orange)));
    QTRY_VERIFY(!flashOf(fixture::ansHour(form))->isVisible());
    QCOMPARE(fixture::ansHour(form)->grab().toImage(), plain);
  }

  // What is shown is what is checked: full-width 12 at twelve o'clock is right; a locked box
  // takes nothing and flashes nothing.
  void shownIsChecked() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 12, 5));
    enter(fixture::ansHour(form), QString::fromUtf8("１２"), Way::InputMethod);
    QTest::keyClicks(fixture::ansHour(form), "3");
    QCOMPARE(fixture::ansHour(form)->text(), QStringLiteral("12"));
    QTest::mouseClick(fixture::ansMinute(form), Qt::LeftButton);
    enter(fixture::ansMinute(form), QString::fromUtf8("５"), Way::Typed);
    QTest::keyClick(fixture::ansMinute(form), Qt::Key_Return);
    for (QLabel *mark : {fixture::txtResult1(form), fixture::txtResult2(form)}) {
      QCOMPARE(fixture::markShown(mark), fixture::Shown::Check);
    }
    QTRY_VERIFY(!flashOf(fixture::ansHour(form))->isVisible());
    QTest::keyClicks(fixture::ansMinute(form), "7");
    QCOMPARE(fixture::ansMinute(form)->text(), QStringLiteral("5"));
    QVERIFY(!flashOf(fixture::ansMinute(form))->isVisible());
  }
};

QTEST_MAIN(AnswerBoxTest)
#include "tst_answerbox.moc"
