// A hand held still stays still: with the pointer at rest the drag timers keep ticking, but a tick
// that would only draw the same face again does nothing. Real timers drive the ticks here, and a
// loaded machine may run several before the test looks: the counter notes what the first tick
// left, and the test waits for states (at least so many ticks, the hand at the pointer's minute),
// never for an exact tick count or a time.
#include "FormFixture.h"
#include "window/FaceView.h"

namespace {

FaceView *faceOf(TForm71 &form) {
  return form.findChild<FaceView *>(QStringLiteral("img"));
}

// Counts the drag ticks of one timer and the times the face picture was drawn anew, seen after
// every tick and redraw, and notes the draws and the picture as the first tick left them.
class DrawCounter {
 public:
  DrawCounter(TForm71 &form, Timer *dragTimer) : face_(*faceOf(form)) {
    last_ = face_.picture().cacheKey();
    for (Timer *timer : {dragTimer, fixture::practice(form).timDraw}) {
      QObject::connect(timer, &Timer::OnTimer, &context_, [this, timer, dragTimer] {
        const qint64 key = face_.picture().cacheKey();
        if (key != last_) ++draws;
        last_ = key;
        if (timer != dragTimer) return;
        if (++ticks == 1) {
          drawsAtFirstTick = draws;
          pictureAtFirstTick = face_.picture().copy();
        }
      });
    }
  }
  int ticks = 0;
  int draws = 0;
  int drawsAtFirstTick = -1;
  QImage pictureAtFirstTick;

 private:
  FaceView &face_;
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
    FaceView *img = faceOf(form);
    DrawCounter count(form, fixture::practice(form).timOnOrderMinute);
    QTest::mousePress(img, Qt::LeftButton, {}, QPoint(299, 480));
    QVERIFY(fixture::practice(form).state().MinuteArm);
    QTest::mouseMove(img, QPoint(450, 250));  // minute 12, 0.43 degrees off the whole minute
    QTRY_VERIFY_WITH_TIMEOUT(count.ticks >= 1 + secondOfTicks, 20000);
    QVERIFY(count.drawsAtFirstTick >= 1);  // the first tick follows the pointer
    // Since that first tick: one redraw at most, the one that puts the hand on its minute.
    QVERIFY2(count.draws - count.drawsAtFirstTick <= 1,
             qPrintable(QStringLiteral("%1 draws after the first tick")
                            .arg(count.draws - count.drawsAtFirstTick)));
    QCOMPARE(fixture::practice(form).state().Mn, 12);
    QCOMPARE(fixture::practice(form).state().Hr, 3);
    QVERIFY(!fixture::practice(form).timDraw->Enabled());
    QVERIFY(img->picture() == fixture::redrawnAt(form, 3, 12));

    // A move wakes it: the next tick follows the pointer again.
    const int drawsStill = count.draws;
    QTest::mouseMove(img, QPoint(400, 400));
    QTRY_VERIFY(count.draws > drawsStill);
    QTRY_COMPARE(fixture::practice(form).state().Mn, 22);
    QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(400, 400));
  }

  // The hour hand held still: after the first tick nothing is drawn.
  void hourHandHeldStill() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    FaceView *img = faceOf(form);
    DrawCounter count(form, fixture::practice(form).timOnOrderHour);
    QTest::mousePress(img, Qt::LeftButton, {}, QPoint(400, 299));
    QVERIFY(fixture::practice(form).state().HourArm);
    QTest::mouseMove(img, QPoint(450, 250));
    QTRY_VERIFY_WITH_TIMEOUT(count.ticks >= 1 + secondOfTicks, 20000);
    QVERIFY(count.drawsAtFirstTick >= 1);  // the first tick follows the pointer
    QCOMPARE(count.draws, count.drawsAtFirstTick);
    QVERIFY(img->picture() == count.pictureAtFirstTick);
    QCOMPARE(fixture::practice(form).state().Hr, 2);
    QCOMPARE(fixture::practice(form).state().Mn, 23);
    QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(450, 250));
  }

  // A new press makes the next tick run, even at the pointer's last place; so does a time that
  // a key changed while the hand was held.
  void pressAndKeysWakeTheTick() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 30));
    FaceView *img = faceOf(form);
    QTest::mousePress(img, Qt::LeftButton, {}, QPoint(299, 480));
    QTest::mouseMove(img, QPoint(450, 250));
    fixture::practice(form).timOnOrderMinuteTimer();
    fixture::practice(form).timDrawTimer();
    const QImage rested = img->picture().copy();
    fixture::practice(form).timOnOrderMinuteTimer();
    QVERIFY(!fixture::practice(form).timDraw->Enabled());
    QVERIFY(img->picture() == rested);

    fixture::practice(form).faceKey(Qt::Key_PageUp);
    QCOMPARE(fixture::practice(form).state().Hr, 4);
    fixture::practice(form)
        .timOnOrderMinuteTimer();  // the pointer is where it was, but the time is not
    QVERIFY(fixture::practice(form).timDraw->Enabled());
    QCOMPARE(fixture::practice(form).state().Hr, 4);
    QCOMPARE(fixture::practice(form).state().Mn, 12);
    fixture::practice(form).timDrawTimer();

    QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(450, 250));
    const QPoint onHand = fixture::pointerAtMinute(12);
    QCOMPARE(fixture::pixel(form, onHand.x(), onHand.y()),
             fixture::practice(form).state().MnArmColor);
    const QImage whole = fixture::redrawnAt(form, fixture::practice(form).state().Hr,
                                            fixture::practice(form).state().Mn);
    QVERIFY(img->picture() == whole);
    QTest::mousePress(img, Qt::LeftButton, {}, onHand);
    QTest::mouseMove(img, QPoint(450, 250));
    fixture::practice(form).timOnOrderMinuteTimer();
    QVERIFY(fixture::practice(form).timDraw->Enabled());
    QVERIFY(img->picture() != whole);  // the hand along the pointer, off the whole minute
    QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(450, 250));
  }
};

QTEST_MAIN(HeldStillTest)
#include "tst_heldstill.moc"
