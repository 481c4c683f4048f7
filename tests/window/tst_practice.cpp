// The set-the-clock practice, the level choice and the tally in the real window: where the new
// controls stand, the practice driven with the mouse and keys, and the way back to reading.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "FormFixture.h"
#include "exercise/SetTheClock.h"
#include "practice/HandGlide.h"

namespace {

// The controls added for the practices, by their names.
struct Controls {
  explicit Controls(const TForm71 &form)
      : lblPractice(fixture::control<QLabel>(form, QStringLiteral("lblPractice"))),
        cbPractice(fixture::cbPractice(form)),
        lblLevel(fixture::control<QLabel>(form, QStringLiteral("lblLevel"))),
        cbLevel(fixture::cbLevel(form)),
        btnCheck(fixture::btnCheck(form)),
        txtTally(fixture::txtTally(form)) {}
  QLabel *lblPractice;
  QComboBox *cbPractice;
  QLabel *lblLevel;
  QComboBox *cbLevel;
  QPushButton *btnCheck;
  QLabel *txtTally;
};

// The target as the boxes show it, "h:m".
QString shownTarget(const TForm71 &form) {
  return fixture::ansHour(form)->text() + QLatin1Char(':') + fixture::ansMinute(form)->text();
}

// The hands as a pupil reads them, "h:m" with twelve o'clock as 12.
QString handsAt(const TForm71 &form) {
  const ClockTime t = shownTime(fixture::practice(form).state());
  return QStringLiteral("%1:%2").arg(t.hour).arg(t.minute);
}

// Puts the hands on a time, as the pupil does by dragging or with the hand keys.
void setHands(TForm71 &form, const QString &time) {
  fixture::practice(form).state().Hr = time.section(QLatin1Char(':'), 0, 0).toInt();
  fixture::practice(form).state().Mn = time.section(QLatin1Char(':'), 1, 1).toInt();
  fixture::practice(form).timDrawTimer();
}

// Chooses setting the clock and lets the next question come.
void startPractice(TForm71 &form) {
  fixture::choosePractice(form, QStringLiteral("撥鐘"));
  QTRY_COMPARE(fixture::label(form, "Label9")->text(), QStringLiteral("請把時鐘撥到"));
  QTRY_VERIFY(!fixture::practice(form).timDraw->Enabled());
}

// Lets the hands' glide after a wrong check land, as its timer would; the next question waits
// for it.
void landGlide(TForm71 &form) {
  while (fixture::practice(form).glide().running())
    fixture::fire(fixture::practice(form).glide().timGlide);
}

}  // namespace

class PracticeTest : public QObject {
  Q_OBJECT

