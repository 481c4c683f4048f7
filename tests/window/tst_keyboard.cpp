// The whole window from the keyboard: the hand keys on the focused face and its focus frame, the
// swatches picked with Space or Enter, and Enter on the hint buttons and the check box. Every key
// is a real key event sent to the focused control; the focus moves with Tab and Shift+Tab.
#include <QApplication>
#include <QKeyEvent>

#include "FormFixture.h"
#include "exercise/Exercise.h"

namespace {

// Presses Tab (or Shift+Tab) on whatever has the focus until the target has it; false when it
// never comes (at most once round the chain).
bool tabTo(QWidget *target, bool backwards = false) {
  for (int i = 0; i < 25; ++i) {
    if (QApplication::focusWidget() == target) return true;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
  }
  return QApplication::focusWidget() == target;
}

// From the hour box back over the swatches to the face, not through the minute box.
bool focusFace(TForm71 &form) {
  return tabTo(fixture::img(form), true);
}

// A key press that the keyboard repeats while it is held.
void sendRepeat(QWidget *to, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(to, &press);
}

// What the user can see of the window after something was done to it, in one line: for
// comparing the keyboard's way with the mouse's.
QString seen(const TForm71 &form) {
  QString swatches;
  for (const Swatch *s : fixture::minuteSwatches(form)) swatches += s->isVisible() ? '+' : '-';
  return QStringLiteral(
             "%1 | minute swatches %2 | hour box %3 minute box %4 | numerals %5/%6 | hints %7/%8 "
             "| focus %9 | redraw asked %10 | next armed %11")
      .arg(fixture::describe(fixture::practice(form).state()), swatches)
      .arg(look::fontColour(fixture::ansHour(form)), 6, 16)
      .arg(look::fontColour(fixture::ansMinute(form)), 6, 16)
      .arg(fixture::groupShown(form, NumeralGroup::Hour, true))
      .arg(fixture::groupShown(form, NumeralGroup::Minute, true))
      .arg(fixture::btnHourHint(form)->isVisible())
      .arg(fixture::btnMinuteHint(form)->isVisible())
      .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString())
      .arg(fixture::practice(form).timDraw->Enabled())
      .arg(fixture::practice(form).timNext->Enabled());
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void handKeys_data() {
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("newHr");
    QTest::addColumn<int>("newMn");
    QTest::addColumn<QString>("hourText");
    QTest::addColumn<QString>("minuteText");

    QTest::newRow("Right: 7:59 carries to 8:00")
        << false << 7 << 59 << QList<int>{Qt::Key_Right} << 8 << 0 << "8"
        << "0";
    QTest::newRow("Left: 8:00 carries back to 7:59")
        << false << 8 << 0 << QList<int>{Qt::Key_Left} << 7 << 59 << "7"
        << "59";
    QTest::newRow("Up: 12:59 gives 1:00")
        << false << 12 << 59 << QList<int>{Qt::Key_Up} << 1 << 0 << "1"
        << "0";
    QTest::newRow("Down, +, -, +: one minute on")
        << false << 3 << 30 << QList<int>{Qt::Key_Down, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Plus}
        << 3 << 30 << "3"
        << "30";
    QTest::newRow("Page Up keeps the minutes")
        << false << 7 << 40 << QList<int>{Qt::Key_PageUp} << 8 << 40 << "8"
        << "40";
    QTest::newRow("Page Down: 1:05 to 12:05")
        << false << 1 << 5 << QList<int>{Qt::Key_PageDown} << 0 << 5 << "12"
        << "5";
    QTest::newRow("automatic mode: the keys move the posed time")
        << true << 11 << 58 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_PageUp} << 1 << 0
        << "1"
        << "0";
  }

  // Each key turns a hand; the redraw it asks for shows the new time exactly as any redraw
  // does, and the answer check judges against it.
  void handKeys() {
    QFETCH(bool, automatic);
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(QList<int>, keys);
    QFETCH(int, newHr);
    QFETCH(int, newMn);
    QFETCH(QString, hourText);
    QFETCH(QString, minuteText);

    TForm71 form;
    QVERIFY(fixture::openAt(form, hr, mn));
    if (automatic) {
      fixture::cbRandomMode(form)->setChecked(true);
      fixture::practice(form).timNext->setEnabled(
          false);  // the question stands until it is answered
    }
    QVERIFY(focusFace(form));
    for (int key : keys) {
      QTest::keyClick(fixture::img(form), static_cast<Qt::Key>(key));
      QVERIFY(fixture::practice(form).timDraw->Enabled());
      fixture::practice(form).timDrawTimer();
      QVERIFY(fixture::img(form)->picture() ==
              fixture::redrawnAt(form, fixture::practice(form).state().Hr,
                                 fixture::practice(form).state().Mn));
    }
    QCOMPARE(fixture::practice(form).state().Hr, newHr);
    QCOMPARE(fixture::practice(form).state().Mn, newMn);

    QVERIFY(tabTo(fixture::ansHour(form)));
    QTest::keyClicks(fixture::ansHour(form), hourText);
    QVERIFY(tabTo(fixture::ansMinute(form)));
    fixture::answer(fixture::ansMinute(form), minuteText);
    for (QLabel *mark : {fixture::txtResult1(form), fixture::txtResult2(form)}) {
      QCOMPARE(fixture::markShown(mark), fixture::Shown::Check);
    }
    QCOMPARE(fixture::practice(form).timNext->Interval(), exercise::nextQuestionAfterRightMs);
  }

  // A held key repeats: each repeat is one more step.
  void heldKeyRepeats() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 7, 58));
    QVERIFY(focusFace(form));
    QTest::keyPress(fixture::img(form), Qt::Key_Right);
    for (int i = 0; i < 4; ++i) sendRepeat(fixture::img(form), Qt::Key_Right);
    QTest::keyRelease(fixture::img(form), Qt::Key_Right);
    QCOMPARE(fixture::practice(form).state().Hr, 8);
    QCOMPARE(fixture::practice(form).state().Mn, 3);
    QTest::keyPress(fixture::img(form), Qt::Key_PageDown);
    sendRepeat(fixture::img(form), Qt::Key_PageDown);
    QTest::keyRelease(fixture::img(form), Qt::Key_PageDown);
    QCOMPARE(fixture::practice(form).state().Hr, 6);
    QCOMPARE(fixture::practice(form).state().Mn, 3);
  }

  // The hand keys belong to the face: in an answer box they move the cursor, not the hands.
  void handKeysOnlyOnTheFace() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 4, 20));
    QVERIFY(fixture::ansHour(form)->hasFocus());
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Minus}) {
      QTest::keyClick(fixture::ansHour(form), key);
    }
    QCOMPARE(fixture::practice(form).state().Hr, 4);
    QCOMPARE(fixture::practice(form).state().Mn, 20);
    QVERIFY(!fixture::practice(form).timDraw->Enabled());
  }

  // The focused face shows a frame round its visible edge, over the face picture and never in
  // it; everything inside the frame is the picture as drawn.
  void faceFocusFrame() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 4, 40));
    const QImage picture = fixture::img(form)->picture().copy();
    const QImage unfocused =
        fixture::img(form)->grab().toImage().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(unfocused, picture);

    QVERIFY(focusFace(form));
    QVERIFY(fixture::img(form)->picture() == picture);
    const QImage focused =
        fixture::img(form)->grab().toImage().convertToFormat(QImage::Format_RGB888);
    const QRect shown(0, 0, 600, form.height());  // the bottom rows lie beyond the window
    const QRect inside = shown.adjusted(4, 4, -4, -4);
    int frame = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const bool same = focused.pixel(x, y) == picture.pixel(x, y);
        if (inside.contains(x, y) || !shown.contains(x, y)) {
          QVERIFY2(same, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        } else if (!same) {
          ++frame;
        }
      }
    }
    QCOMPARE(frame, shown.width() * shown.height() - inside.width() * inside.height());

    QVERIFY(tabTo(fixture::hourSwatch(form, 1)));
    QCOMPARE(fixture::img(form)->grab().toImage().convertToFormat(QImage::Format_RGB888), picture);
  }

  void swatchKeys_data() {
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<int>("key");
    QTest::newRow("Space on HrColor4") << "HrColor4" << int(Qt::Key_Space);
    QTest::newRow("Return on HrColor2: minute hand to fuchsia")
        << "HrColor2" << int(Qt::Key_Return);
    QTest::newRow("Enter on MnColor3") << "MnColor3" << int(Qt::Key_Enter);
    QTest::newRow("Space on MnColor7") << "MnColor7" << int(Qt::Key_Space);
  }

  // Space or Enter on a focused swatch does exactly what a press on it does.
  void swatchKeys() {
    QFETCH(QString, swatch);
    QFETCH(int, key);

    QString byMouse;
    {
      TForm71 form;
      QVERIFY(fixture::openAt(form, 2, 10));
      auto *target = form.findChild<Swatch *>(swatch);
      QTest::mouseClick(target, Qt::LeftButton);
      byMouse = seen(form);
    }
    TForm71 form;
    QVERIFY(fixture::openAt(form, 2, 10));
    auto *target = form.findChild<Swatch *>(swatch);
    QVERIFY(tabTo(target, true));
    const QString before = seen(form);
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    QVERIFY(seen(form) != before);
    // The focus stays on the swatch; apart from that the window is as after a press.
    QCOMPARE(seen(form).replace(swatch, QStringLiteral("ansHour")), byMouse);

    // A held key picks once.
    const TColor picked = fixture::practice(form).state().HrArmColor;
    fixture::practice(form).timDrawTimer();
    sendRepeat(target, key);
    QVERIFY(!fixture::practice(form).timDraw->Enabled());
    QCOMPARE(fixture::practice(form).state().HrArmColor, picked);
  }

  // The focused swatch shows a ring and keeps its colour in the middle; after a keyboard pick in
  // the hour palette, Tab passes over the minute swatch that was hidden.
  void swatchFocusAndHiddenSwatches() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 2, 10));
    const QImage plain = fixture::hourSwatch(form, 4)->grab().toImage();
    QVERIFY(tabTo(fixture::hourSwatch(form, 4), true));
    const QImage ringed = fixture::hourSwatch(form, 4)->grab().toImage();
    QVERIFY(ringed != plain);
    QCOMPARE(ringed.pixel(ringed.rect().center()), plain.pixel(plain.rect().center()));
    QCOMPARE(plain.pixel(plain.rect().center()), colors::toQRgb(0x808040));

    QTest::keyClick(fixture::hourSwatch(form, 4), Qt::Key_Space);
    QVERIFY(!fixture::minuteSwatch(form, 4)->isVisible());
    QVERIFY(tabTo(fixture::minuteSwatch(form, 3)));
    QTest::keyClick(fixture::minuteSwatch(form, 3), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fixture::minuteSwatch(form, 5));
  }

  void enterClicks_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("Return on the hour hint") << "btnHourHint" << int(Qt::Key_Return);
    QTest::newRow("Enter on the hour hint") << "btnHourHint" << int(Qt::Key_Enter);
    QTest::newRow("Return on the minute hint") << "btnMinuteHint" << int(Qt::Key_Return);
    QTest::newRow("Return on the check box") << "cbRandomMode" << int(Qt::Key_Return);
    QTest::newRow("Enter on the check box") << "cbRandomMode" << int(Qt::Key_Enter);
  }

  // Enter on a focused button or check box does what Space does there.
  void enterClicks() {
    QFETCH(QString, control);
    QFETCH(int, key);

    auto run = [&](Qt::Key pressed, QString *result) {
      TForm71 form;
      QVERIFY(fixture::openAt(form, 5, 25));
      // Forward from the minute box to its hint button; back from the hour box to the others,
      // so that the hour box stays the last one entered.
      const bool minuteHint = control == QLatin1String("btnMinuteHint");
      if (minuteHint) QVERIFY(tabTo(fixture::ansMinute(form)));
      auto *target = form.findChild<QWidget *>(control);
      QVERIFY(tabTo(target, !minuteHint));
      const QString before = seen(form);
      QTest::keyClick(target, pressed);
      *result = seen(form);
      QVERIFY(*result != before);
    };
    QString bySpace, byEnter;
    run(Qt::Key_Space, &bySpace);
    run(static_cast<Qt::Key>(key), &byEnter);
    QCOMPARE(byEnter, bySpace);
  }

  // A held Enter on the check box switches it once.
  void heldEnterSwitchesOnce() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 5, 25));
    QVERIFY(tabTo(fixture::cbRandomMode(form)));
    QVERIFY(!fixture::practice(form).state().RandomMode);
    QTest::keyPress(fixture::cbRandomMode(form), Qt::Key_Return);
    for (int i = 0; i < 3; ++i) sendRepeat(fixture::cbRandomMode(form), Qt::Key_Return);
    QTest::keyRelease(fixture::cbRandomMode(form), Qt::Key_Return);
    QVERIFY(fixture::practice(form).state().RandomMode);
    QVERIFY(fixture::cbRandomMode(form)->isChecked());
  }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
