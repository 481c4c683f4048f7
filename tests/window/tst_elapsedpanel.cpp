// The time-passing practices in the real window: 經過多久 answered by keyboard, the time line
// drawn over the big face after a wrong answer with the hands turning, a key ending it; 再過多久
// set with the hand keys and the end's part chosen by mouse; the hint "時間線" before the answer.
#include <QAccessible>
#include <QApplication>

#include "FormFixture.h"
#include "practice/ElapsedPractice.h"
#include "practice/LaterPractice.h"
#include "practice/Timer.h"
#include "window/ElapsedPanelWidget.h"
#include "window/TimeLineView.h"

namespace {

bool openPractice(TForm71 &form, records::Practice practice, int level) {
  form.startWith(practice, level);
  if (!fixture::openWindow(form)) return false;
  fixture::fire(fixture::practice(form).timNext);
  if (fixture::practice(form).timDraw->Enabled()) fixture::fire(fixture::practice(form).timDraw);
  return true;
}

const practice::ElapsedPractice &howLong(const TForm71 &form) {
  return static_cast<const practice::ElapsedPractice &>(
      fixture::practice(form).practice(records::Practice::Elapsed));
}
const practice::LaterPractice &later(const TForm71 &form) {
  return static_cast<const practice::LaterPractice &>(
      fixture::practice(form).practice(records::Practice::Later));
}
TimeLineView *line(const TForm71 &form) {
  return form.findChild<TimeLineView *>(QStringLiteral("timeLine"));
}
QPushButton *button(const TForm71 &form, const QString &name) {
  return form.findChild<QPushButton *>(name);
}

}  // namespace

class ElapsedPanelTest : public QObject {
  Q_OBJECT

