// The time-of-day practices in the real window: the panel in place of the palettes, the part
// buttons by keyboard and by mouse with their mark, the strip's pulse after a wrong part, the
// 24-hour box and its scale, and what a screen reader hears.
#include <QAccessible>
#include <QApplication>

#include "FormFixture.h"
#include "practice/TimeOfDayPractice.h"
#include "practice/TwentyFourPractice.h"
#include "window/DayStrip.h"

namespace {

QWidget *panel(const TForm71 &form) {
  return form.findChild<QWidget *>(QStringLiteral("dayPanel"));
}
QPushButton *partButton(const TForm71 &form, int i) {
  return form.findChild<QPushButton *>(QStringLiteral("btnPart%1").arg(i));
}
QLabel *partMark(const TForm71 &form) {
  return form.findChild<QLabel *>(QStringLiteral("txtPartMark"));
}
DayStrip *strip(const TForm71 &form) {
  return form.findChild<DayStrip *>(QStringLiteral("dayStrip"));
}

// A question of the practice at a level, posed as the next-question step poses it.
bool openPractice(TForm71 &form, records::Practice practice, int level) {
  form.startWith(practice, level);
  if (!fixture::openWindow(form)) return false;
  fixture::fire(fixture::practice(form).timNext);
  if (fixture::practice(form).timDraw->Enabled()) fixture::fire(fixture::practice(form).timDraw);
  return true;
}

const exercise::DayTime &timeOfDayAsked(const TForm71 &form) {
  return *static_cast<const practice::TimeOfDayPractice &>(
              fixture::practice(form).practice(records::Practice::TimeOfDay))
              .asked();
}

}  // namespace

class DayPanelTest : public QObject {
  Q_OBJECT

 private slots:
  // The panel takes the palettes' place; reading the clock gets them back as they were.
  void panelInPlaceOfThePalettes() {
    TForm71 form;
    QVERIFY(openPractice(form, records::Practice::TimeOfDay, 0));
    QVERIFY(panel(form)->isVisible());
    for (Swatch *s : fixture::hourSwatches(form)) QVERIFY(!s->isVisible());
    QVERIFY(!fixture::btnHourHint(form)->isVisible());
    fixture::choosePractice(form, QStringLiteral("讀鐘"));
    fixture::fire(fixture::practice(form).timNext);
    QVERIFY(!panel(form)->isVisible());
    for (Swatch *s : fixture::hourSwatches(form)) QVERIFY(s->isVisible());
    QCOMPARE(fixture::minuteSwatch(form, 1)->isVisible(), false);  // the hour hand's blue
    QVERIFY(fixture::btnHourHint(form)->isVisible() != fixture::btnMinuteHint(form)->isVisible());
  }

