// Dragging a hand with the mouse on the real window: which hand a press takes, the drag timers,
// the time and the picture that the ticks leave, and answering the time that a drag has set.
#include <QDeadlineTimer>
#include <QSignalSpy>

#include "FormFixture.h"
#include "clock/HandGeometry.h"
#include "clock/PointerMapping.h"

namespace {

using fixture::pointerAtMinute;

enum class Hand { None, Minute, Hour };

// A point on a hand, the given part of the way from the origin to its end.
QPoint alongHand(QPoint end, double part) {
  const QPoint o = hands::origin;
  return {o.x() + qRound((end.x() - o.x()) * part), o.y() + qRound((end.y() - o.y()) * part)};
}

QPoint minuteHandEnd(int mn) {
  return hands::handEnd(hands::minuteDrawingAngle(mn), hands::minuteLength);
}
QPoint hourHandEnd(int hr, int mn) {
  return hands::handEnd(hands::hourDrawingAngle(hr, mn), hands::hourLength);
}

// Beyond the hour hand's reach, so that only the minute hand lies there.
QPoint onMinuteHand(int mn) {
  return alongHand(minuteHandEnd(mn), 0.85);
}
QPoint onHourHand(int hr, int mn) {
  return alongHand(hourHandEnd(hr, mn), 0.7);
}

// A move with the given buttons held, sent to the face as the platform sends it while the face
// has the mouse; its position may lie anywhere, off the face too.
void moveHeld(TForm71 &form, QPoint p, Qt::MouseButtons held) {
  QMouseEvent move(QEvent::MouseMove, p, fixture::img(form)->mapToGlobal(QPointF(p)), Qt::NoButton,
                   held, Qt::NoModifier);
  QApplication::sendEvent(fixture::img(form), &move);
}

}  // namespace

Q_DECLARE_METATYPE(Hand)

class DraggingTest : public QObject {
  Q_OBJECT

 private slots:
  void pressPicksHandByColour_data() {
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Hand>("hand");

    QTest::newRow("minute hand, left button")
        << 3 << 0 << QPoint(299, 150) << Qt::LeftButton << Hand::Minute;
    QTest::newRow("minute hand near its tip, right button")
        << 3 << 0 << QPoint(299, 82) << Qt::RightButton << Hand::Minute;
    QTest::newRow("hour hand, middle button")
        << 3 << 0 << QPoint(420, 299) << Qt::MiddleButton << Hand::Hour;
    QTest::newRow("origin: the hour hand lies on top")
        << 3 << 0 << QPoint(299, 299) << Qt::LeftButton << Hand::Hour;
    QTest::newRow("minute hand at 7:35")
        << 7 << 35 << onMinuteHand(35) << Qt::LeftButton << Hand::Minute;
    QTest::newRow("hour hand at 7:35")
        << 7 << 35 << onHourHand(7, 35) << Qt::RightButton << Hand::Hour;
    QTest::newRow("blank face") << 3 << 0 << QPoint(450, 450) << Qt::LeftButton << Hand::None;
    QTest::newRow("12 o'clock tick") << 3 << 0 << QPoint(300, 40) << Qt::LeftButton << Hand::None;
    QTest::newRow("3 o'clock tick") << 3 << 0 << QPoint(560, 300) << Qt::MiddleButton << Hand::None;
    QTest::newRow("beside the minute hand")
        << 3 << 0 << QPoint(310, 150) << Qt::RightButton << Hand::None;
  }

  // A press takes the hand under it and nothing else; with no move between, the release leaves
  // the time and the face as they were and no timer runs.
  void pressPicksHandByColour() {
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Hand, hand);

    TForm71 form;
    QVERIFY(fixture::openAt(form, hr, mn));
    const TColor under = fixture::pixel(form, at.x(), at.y());
    switch (hand) {
      case Hand::Minute:
        QCOMPARE(under, fixture::practice(form).state().MnArmColor);
        break;
      case Hand::Hour:
        QCOMPARE(under, fixture::practice(form).state().HrArmColor);
        break;
      case Hand::None:
        QVERIFY(under != fixture::practice(form).state().MnArmColor &&
                under != fixture::practice(form).state().HrArmColor);
        break;
    }
    const QImage before = fixture::img(form)->picture();

    QTest::mousePress(fixture::img(form), button, {}, at);
    QCOMPARE(fixture::practice(form).state().MinuteArm, hand == Hand::Minute);
    QCOMPARE(fixture::practice(form).state().HourArm, hand == Hand::Hour);
    QCOMPARE(fixture::practice(form).state().newX, 0);
    QCOMPARE(fixture::practice(form).state().newY, 0);
    QVERIFY(!fixture::practice(form).timOnOrderHour->Enabled());
    QVERIFY(!fixture::practice(form).timOnOrderMinute->Enabled());

