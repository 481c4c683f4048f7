// What a screen reader gets from the window, through Qt's accessibility interfaces: a short
// Chinese name for every control, answers announced in words, locked boxes read-only, and a face
// that never tells the time it shows.
#include <QAccessible>
#include <QAccessibleActionInterface>

#include "FormFixture.h"

namespace {

QAccessibleInterface *of(QObject *object) {
  return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject *object) {
  return of(object)->text(QAccessible::Name);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void names_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("hour box") << "ansHour" << int(QAccessible::EditableText)
                              << QString::fromUtf8("時") << QString::fromUtf8("範圍：1..12");
    QTest::newRow("minute box") << "ansMinute" << int(QAccessible::EditableText)
                                << QString::fromUtf8("分") << QString::fromUtf8("範圍：0..59");
    QTest::newRow("face") << "img" << int(QAccessible::Graphic) << QString::fromUtf8("時鐘")
                          << QString::fromUtf8(
                                 "用鍵盤撥針：→ ↑ + 分針向前一分鐘，← ↓ - 分針向後一分鐘；"
                                 "Page Up 時針向前一小時，Page Down 時針向後一小時");
    QTest::newRow("hour hint") << "btnHourHint" << int(QAccessible::Button)
                               << QString::fromUtf8("需要時針提示") << "";
    QTest::newRow("minute hint") << "btnMinuteHint" << int(QAccessible::Button)
                                 << QString::fromUtf8("需要分針提示") << "";
    QTest::newRow("check box") << "cbRandomMode" << int(QAccessible::CheckBox)
                               << QString::fromUtf8("自動出題模式") << "";
    const char *colours[] = {"藍色", "紅色", "水藍色", "藍綠色", "綠色", "銀色", "橘色"};
    for (int i = 0; i < 7; ++i) {
      const QString colour = QString::fromUtf8(colours[i]);
      QTest::addRow("HrColor%d", i + 1)
          << QStringLiteral("HrColor%1").arg(i + 1) << int(QAccessible::Button)
          << QString::fromUtf8("時針顏色：") + colour << "";
      QTest::addRow("MnColor%d", i + 1)
          << QStringLiteral("MnColor%1").arg(i + 1) << int(QAccessible::Button)
          << QString::fromUtf8("分針顏色：") + colour << "";
    }
  }

  // Every control has its short name, and the face and the swatches can take the focus.
  void names() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    TForm71 form;
    QVERIFY(fixture::openAt(form, 4, 40));
    QAccessibleInterface *iface = of(form.findChild<QWidget *>(control));
    QVERIFY(iface && iface->isValid());
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QVERIFY(iface->state().focusable);
  }

  // A swatch can be pressed by a screen reader, and picks its colour as a click does.
  void swatchPressAction() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 4, 40));
    QAccessibleActionInterface *actions = of(fixture::hourSwatch(form, 4))->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(fixture::practice(form).state().HrArmColor, TColor(0x808040));
    QVERIFY(!fixture::minuteSwatch(form, 4)->isVisible());
    QVERIFY(fixture::practice(form).timDraw->Enabled());
  }

  void announcements_data() {
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("hourWords");
    QTest::addColumn<QString>("minuteWords");
    QTest::newRow("both right") << "4"
                                << "40" << QString::fromUtf8("時：答對")
                                << QString::fromUtf8("分：答對");
    QTest::newRow("minute wrong") << "4"
                                  << "45" << QString::fromUtf8("時：答對")
                                  << QString::fromUtf8("分：答錯，正確是 40");
    QTest::newRow("both wrong") << "5"
                                << "04" << QString::fromUtf8("時：答錯，正確是 4")
                                << QString::fromUtf8("分：答錯，正確是 40");
  }

  // A checked answer is announced in words, not as the mark's glyph; the locked boxes report
  // themselves read-only; the next question clears it all. (The events that tell a listening
  // screen reader of the change are sent only while one listens: the check over the real
  // accessibility bus, tests/e2e/atspi_tree.py, waits for them.)
  void announcements() {
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, hourWords);
    QFETCH(QString, minuteWords);
    TForm71 form;
    QVERIFY(fixture::openAt(form, 4, 40));
    for (QLineEdit *box : {fixture::ansHour(form), fixture::ansMinute(form)}) {
      QVERIFY(of(box)->state().editable);
      QVERIFY(!of(box)->state().readOnly);
    }
    QVERIFY(nameOf(fixture::txtResult1(form)).isEmpty() &&
            nameOf(fixture::txtResult2(form)).isEmpty());

    QTest::keyClicks(fixture::ansHour(form), hour);
    fixture::answer(fixture::ansMinute(form), minute);
    QCOMPARE(nameOf(fixture::txtResult1(form)), hourWords);
    QCOMPARE(nameOf(fixture::txtResult2(form)), minuteWords);
    for (QLineEdit *box : {fixture::ansHour(form), fixture::ansMinute(form)}) {
      QVERIFY(of(box)->state().readOnly);
    }

    fixture::practice(form).timNextTimer();
    QVERIFY(nameOf(fixture::txtResult1(form)).isEmpty() &&
            nameOf(fixture::txtResult2(form)).isEmpty());
    QVERIFY(!of(fixture::ansHour(form))->state().readOnly);
  }

  // The face says what it is and how to turn its hands, the same at every time.
  void faceKeepsTheTime() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 4, 40));
    QAccessibleInterface *face = of(fixture::img(form));
    const QStringList at440 = {face->text(QAccessible::Name), face->text(QAccessible::Description),
                               face->text(QAccessible::Value)};
    fixture::poseQuestion(form, 9, 15);
    fixture::img(form)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fixture::img(form), Qt::Key_Right);
    fixture::practice(form).timDrawTimer();
    QCOMPARE(fixture::practice(form).state().Mn, 16);
    const QStringList at916 = {face->text(QAccessible::Name), face->text(QAccessible::Description),
                               face->text(QAccessible::Value)};
    QCOMPARE(at916, at440);
    for (const QString &text : at916) {
      for (const char *digits : {"4", "40", "9", "15", "16"}) {
        QVERIFY2(!text.contains(QLatin1String(digits)), qPrintable(text));
      }
    }
  }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