 private slots:
  // The program starts as it always did: reading the clock, any minute, nothing counted, and the
  // new controls in free space, outside the component list and the Tab walk.
  void startsAsBefore() {
    TForm71 form;
    const Controls p(form);
    QCOMPARE(p.cbPractice->currentText(), QStringLiteral("讀鐘"));
    QStringList practices;
    for (int i = 0; i < p.cbPractice->count(); ++i) practices << p.cbPractice->itemText(i);
    QCOMPARE(practices,
             QStringList({"讀鐘", "撥鐘", "一天的時間", "24小時制", "經過多久", "再過多久"}));
    QCOMPARE(p.cbLevel->currentText(), QStringLiteral("任意"));
    QStringList levels;
    for (int i = 0; i < p.cbLevel->count(); ++i) levels << p.cbLevel->itemText(i);
    QCOMPARE(levels, QStringList({"整點", "半點", "一刻", "五分", "任意"}));
    QCOMPARE(p.txtTally->text(), QStringLiteral("答對 0 題／共 0 題"));
    QCOMPARE(p.btnCheck->text(), QStringLiteral("核對"));
    QVERIFY(!p.btnCheck->isVisibleTo(&form));

    const QRect client(0, 0, TForm71::ClientWidth, 596);
    QList<QWidget *> added = {p.lblPractice, p.cbPractice, p.lblLevel,
                              p.cbLevel,     p.btnCheck,   p.txtTally};
    for (QWidget *w : added) {
      QVERIFY2(!form.Components().contains(w), qPrintable(w->objectName()));
      QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), qPrintable(w->objectName()));
      QVERIFY2(client.contains(w->geometry()), qPrintable(w->objectName()));
      for (QObject *c : form.Components()) {
        if (!c->isWidgetType()) continue;
        const QRect other = static_cast<QWidget *>(c)->geometry();
        QVERIFY2(!w->geometry().intersects(other),
                 qPrintable(w->objectName() + QStringLiteral(" covers ") + c->objectName()));
      }
    }
    // A long tally still fits: a level named, three digits.
    QVERIFY(fixture::openWindow(form));
    fixture::choosePractice(form, QStringLiteral("撥鐘"));
    p.cbLevel->setCurrentIndex(2);
    for (int i = 0; i < 100; ++i) {
      landGlide(form);
      fixture::fire(fixture::practice(form).timNext);
      QTest::keyClick(fixture::img(form), Qt::Key_PageUp);  // untouched hands are not checked
      p.btnCheck->click();
    }
    QCOMPARE(p.txtTally->text(), QStringLiteral("一刻：答對 0 題／共 100 題"));
    QVERIFY(client.contains(p.txtTally->geometry()));
    QCOMPARE(p.txtTally->size(), p.txtTally->sizeHint());
  }

  // Setting the clock with the mouse: a target in the boxes, the hands elsewhere; right hands
  // and the check button give two checks; a wrong minute and Enter in a box give one cross, the
  // minute numerals and the hands moved to the target.
  void setTheClock() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    startPractice(form);
    QVERIFY(fixture::ansHour(form)->isReadOnly() && fixture::ansMinute(form)->isReadOnly());
    QCOMPARE(look::fontColour(fixture::ansHour(form)), fixture::practice(form).state().HrArmColor);
    QCOMPARE(look::fontColour(fixture::ansMinute(form)),
             fixture::practice(form).state().MnArmColor);
    QVERIFY(fixture::btnCheck(form)->isVisible());
    QVERIFY(fixture::img(form)->hasFocus());  // ready for the hand keys
    const QString target = shownTarget(form);
    QVERIFY(
        target.contains(QRegularExpression(QStringLiteral("^([1-9]|1[0-2]):([0-9]|[1-5][0-9])$"))));
    QVERIFY(handsAt(form) != target);
    // Typing changes nothing in the boxes.
    QTest::keyClicks(fixture::ansHour(form), QStringLiteral("7"));
    QCOMPARE(shownTarget(form), target);

    setHands(form, target);
    QTest::mouseClick(fixture::btnCheck(form), Qt::LeftButton);
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Check);
    QCOMPARE(fixture::markShown(fixture::txtResult2(form)), fixture::Shown::Check);
    QCOMPARE(fixture::practice(form).timNext->Interval(), 500);
    QCOMPARE(fixture::txtTally(form)->text(), QStringLiteral("撥鐘：答對 1 題／共 1 題"));
    QTest::mouseClick(fixture::btnCheck(form), Qt::LeftButton);  // once per question
    QCOMPARE(fixture::txtTally(form)->text(), QStringLiteral("撥鐘：答對 1 題／共 1 題"));

    fixture::fire(fixture::practice(form).timNext);
    const QString second = shownTarget(form);
    QVERIFY(fixture::txtResult1(form)->text().isEmpty());
    const int targetMinute = second.section(QLatin1Char(':'), 1).toInt();
    setHands(form, second.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') +
                       QString::number((targetMinute + 1) % 60));
    QTest::keyClick(fixture::ansMinute(form), Qt::Key_Return);
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Check);
    QCOMPARE(fixture::markShown(fixture::txtResult2(form)), fixture::Shown::Cross);
    QCOMPARE(fixture::practice(form).timNext->Interval(), 2150);
    QVERIFY(fixture::groupShown(form, NumeralGroup::Minute, true));
    QCOMPARE(fixture::txtTally(form)->text(), QStringLiteral("撥鐘：答對 1 題／共 2 題"));
    QCOMPARE(shownTarget(form), second);
    QCOMPARE(look::background(fixture::ansMinute(form)), colors::clWhite);
    // The hands glide to the target in the pause.
    QTRY_COMPARE(handsAt(form), second);
    fixture::fire(fixture::practice(form).timDraw);
    QCOMPARE(fixture::pixel(form, fixture::pointerAtMinute(targetMinute).x(),
                            fixture::pointerAtMinute(targetMinute).y()),
             fixture::practice(form).state().MnArmColor);
  }

  // With the keyboard alone: the hand keys on the focused face set the target, Enter on the face
  // checks; Enter on the face of a reading question checks nothing.
  void keysOnTheFace() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    QTest::keyClick(fixture::img(form), Qt::Key_Return);
    QVERIFY(fixture::txtResult1(form)->text().isEmpty());
    QTest::keyClick(fixture::ansHour(form), Qt::Key_P, Qt::AltModifier);
    QWidget *list = fixture::cbPractice(form)->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    fixture::fire(fixture::practice(form).timNext);
    QVERIFY(fixture::img(form)->hasFocus());
    const QString target = shownTarget(form);
    const int minute = target.section(QLatin1Char(':'), 1).toInt();
    for (int i = 0; i < 60 && fixture::practice(form).state().Mn != minute; ++i)
      QTest::keyClick(fixture::img(form), Qt::Key_Right);
    for (int i = 0; i < 12 && handsAt(form) != target; ++i) {
      QTest::keyClick(fixture::img(form), Qt::Key_PageUp);
    }
    QCOMPARE(handsAt(form), target);
    QTest::keyClick(fixture::img(form), Qt::Key_Return);
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Check);
    QCOMPARE(fixture::markShown(fixture::txtResult2(form)), fixture::Shown::Check);
    QCOMPARE(fixture::txtTally(form)->text(), QStringLiteral("撥鐘：答對 1 題／共 1 題"));
  }

  // Alt+P opens the practice choice's list; the arrow keys and Enter pick a practice, and the
  // focus goes back where the pupil was (the hour box of a reading question, or the face while
  // setting the clock), so the pupil's next Enter checks there.
  void practiceShortcutKeepsTheFocus_data() {
    QTest::addColumn<bool>("practising");
    QTest::newRow("hour box, to setting the clock") << false;
    QTest::newRow("face, back to reading") << true;
  }
  void practiceShortcutKeepsTheFocus() {
    QFETCH(bool, practising);
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    if (practising) startPractice(form);
    QWidget *focused = practising ? static_cast<QWidget *>(fixture::img(form))
                                  : static_cast<QWidget *>(fixture::ansHour(form));
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QWidget *list = fixture::cbPractice(form)->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, practising ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(fixture::practiceChosen(form),
             practising ? QStringLiteral("讀鐘") : QStringLiteral("撥鐘"));
    QTRY_COMPARE(QApplication::focusWidget(), focused);
  }

  // Back to reading: the next question is the reading question exactly as always, drawn with the
  // same random calls; the tally counts reading on its own.
  void backToReading() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    startPractice(form);
    QTest::keyClick(fixture::img(form), Qt::Key_PageUp);  // the minute hand stays off the target
    QTest::keyClick(fixture::ansHour(form), Qt::Key_Return);
    QCOMPARE(fixture::txtTally(form)->text(), QStringLiteral("撥鐘：答對 0 題／共 1 題"));

    fixture::choosePractice(form, QStringLiteral("讀鐘"));
    processRandom().seed(31);
    RandomSource expected;
    expected.seed(31);
    landGlide(form);
    fixture::fire(fixture::practice(form).timNext);
    QCOMPARE(fixture::practice(form).state().Hr, expected.below(12) + 1);
    QCOMPARE(fixture::practice(form).state().Mn, expected.below(60));
    QCOMPARE(fixture::label(form, "Label9")->text(), QStringLiteral("鐘面顯示的時間是"));
    QVERIFY(!fixture::btnCheck(form)->isVisible());
    for (QLineEdit *box : {fixture::ansHour(form), fixture::ansMinute(form)}) {
      QVERIFY(!box->isReadOnly());
      QVERIFY(box->text().isEmpty());
    }
    ClockState copy = fixture::practice(form).state();
    QTest::keyClicks(fixture::ansHour(form), HrStr(copy));
    fixture::answer(fixture::ansMinute(form), MnStr(fixture::practice(form).state()));
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Check);
    QCOMPARE(fixture::txtTally(form)->text(), QStringLiteral("答對 1 題／共 1 題"));
  }

  // With automatic mode off the target is the time set on the clock, and it stays.
  void automaticModeOff() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 8, 45));
    startPractice(form);
    QCOMPARE(shownTarget(form), QStringLiteral("8:45"));
    QVERIFY(handsAt(form) != QStringLiteral("8:45"));
    fixture::btnCheck(form)->click();
    fixture::fire(fixture::practice(form).timNext);
    QCOMPARE(shownTarget(form), QStringLiteral("8:45"));
    QVERIFY(handsAt(form) != QStringLiteral("8:45"));
  }

  // The keyboard reaches the new controls: Alt+L and the arrow keys pick a level, which the
  // next questions follow and the tally names; Alt+P and the list pick the practice, which has
  // levels of its own.
  void byKeyboard() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    QTest::keyClick(fixture::ansHour(form), Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), fixture::cbLevel(form));
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(fixture::cbLevel(form)->currentText(), QStringLiteral("整點"));
    QCOMPARE(fixture::txtTally(form)->text(), QStringLiteral("整點：答對 0 題／共 0 題"));
    for (int i = 0; i < 30; ++i) {
      fixture::fire(fixture::practice(form).timNext);
      QCOMPARE(fixture::practice(form).state().Mn, 0);
    }

    const auto pick = [&](Qt::Key arrow) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
      QWidget *list = fixture::cbPractice(form)->view();
      QTRY_VERIFY(list->isVisible());
      QTest::keyClick(list, arrow);
      QTest::keyClick(list, Qt::Key_Return);
      QTRY_VERIFY(!list->isVisible());
    };
    pick(Qt::Key_Down);
    QCOMPARE(fixture::practiceChosen(form), QStringLiteral("撥鐘"));
    QCOMPARE(fixture::cbLevel(form)->currentText(), QStringLiteral("任意"));  // its own level
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    fixture::fire(fixture::practice(form).timNext);
    QCOMPARE(fixture::ansMinute(form)->text(), QStringLiteral("0"));
    QCOMPARE(fixture::practice(form).state().Mn, 0);  // the hands start on a whole hour too
    pick(Qt::Key_Up);
    QCOMPARE(fixture::practiceChosen(form), QStringLiteral("讀鐘"));
    QCOMPARE(fixture::cbLevel(form)->currentText(), QStringLiteral("整點"));
    fixture::fire(fixture::practice(form).timNext);
    QCOMPARE(fixture::label(form, "Label9")->text(), QStringLiteral("鐘面顯示的時間是"));
  }

  // A screen reader names the new controls by their captions, the level choice by its label, and
  // reads the tally as text, as it changes.
  void screenReader() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    const Controls p(form);
    struct Expected {
      QWidget *widget;
      QAccessible::Role role;
      QString name;
    };
    const QList<Expected> expected = {{p.lblPractice, QAccessible::StaticText, "練習"},
                                      {p.btnCheck, QAccessible::Button, "核對"},
                                      {p.txtTally, QAccessible::StaticText, "答對 0 題／共 0 題"}};
    for (const Expected &e : expected) {
      QAccessibleInterface *a = QAccessible::queryAccessibleInterface(e.widget);
      QVERIFY2(a, qPrintable(e.widget->objectName()));
      QCOMPARE(a->role(), e.role);
      QCOMPARE(a->text(QAccessible::Name), e.name);
    }
    // The practice choice is labelled by "練習", the level choice by "程度" (on Linux a choice's
    // name is what it shows).
    QAccessibleInterface *practice = QAccessible::queryAccessibleInterface(p.cbPractice);
    QCOMPARE(practice->role(), QAccessible::ComboBox);
    QCOMPARE(practice->text(QAccessible::Value), QStringLiteral("讀鐘"));
    QStringList practiceLabels;
    for (const auto &relation : practice->relations(QAccessible::Label)) {
      practiceLabels << relation.first->text(QAccessible::Name);
    }
    QCOMPARE(practiceLabels, QStringList({"練習"}));
    QAccessibleInterface *level = QAccessible::queryAccessibleInterface(p.cbLevel);
    QCOMPARE(level->role(), QAccessible::ComboBox);
    QCOMPARE(level->text(QAccessible::Value), QStringLiteral("任意"));
    QStringList labels;
    for (const auto &relation : level->relations(QAccessible::Label)) {
      labels << relation.first->text(QAccessible::Name);
    }
    QCOMPARE(labels, QStringList({"程度"}));
    QVERIFY(QAccessible::queryAccessibleInterface(p.cbPractice)
                ->text(QAccessible::Description)
                .contains(QStringLiteral("Alt+P")));
    QVERIFY(QAccessible::queryAccessibleInterface(p.cbLevel)
                ->text(QAccessible::Description)
                .contains(QStringLiteral("Alt+L")));

    startPractice(form);
    QTest::keyClick(fixture::img(form), Qt::Key_PageUp);
    p.btnCheck->click();
    QCOMPARE(QAccessible::queryAccessibleInterface(p.txtTally)->text(QAccessible::Name),
             QStringLiteral("撥鐘：答對 0 題／共 1 題"));
  }
};

QTEST_MAIN(PracticeTest)
#include "tst_practice.moc"