    QTest::mouseRelease(fixture::img(form), button, {}, at);
    QVERIFY(!fixture::practice(form).state().MinuteArm && !fixture::practice(form).state().HourArm);
    QVERIFY(!fixture::practice(form).timOnOrderHour->Enabled());
    QVERIFY(!fixture::practice(form).timOnOrderMinute->Enabled());
    QVERIFY(!fixture::practice(form).timDraw->Enabled());
    QCOMPARE(fixture::practice(form).state().Hr, hr);
    QCOMPARE(fixture::practice(form).state().Mn, mn);
    QVERIFY(fixture::img(form)->picture() == before);
  }

  void minuteDrag_data() {
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<int>("staleOldMn");  // left by an earlier minute drag
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("newHr");
    QTest::addColumn<int>("newMn");
    QTest::addColumn<QPoint>("minuteEnd");  // drawn by the tick, along the pointer

    QTest::newRow("3:00 to the lower right diagonal")
        << 3 << 0 << 0 << QPoint(400, 400) << 3 << 22 << QPoint(455, 455);
    QTest::newRow("between whole minutes")
        << 3 << 0 << 0 << QPoint(450, 250) << 3 << 12 << QPoint(508, 229);
    QTest::newRow("forward past 12")
        << 7 << 50 << 0 << pointerAtMinute(10) << 8 << 10
        << drag::minuteDrag(pointerAtMinute(10).x(), pointerAtMinute(10).y(), 7, 50, 0).minuteEnd;
    QTest::newRow("back past 12") << 12 << 5 << 0 << QPoint(279, 101) << 11 << 59
                                  << QPoint(276, 80);
    QTest::newRow("taking the hand does not move the hour")
        << 7 << 10 << 50 << pointerAtMinute(12) << 7 << 12
        << drag::minuteDrag(pointerAtMinute(12).x(), pointerAtMinute(12).y(), 7, 10, 0).minuteEnd;
  }

  // Press, move, tick, release on the minute hand: the tick sets the time, draws the minute hand
  // along the pointer and asks for the redraw that puts it on the whole minute.
  void minuteDrag() {
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(int, staleOldMn);
    QFETCH(QPoint, pointer);
    QFETCH(int, newHr);
    QFETCH(int, newMn);
    QFETCH(QPoint, minuteEnd);

    TForm71 form;
    QVERIFY(fixture::openAt(form, hr, mn));
    fixture::practice(form).state().oldMn = staleOldMn;
    const QPoint grip = onMinuteHand(fixture::practice(form).state().Mn);
    QCOMPARE(fixture::pixel(form, grip.x(), grip.y()), fixture::practice(form).state().MnArmColor);

    QTest::mousePress(fixture::img(form), Qt::LeftButton, {}, grip);
    QVERIFY(fixture::practice(form).state().MinuteArm);
    QVERIFY(!fixture::practice(form).state().HourArm);
    QVERIFY(!fixture::practice(form).timOnOrderMinute->Enabled());
    QTest::mouseMove(fixture::img(form), QPoint(150, 420));
    QVERIFY(fixture::practice(form).timOnOrderMinute->Enabled());
    QVERIFY(!fixture::practice(form).timOnOrderHour->Enabled());
    QTest::mouseMove(fixture::img(form), pointer);
    QCOMPARE(fixture::practice(form).state().newX, pointer.x());
    QCOMPARE(fixture::practice(form).state().newY, pointer.y());

    fixture::practice(form).timOnOrderMinuteTimer();
    QCOMPARE(fixture::practice(form).state().Hr, newHr);
    QCOMPARE(fixture::practice(form).state().Mn, newMn);
    QCOMPARE(fixture::practice(form).state().oldMn, newMn);
    QVERIFY(fixture::practice(form).timDraw->Enabled());
    QCOMPARE(fixture::pixel(form, minuteEnd.x(), minuteEnd.y()),
             fixture::practice(form).state().MnArmColor);
    const QPoint hourEnd = hourHandEnd(newHr, newMn);
    QCOMPARE(fixture::pixel(form, hourEnd.x(), hourEnd.y()),
             fixture::practice(form).state().HrArmColor);
    QCOMPARE(fixture::pixel(form, 299, 299),
             fixture::practice(form).state().HrArmColor);  // the hour hand on top

    QTest::mouseRelease(fixture::img(form), Qt::LeftButton, {}, pointer);
    QVERIFY(!fixture::practice(form).state().MinuteArm);
    QVERIFY(!fixture::practice(form).timOnOrderMinute->Enabled());
    QVERIFY(fixture::practice(form).timDraw->Enabled());
    fixture::practice(form).timDrawTimer();
    QVERIFY(fixture::img(form)->picture() == fixture::redrawnAt(form, newHr, newMn));
  }

  void hourDrag_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("newHr");
    QTest::addColumn<int>("newMn");
    QTest::addColumn<QPoint>("hourEnd");  // drawn by the tick, along the pointer

    QTest::newRow("off the half degree") << QPoint(450, 250) << 2 << 23 << QPoint(441, 252);
    QTest::newRow("minutes round up to the hour") << QPoint(425, 83) << 1 << 0 << QPoint(374, 169);
    QTest::newRow("just left of 12") << QPoint(299, 100) << 11 << 59 << QPoint(298, 149);
    QTest::newRow("lower left diagonal") << QPoint(200, 400) << 7 << 30 << QPoint(193, 405);
  }

  // Press, move, tick, release on the hour hand: the tick sets the time, leaves the hour hand
  // exactly on the pointer and makes no redraw request, also after the release.
  void hourDrag() {
    QFETCH(QPoint, pointer);
    QFETCH(int, newHr);
    QFETCH(int, newMn);
    QFETCH(QPoint, hourEnd);

    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    const QPoint grip = onHourHand(3, 0);
    QCOMPARE(fixture::pixel(form, grip.x(), grip.y()), fixture::practice(form).state().HrArmColor);

    QTest::mousePress(fixture::img(form), Qt::RightButton, {}, grip);
    QVERIFY(fixture::practice(form).state().HourArm);
    QVERIFY(!fixture::practice(form).state().MinuteArm);
    QTest::mouseMove(fixture::img(form), pointer);
    QVERIFY(fixture::practice(form).timOnOrderHour->Enabled());
    QVERIFY(!fixture::practice(form).timOnOrderMinute->Enabled());

    // A redraw request pending at the tick is dropped.
    fixture::practice(form).timDraw->restart();
    fixture::practice(form).timOnOrderHourTimer();
    QCOMPARE(fixture::practice(form).state().Hr, newHr);
    QCOMPARE(fixture::practice(form).state().Mn, newMn);
    QVERIFY(!fixture::practice(form).timDraw->Enabled());
    QCOMPARE(fixture::pixel(form, hourEnd.x(), hourEnd.y()),
             fixture::practice(form).state().HrArmColor);
    const QPoint minuteEnd = minuteHandEnd(newMn);
    QCOMPARE(fixture::pixel(form, minuteEnd.x(), minuteEnd.y()),
             fixture::practice(form).state().MnArmColor);
    QCOMPARE(fixture::pixel(form, 299, 299), fixture::practice(form).state().HrArmColor);

    QTest::mouseRelease(fixture::img(form), Qt::RightButton, {}, pointer);
    QVERIFY(!fixture::practice(form).state().HourArm);
    QVERIFY(!fixture::practice(form).timOnOrderHour->Enabled());
    QVERIFY(!fixture::practice(form).timDraw->Enabled());
    const QImage dragged = fixture::img(form)->picture();
    fixture::practice(form).timDrawTimer();
    QVERIFY(fixture::img(form)->picture() == fixture::redrawnAt(form, newHr, newMn));
    // Only where the pointer lies off the half-degree steps does the redraw move the hour hand.
    if (pointer == QPoint(450, 250)) QVERIFY(dragged != fixture::img(form)->picture());
  }

  // The drag timer comes on with the first move and keeps its rhythm however often the pointer
  // moves: with moves far more often than every 38 ms, its ticks still come.
  void movesDoNotRestartTheDragTimer() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    QSignalSpy ticks(fixture::practice(form).timOnOrderHour, &Timer::OnTimer);
    QTest::mousePress(fixture::img(form), Qt::LeftButton, {}, onHourHand(3, 0));
    QVERIFY(fixture::practice(form).state().HourArm);

    QDeadlineTimer deadline(10000);
    int i = 0;
    while (ticks.count() < 3 && !deadline.hasExpired()) {
      QTest::mouseMove(fixture::img(form), (i++ % 2) ? QPoint(450, 250) : QPoint(451, 250));
      QVERIFY(fixture::practice(form).timOnOrderHour->Enabled());
      QTest::qWait(3);
    }
    QVERIFY2(ticks.count() >= 3, "no drag ticks while the pointer kept moving");
    QTest::mouseRelease(fixture::img(form), Qt::LeftButton, {}, QPoint(450, 250));
    QCOMPARE(fixture::practice(form).state().Hr, 2);
    QCOMPARE(fixture::practice(form).state().Mn, 23);

    QVERIFY(!fixture::practice(form).timOnOrderHour->Enabled());
  }

  void releaseOfAnyButtonEndsTheDrag_data() {
    QTest::addColumn<Qt::MouseButton>("pressed");
    QTest::addColumn<Qt::MouseButton>("released");
    QTest::newRow("left held, right released") << Qt::LeftButton << Qt::RightButton;
    QTest::newRow("right held, middle released") << Qt::RightButton << Qt::MiddleButton;
    QTest::newRow("middle held, left released") << Qt::MiddleButton << Qt::LeftButton;
  }

  // A release of another button ends the drag; moves with the first button still down then
  // change nothing.
  void releaseOfAnyButtonEndsTheDrag() {
    QFETCH(Qt::MouseButton, pressed);
    QFETCH(Qt::MouseButton, released);

    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    QTest::mousePress(fixture::img(form), pressed, {}, onMinuteHand(0));
    QTest::mouseMove(fixture::img(form), QPoint(400, 400));
    QVERIFY(fixture::practice(form).timOnOrderMinute->Enabled());

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(410, 410),
                        fixture::img(form)->mapToGlobal(QPointF(410, 410)), released, pressed,
                        Qt::NoModifier);
    QApplication::sendEvent(fixture::img(form), &release);
    QVERIFY(!fixture::practice(form).state().MinuteArm);
    QVERIFY(!fixture::practice(form).timOnOrderMinute->Enabled());

    QTest::mouseMove(fixture::img(form), QPoint(200, 200));
    QCOMPARE(fixture::practice(form).state().newX, 400);
    QCOMPARE(fixture::practice(form).state().newY, 400);
    QVERIFY(!fixture::practice(form).timOnOrderMinute->Enabled());
    QTest::mouseRelease(fixture::img(form), pressed, {}, QPoint(200, 200));
  }

  void dragBeyondTheFace_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("newMn");
    QTest::newRow("far above") << QPoint(300, -500) << 0;
    QTest::newRow("above and left, negative") << QPoint(-40, -30) << 52;
    QTest::newRow("below and right") << QPoint(700, 650) << 22;
    QTest::newRow("far left") << QPoint(-2000, 300) << 45;
  }

  // Moves from beyond the face's edges keep their coordinates, negative ones too, and the ticks
  // map them like any other.
  void dragBeyondTheFace() {
    QFETCH(QPoint, pointer);
    QFETCH(int, newMn);

    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 30));
    QTest::mousePress(fixture::img(form), Qt::LeftButton, {}, onMinuteHand(30));
    QVERIFY(fixture::practice(form).state().MinuteArm);
    moveHeld(form, QPoint(310, 420), Qt::LeftButton);
    moveHeld(form, pointer, Qt::LeftButton);
    QCOMPARE(fixture::practice(form).state().newX, pointer.x());
    QCOMPARE(fixture::practice(form).state().newY, pointer.y());
    QVERIFY(fixture::practice(form).timOnOrderMinute->Enabled());
    fixture::practice(form).timOnOrderMinuteTimer();
    QCOMPARE(fixture::practice(form).state().Mn, newMn);
    QCOMPARE(fixture::practice(form).state().Hr, 3);
    QTest::mouseRelease(fixture::img(form), Qt::LeftButton, {}, pointer);
    QVERIFY(!fixture::practice(form).timOnOrderMinute->Enabled());
  }

  // Through the window as a whole: after a press on a hand the face keeps the mouse, so moves
  // over other controls and beyond the window still reach it, and so does the release.
  void faceKeepsTheMouseWhileDragging() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    QWindow *window = form.windowHandle();
    QVERIFY(window);
    QTest::mousePress(window, Qt::LeftButton, {},
                      fixture::img(form)->mapTo(&form, onHourHand(3, 0)));
    QVERIFY(fixture::practice(form).state().HourArm);

    QTest::mouseMove(window, fixture::img(form)->mapTo(&form, QPoint(-25, 310)));
    QCOMPARE(fixture::practice(form).state().newX, -25);
    QCOMPARE(fixture::practice(form).state().newY, 310);
    QVERIFY(fixture::practice(form).timOnOrderHour->Enabled());
    const QPoint overControls(700, 200);
    QVERIFY(form.childAt(fixture::img(form)->mapTo(&form, overControls)) != fixture::img(form));
    QTest::mouseMove(window, fixture::img(form)->mapTo(&form, overControls));
    QCOMPARE(fixture::practice(form).state().newX, overControls.x());
    QCOMPARE(fixture::practice(form).state().newY, overControls.y());

    QTest::mouseRelease(window, Qt::LeftButton, {}, fixture::img(form)->mapTo(&form, overControls));
    QVERIFY(!fixture::practice(form).state().HourArm);
    QVERIFY(!fixture::practice(form).timOnOrderHour->Enabled());
  }

  // A shown numeral label lies over the face and takes the press itself, also over a hand.
  void pressOnShownNumeralTakesNoHand() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 12, 0));
    const QPoint onHand(299, 90);
    QCOMPARE(fixture::pixel(form, onHand.x(), onHand.y()),
             fixture::practice(form).state().MnArmColor);
    QWindow *window = form.windowHandle();
    const QPoint inWindow = fixture::img(form)->mapTo(&form, onHand);

    QTest::mouseClick(fixture::btnHourHint(form), Qt::LeftButton);
    QVERIFY(fixture::label(form, "hr12")->isVisible());
    QCOMPARE(form.childAt(inWindow), fixture::label(form, "hr12"));
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
    QVERIFY(!fixture::practice(form).state().MinuteArm && !fixture::practice(form).state().HourArm);
    QTest::mouseMove(window, inWindow + QPoint(40, 40));
    QVERIFY(!fixture::practice(form).timOnOrderMinute->Enabled() &&
            !fixture::practice(form).timOnOrderHour->Enabled());
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow + QPoint(40, 40));

    // With the numerals hidden the same press takes the minute hand.
    fixture::showNumerals(form, NumeralGroup::Hour, false);
    QCOMPARE(form.childAt(inWindow), fixture::img(form));
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
    QVERIFY(fixture::practice(form).state().MinuteArm);
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
    QVERIFY(!fixture::practice(form).state().MinuteArm);
  }

  void answerTheDraggedTime_data() {
    QTest::addColumn<Hand>("hand");
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("hourText");
    QTest::addColumn<QString>("minuteText");

    QTest::newRow("minute drag") << Hand::Minute << 3 << 0 << QPoint(400, 400) << "3"
                                 << "22";
    QTest::newRow("minute drag past 12") << Hand::Minute << 3 << 50 << QPoint(321, 101) << "4"
                                         << "1";
    QTest::newRow("hour drag") << Hand::Hour << 3 << 0 << QPoint(450, 250) << "2"
                               << "23";
    QTest::newRow("hour drag to 12") << Hand::Hour << 3 << 0 << QPoint(300, 100) << "12"
                                     << "0";
    QTest::newRow("hour drag just short of 12") << Hand::Hour << 3 << 0 << QPoint(299, 100) << "11"
                                                << "59";
  }

  // The pupil types the time that the face shows after a drag and both answers are marked right.
  void answerTheDraggedTime() {
    QFETCH(Hand, hand);
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(QPoint, pointer);
    QFETCH(QString, hourText);
    QFETCH(QString, minuteText);

    TForm71 form;
    QVERIFY(fixture::openAt(form, hr, mn));
    const QPoint grip = hand == Hand::Minute ? onMinuteHand(mn) : onHourHand(hr, mn);
    QTest::mousePress(fixture::img(form), Qt::LeftButton, {}, grip);
    QTest::mouseMove(fixture::img(form), pointer);
    if (hand == Hand::Minute) {
      QVERIFY(fixture::practice(form).state().MinuteArm);
      fixture::practice(form).timOnOrderMinuteTimer();
    } else {
      QVERIFY(fixture::practice(form).state().HourArm);
      fixture::practice(form).timOnOrderHourTimer();
    }
    QTest::mouseRelease(fixture::img(form), Qt::LeftButton, {}, pointer);
    if (fixture::practice(form).timDraw->Enabled()) fixture::practice(form).timDrawTimer();

    QTest::keyClicks(fixture::ansHour(form), hourText);
    fixture::answer(fixture::ansMinute(form), minuteText);
    for (QLabel *mark : {fixture::txtResult1(form), fixture::txtResult2(form)}) {
      QCOMPARE(fixture::markShown(mark), fixture::Shown::Check);
      QCOMPARE(look::fontColour(mark), colors::clBlue);
    }
    QVERIFY(fixture::ansHour(form)->isReadOnly() && fixture::ansMinute(form)->isReadOnly());
    QCOMPARE(fixture::ansHour(form)->text(), hourText);
    QCOMPARE(fixture::ansMinute(form)->text(), minuteText);
    QCOMPARE(fixture::practice(form).timNext->Interval(), 500);
  }
};

QTEST_MAIN(DraggingTest)
#include "tst_dragging.moc"