 private slots:
  // Two faces: the small one the start, the big one the end; the boxes read 小時 and 分鐘; typed
  // and Enter, two checks.
  void howLongByKeyboard() {
    TForm71 form;
    QVERIFY(openPractice(form, records::Practice::Elapsed, 1));
    const exercise::HowLongQuestion q = *howLong(form).question();
    QVERIFY(form.findChild<QWidget *>(QStringLiteral("elapsedPanel"))->isVisible());
    QVERIFY(form.findChild<SmallFace *>(QStringLiteral("startFace"))
                ->time()
                .sameClock(q.start.clock()));
    QVERIFY(shownTime(fixture::practice(form).state()).sameClock(q.end.clock()));
    QCOMPARE(fixture::label(form, "Label4")->text(), QStringLiteral("小時"));
    QCOMPARE(fixture::label(form, "Label8")->text(), QStringLiteral("分鐘"));
    QCOMPARE(QAccessible::queryAccessibleInterface(fixture::ansHour(form))->text(QAccessible::Name),
             QStringLiteral("小時"));
    // The hands of a question to read off stay where they are.
    QTest::keyClick(fixture::img(form), Qt::Key_Up);
    QVERIFY(shownTime(fixture::practice(form).state()).sameClock(q.end.clock()));

    fixture::ansHour(form)->setFocus();
    QTest::keyClicks(fixture::ansHour(form), QString::number(q.minutes() / 60));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fixture::ansMinute(form));
    QTest::keyClicks(fixture::ansMinute(form), QString::number(q.minutes() % 60));
    QTest::keyClick(fixture::ansMinute(form), Qt::Key_Return);
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Check);
    QCOMPARE(fixture::markShown(fixture::txtResult2(form)), fixture::Shown::Check);
    QVERIFY(!line(form)->isVisible());
    QCOMPARE(fixture::txtTally(form)->text(), QStringLiteral("不借位：答對 1 題／共 1 題"));
  }

  // A wrong answer: crosses, the boxes corrected, the line over the big face drawn frame by
  // frame while the hands turn from the start; a key ends it at once, drawn whole with the hands
  // at the end; a screen reader reads its jumps; the next question hides it.
  void wrongAnswerDrawsTheLine() {
    TForm71 form;
    QVERIFY(openPractice(form, records::Practice::Elapsed, 2));
    const exercise::HowLongQuestion q = *howLong(form).question();
    fixture::ansHour(form)->setFocus();
    QTest::keyClicks(fixture::ansHour(form), QString::number(q.minutes() / 60 + 1));
    fixture::answer(fixture::ansMinute(form), QString::number(q.minutes() % 60));
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Cross);
    QCOMPARE(fixture::ansHour(form)->text(), QString::number(q.minutes() / 60));
    QVERIFY(line(form)->isVisible());
    QVERIFY(line(form)->progress() < 1.0);
    const QString spoken =
        QAccessible::queryAccessibleInterface(line(form))->text(QAccessible::Description);
    QVERIFY2(spoken.contains(QStringLiteral("分")), qPrintable(spoken));
    Timer *frames = howLong(form).timeLine().timer();
    QVERIFY(frames->Enabled());
    QVERIFY(shownTime(fixture::practice(form).state()).sameClock(q.start.clock()));
    for (int i = 0; i < 40; ++i) fixture::fire(frames);
    QVERIFY(line(form)->progress() > 0.0);

    // The next question's timer comes while the line is drawn: it waits.
    fixture::fire(fixture::practice(form).timNext);
    QCOMPARE(howLong(form).question()->start, q.start);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!frames->Enabled());
    // The line ended at once, the question that waited comes, and the line goes with the old
    // question.
    QVERIFY(!line(form)->isVisible());
    QVERIFY(fixture::ansHour(form)->text().isEmpty());
  }

  // 再過多久 from 跨中午 on: the hands start at the start; the hand keys turn them (the hour
  // hand carried with the minutes); the end's part is clicked; 核對 gives three checks.
  void laterByHandKeysAndMouse() {
    TForm71 form;
    QVERIFY(openPractice(form, records::Practice::Later, 3));
    const exercise::WhatTimeQuestion q = *later(form).question();
    ClockState &state = fixture::practice(form).state();
    QVERIFY(shownTime(state).sameClock(q.start.clock()));
    QVERIFY(form.findChild<SmallFace *>(QStringLiteral("startFace"))
                ->time()
                .sameClock(q.start.clock()));
    const int delta = q.answer().minutes - q.start.minutes;
    fixture::img(form)->setFocus();
    const int hourKey = delta > 0 ? Qt::Key_PageUp : Qt::Key_PageDown;
    const int minuteKey = delta > 0 ? Qt::Key_Up : Qt::Key_Down;
    for (int i = 0; i < std::abs(delta) / 60; ++i)
      QTest::keyClick(fixture::img(form), Qt::Key(hourKey));
    for (int i = 0; i < std::abs(delta) % 60; ++i)
      QTest::keyClick(fixture::img(form), Qt::Key(minuteKey));
    QVERIFY2(shownTime(state).sameClock(q.answer().clock()), qPrintable(fixture::describe(state)));
    const exercise::PartOfDay part =
        exercise::partOf(exercise::DayTime{q.answer().hour24(), q.answer().minute()});
    const auto at = std::find(exercise::allParts.cbegin(), exercise::allParts.cend(), part);
    QPushButton *partButton =
        button(form, QStringLiteral("btnEndPart%1").arg(at - exercise::allParts.cbegin() + 1));
    QVERIFY(partButton->isVisible());
    QTest::mouseClick(partButton, Qt::LeftButton);
    QTest::mouseClick(fixture::btnCheck(form), Qt::LeftButton);
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Check);
    QCOMPARE(fixture::markShown(fixture::txtResult2(form)), fixture::Shown::Check);
    QCOMPARE(fixture::markShown(form.findChild<QLabel *>(QStringLiteral("txtEndPartMark"))),
             fixture::Shown::Check);
    QVERIFY(!line(form)->isVisible());
  }

  // The hint before the answer: the jumps with the time to find written "？"; the hands stay at
  // the start, still the pupil's to turn.
  void timeLineHint() {
    TForm71 form;
    QVERIFY(openPractice(form, records::Practice::Later, 1));
    const exercise::WhatTimeQuestion q = *later(form).question();
    QTest::mouseClick(button(form, QStringLiteral("btnTimeLine")), Qt::LeftButton);
    QVERIFY(line(form)->isVisible());
    QCOMPARE(line(form)->content()->tickTexts.last(), QStringLiteral("？"));
    QTest::mouseClick(fixture::img(form), Qt::LeftButton, {}, QPoint(590, 10));
    QCOMPARE(line(form)->progress(), 1.0);
    QVERIFY(shownTime(fixture::practice(form).state()).sameClock(q.start.clock()));
  }
};

QTEST_MAIN(ElapsedPanelTest)
#include "tst_elapsedpanel.moc"