  // By keyboard alone: type the hour, Tab to the right part's button, Space picks it, back to a
  // box and Enter: three checks.
  void byKeyboard() {
    TForm71 form;
    QVERIFY(openPractice(form, records::Practice::TimeOfDay, 1));
    const exercise::DayTime asked = timeOfDayAsked(form);
    const ClockTime face = exercise::faceTime(asked);
    QVERIFY(fixture::ansHour(form)->hasFocus());
    QTest::keyClicks(fixture::ansHour(form), hourText(face.hour));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(fixture::ansMinute(form), QString::number(face.minute));
    const auto at =
        std::find(exercise::allParts.cbegin(), exercise::allParts.cend(), exercise::partOf(asked));
    const int tabs = static_cast<int>(at - exercise::allParts.cbegin()) + 1;
    for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), partButton(form, tabs));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(partButton(form, tabs)->isChecked());
    for (int i = 0; i < tabs; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), fixture::ansMinute(form));
    QTest::keyClick(fixture::ansMinute(form), Qt::Key_Return);
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Check);
    QCOMPARE(fixture::markShown(fixture::txtResult2(form)), fixture::Shown::Check);
    QCOMPARE(fixture::markShown(partMark(form)), fixture::Shown::Check);
    QCOMPARE(fixture::practice(form).timNext->Interval(), 500);
  }

  // A wrong part by mouse: a cross, the right part's button in yellow on red, the strip's marker
  // pulsing a moment and then still; a screen reader hears the right part.
  void wrongPartCorrected() {
    TForm71 form;
    QVERIFY(openPractice(form, records::Practice::TimeOfDay, 0));
    const exercise::DayTime asked = timeOfDayAsked(form);
    const int right = static_cast<int>(exercise::partOf(asked));
    const int wrong = (right + 2) % 4;  // another half of the day
    QTest::mouseClick(partButton(form, wrong + 1), Qt::LeftButton);
    const ClockTime face = exercise::faceTime(asked);
    QTest::keyClicks(fixture::ansHour(form), hourText(face.hour));
    fixture::answer(fixture::ansMinute(form), QString::number(face.minute));
    QCOMPARE(fixture::markShown(partMark(form)), fixture::Shown::Cross);
    QVERIFY(partButton(form, right + 1)->styleSheet().contains(QStringLiteral("#ff0000")));
    QCOMPARE(QAccessible::queryAccessibleInterface(partMark(form))->text(QAccessible::Name),
             QStringLiteral("時段：答錯，正確是") + exercise::partName(exercise::partOf(asked)));
    QVERIFY(strip(form)->pulseTimer()->Enabled());
    for (int i = 0; i < DayStrip::pulseFrames + 1; ++i) fixture::fire(strip(form)->pulseTimer());
    QVERIFY(!strip(form)->pulseTimer()->Enabled());
    QCOMPARE(fixture::practice(form).timNext->Interval(), 2150);
  }

  // 24小時制, reading: the hour box takes 0..23 and refuses 24 with the beep's flash; the hint
  // "24 小時刻度" shows 13..24 inside the numerals, gone with them at the next question.
  void hour24Box() {
    TForm71 form;
    QVERIFY(openPractice(form, records::Practice::TwentyFour, 2));
    QCOMPARE(fixture::label(form, "Label6")->text(), QStringLiteral("範圍：0..23"));
    QVERIFY(QAccessible::queryAccessibleInterface(fixture::ansHour(form))
                ->text(QAccessible::Description)
                .contains(QStringLiteral("0..23")));
    QTest::keyClicks(fixture::ansHour(form), QStringLiteral("24"));
    QCOMPARE(fixture::ansHour(form)->text(), QStringLiteral("2"));
    QVERIFY(
        fixture::ansHour(form)->findChild<QWidget *>(QStringLiteral("refusalFlash"))->isVisible());
    QTest::keyClicks(fixture::ansHour(form), QStringLiteral("3"));
    QCOMPARE(fixture::ansHour(form)->text(), QStringLiteral("23"));

    auto *scale = form.findChild<QPushButton *>(QStringLiteral("btnHourScale"));
    QVERIFY(scale->isVisible());
    QTest::mouseClick(scale, Qt::LeftButton);
    QVERIFY(fixture::label(form, "hr24_13")->isVisible());
    QVERIFY(fixture::label(form, "hr24_24")->isVisible());
    QVERIFY(fixture::groupShown(form, NumeralGroup::Hour, true));
    fixture::answer(fixture::ansMinute(form), QStringLiteral("0"));
    fixture::fire(fixture::practice(form).timNext);
    QVERIFY(!fixture::label(form, "hr24_13")->isVisible());

    // Back to reading the clock: 1..12, and "13" is typed (and marked wrong) as it always was.
    fixture::choosePractice(form, QStringLiteral("讀鐘"));
    QTest::keyClicks(fixture::ansHour(form), QStringLiteral("1"));  // the 24-hour question ends
    fixture::answer(fixture::ansMinute(form), QStringLiteral("0"));
    fixture::fire(fixture::practice(form).timNext);
    QCOMPARE(fixture::label(form, "Label6")->text(), QStringLiteral("範圍：1..12"));
    QTest::keyClicks(fixture::ansHour(form), QStringLiteral("13"));
    QCOMPARE(fixture::ansHour(form)->text(), QStringLiteral("13"));
  }

  // What a screen reader hears of the panel: the part buttons by their words, the strip with
  // what it shows, the digital clock with its time.
  void screenReader() {
    TForm71 form;
    QVERIFY(openPractice(form, records::Practice::TwentyFour, 5));  // 撥全天
    const auto &unit = static_cast<const practice::TwentyFourPractice &>(
        fixture::practice(form).practice(records::Practice::TwentyFour));
    QStringList parts;
    for (int i = 1; i <= 4; ++i) {
      QAccessibleInterface *a = QAccessible::queryAccessibleInterface(partButton(form, i));
      QCOMPARE(a->role(), QAccessible::CheckBox);  // a button that stays pressed once chosen
      parts << a->text(QAccessible::Name);
    }
    QCOMPARE(parts, QStringList({"上午", "中午", "下午", "晚上"}));
    auto *digital = form.findChild<QLabel *>(QStringLiteral("lblDigital"));
    const exercise::DayTime asked = *unit.asked();
    QCOMPARE(QAccessible::queryAccessibleInterface(digital)->text(QAccessible::Name),
             QStringLiteral("電子鐘 %1:%2").arg(asked.hour24).arg(asked.minute, 2, 10, QChar('0')));
    QCOMPARE(QAccessible::queryAccessibleInterface(strip(form))->text(QAccessible::Name),
             QStringLiteral("一天"));

    fixture::choosePractice(form, QStringLiteral("一天的時間"));
    fixture::fire(fixture::practice(form).timNext);
    const QString said =
        QAccessible::queryAccessibleInterface(strip(form))->text(QAccessible::Description);
    QVERIFY2(said.contains(exercise::activityName(exercise::activityAt(timeOfDayAsked(form)))),
             qPrintable(said));
  }
};

QTEST_MAIN(DayPanelTest)
#include "tst_daypanel.moc"
