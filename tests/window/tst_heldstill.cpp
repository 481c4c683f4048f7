// A hand held still stays still: with the pointer at rest the drag timers keep ticking, but a tick
// that would only draw the same face again does nothing. Real timers drive the ticks here; the
// test waits for a number of ticks, not for a time.
#include "FormFixture.h"

namespace {

// Counts the drag ticks of one timer and the times the face picture was drawn anew, seen after
// every tick and redraw.
class DrawCounter {
 public:
  DrawCounter(TForm71 &form, Timer *dragTimer) : form_(form) {
    last_ = form.img->picture().cacheKey();
    for (Timer *timer : {dragTimer, form.timDraw}) {
      QObject::connect(timer, &Timer::OnTimer, &context_, [this, timer, dragTimer] {
        if (timer == dragTimer) ++ticks;
        const qint64 key = form_.img->picture().cacheKey();
        if (key != last_) ++draws;
        last_ = key;
      });
    }
  }
  int ticks = 0;
  int draws = 0;

 private:
  TForm71 &form_;
  QObject context_;
  qint64 last_;
};

// About a second of drag ticks at 38 ms.
constexpr int secondOfTicks = 27;

}  // namespace

class HeldStillTest : public QObject {
  Q_OBJECT

 private slots:
  // The minute hand held still for a second: after the tick that follows the pointer, the face
  // is drawn once more, with the hand on its whole minute, and then rests.
  void minuteHandHeldStill() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 30));
    DrawCounter count(form, form.timOnOrderMinute);
    QTest::mousePress(form.img, Qt::LeftButton, {}, QPoint(299, 480));
    QVERIFY(form.state.MinuteArm);
    QTest::mouseMove(form.img, QPoint(450, 250));  // minute 12, 0.43 degrees off the whole minute
    // At least one tick: on a busy machine (Windows' coarser timers under Wine) a second tick
    // can come before the wait looks again.
    QTRY_VERIFY(count.ticks >= 1);
    QVERIFY(count.draws >= 1);  // the first tick follows the pointer
    QTRY_VERIFY_WITH_TIMEOUT(count.ticks >= 1 + secondOfTicks, 20000);
    // Since that first tick: one redraw at most, the one that puts the hand on its minute.
    QVERIFY2(count.draws - 1 <= 1, qPrintable(QString::number(count.draws)));
    QCOMPARE(form.state.Mn, 12);
    QCOMPARE(form.state.Hr, 3);
    QVERIFY(!form.timDraw->Enabled());
    ClockState whole = form.state;
    QImage expected;
    face::drawClock(whole, form.imgCopy->picture(), expected);
    QVERIFY(form.img->picture() == expected);

    // A move wakes it: the next tick follows the pointer again.
    const int drawsStill = count.draws;
    QTest::mouseMove(form.img, QPoint(400, 400));
    QTRY_VERIFY(count.draws > drawsStill);
    QTRY_COMPARE(form.state.Mn, 22);
    QTest::mouseRelease(form.img, Qt::LeftButton, {}, QPoint(400, 400));
  }

  // The hour hand held still: after the first tick nothing is drawn.
  void hourHandHeldStill() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    DrawCounter count(form, form.timOnOrderHour);
    QTest::mousePress(form.img, Qt::LeftButton, {}, QPoint(400, 299));
    QVERIFY(form.state.HourArm);
    QTest::mouseMove(form.img, QPoint(450, 250));
    QTRY_VERIFY(count.ticks >= 1);
    const QImage first = form.img->picture().copy();
    const int drawsBefore = count.draws;
    QTRY_VERIFY_WITH_TIMEOUT(count.ticks >= 1 + secondOfTicks, 20000);
    QCOMPARE(count.draws, drawsBefore);
    QVERIFY(form.img->picture() == first);
    QCOMPARE(form.state.Hr, 2);
    QCOMPARE(form.state.Mn, 23);
    QTest::mouseRelease(form.img, Qt::LeftButton, {}, QPoint(450, 250));
  }

  // A new press makes the next tick run, even at the pointer's last place; so does a time that
  // a key changed while the hand was held.
  void pressAndKeysWakeTheTick() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 30));
    QTest::mousePress(form.img, Qt::LeftButton, {}, QPoint(299, 480));
    QTest::mouseMove(form.img, QPoint(450, 250));
    form.timOnOrderMinuteTimer();
    form.timDrawTimer();
    const QImage rested = form.img->picture().copy();
    form.timOnOrderMinuteTimer();
    QVERIFY(!form.timDraw->Enabled());
    QVERIFY(form.img->picture() == rested);

    form.imgKeyDown(Qt::Key_PageUp);
    QCOMPARE(form.state.Hr, 4);
    form.timOnOrderMinuteTimer();  // the pointer is where it was, but the time is not
    QVERIFY(form.timDraw->Enabled());
    QCOMPARE(form.state.Hr, 4);
    QCOMPARE(form.state.Mn, 12);
    form.timDrawTimer();

    QTest::mouseRelease(form.img, Qt::LeftButton, {}, QPoint(450, 250));
    const QPoint onHand = fixture::pointerAtMinute(12);
    QCOMPARE(fixture::pixel(form, onHand.x(), onHand.y()), form.state.MnArmColor);
    ClockState now = form.state;
    QImage whole;
    face::drawClock(now, form.imgCopy->picture(), whole);
    QVERIFY(form.img->picture() == whole);
    QTest::mousePress(form.img, Qt::LeftButton, {}, onHand);
    QTest::mouseMove(form.img, QPoint(450, 250));
    form.timOnOrderMinuteTimer();
    QVERIFY(form.timDraw->Enabled());
    QVERIFY(form.img->picture() != whole);  // the hand along the pointer, off the whole minute
    QTest::mouseRelease(form.img, Qt::LeftButton, {}, QPoint(450, 250));
  }
};

QTEST_MAIN(HeldStillTest)
#include "tst_heldstill.moc"
