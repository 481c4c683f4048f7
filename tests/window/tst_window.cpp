// The main window: its state after creation, its fixed frame, the first activation, and its two
// face pictures (the clean one and the one shown).
#include <QEvent>
#include <QTest>

#include "FormFixture.h"

namespace {

class ActivationCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::WindowActivate) ++count;
    return false;
  }
};

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void stateAfterCreation() {
    TForm71 form;
    const ClockState &s = fixture::practice(form).state();
    QCOMPARE(s.Hr, 0);
    QCOMPARE(s.Mn, 0);
    QCOMPARE(s.HrArmColor, colors::clBlue);
    QCOMPARE(s.MnArmColor, colors::clRed);
    QVERIFY(!s.HourArm);
    QVERIFY(!s.MinuteArm);
    QVERIFY(s.RandomMode);
    QVERIFY(fixture::cbRandomMode(form)->isChecked());
    QCOMPARE(s.RunningDirection, 0);
    QCOMPARE(s.oldMn, 0);
    QCOMPARE(s.newX, 0);
    QCOMPARE(s.newY, 0);
    QCOMPARE(s.HrAngle, 0.0);
    QCOMPARE(s.MnAngle, 0.0);
    QCOMPARE(look::tagOf(&form), 0);

    QVERIFY(!fixture::anyTimerOn(form));
    QCOMPARE(fixture::practice(form).timDraw->Interval(), 10);
    QCOMPARE(fixture::practice(form).timNext->Interval(), 10);
    QCOMPARE(fixture::practice(form).timOnOrderHour->Interval(), 38);
    QCOMPARE(fixture::practice(form).timOnOrderMinute->Interval(), 38);

    QCOMPARE(look::fontColour(fixture::ansHour(form)), colors::clBlue);
    QCOMPARE(look::fontColour(fixture::ansMinute(form)), colors::clRed);

    // The minute palette does not offer the hour hand's blue; red and the rest are there, and the
    // hour palette is complete.
    const QList<Swatch *> minute = fixture::minuteSwatches(form);
    const QList<Swatch *> hour = fixture::hourSwatches(form);
    for (int i = 0; i < 7; ++i) {
      QCOMPARE(hour[i]->colour(), colors::palette[i]);
      QCOMPARE(minute[i]->colour(), colors::palette[i]);
      QVERIFY(!hour[i]->isHidden());
      QCOMPARE(minute[i]->isHidden(), i == 0);
    }
  }

  void fixedWindow() {
    TForm71 form;
    QVERIFY(fixture::showActive(form));
    QCOMPARE(form.width(), 1018);
    QCOMPARE(form.height(), 596);
    QCOMPARE(form.minimumSize(), form.size());
    QCOMPARE(form.maximumSize(), form.size());
    form.resize(1200, 800);
    QCOMPARE(form.size(), QSize(1018, 596));
    QCOMPARE(fixture::img(form)->geometry(), QRect(0, 0, 600, 600));

    QCOMPARE(form.windowTitle(), QStringLiteral("Teldo教材　時鐘"));

    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::CustomizeWindowHint);  // otherwise the platform adds its own buttons

    // The light green shows between the face and the controls and along the right edge.
    const QImage shot = form.grab().toImage();
    for (const QPoint &p : {QPoint(610, 20), QPoint(610, 590), QPoint(1014, 300)}) {
      QCOMPARE(colors::fromQRgb(shot.pixel(p)), colors::windowGreen);
    }
  }

  // Switching to another window and back is a second activation: nothing happens.
  void reactivationChangesNothing() {
    TForm71 form;
    ActivationCounter activations;
    form.installEventFilter(&activations);
    QVERIFY(fixture::showActive(form));
    QTRY_VERIFY(!fixture::anyTimerOn(form) && fixture::practice(form).state().Mn < 60);
    QCOMPARE(activations.count, 1);
    QCOMPARE(look::tagOf(&form), 1);

    int ticks = 0;
    connect(fixture::practice(form).timDraw, &Timer::OnTimer, &form, [&] { ++ticks; });
    connect(fixture::practice(form).timNext, &Timer::OnTimer, &form, [&] { ++ticks; });
    const QString state = fixture::describe(fixture::practice(form).state());
    const QImage picture = fixture::img(form)->picture().copy();

    QVERIFY(fixture::switchAwayAndBack(form));
    QCOMPARE(activations.count, 2);

    QCOMPARE(look::tagOf(&form), 1);
    QVERIFY(!fixture::anyTimerOn(form));
    QCOMPARE(ticks, 0);
    QCOMPARE(fixture::describe(fixture::practice(form).state()), state);
    QVERIFY(fixture::img(form)->picture() == picture);
  }

  // Both images start with the clean face; redraws, drag ticks and palette presses draw on the
  // visible one only.
  void cleanFaceInTheWindowNeverChanges() {
    TForm71 form;
    const QImage clean = fixture::imgCopy(form)->picture().copy();
    QVERIFY(clean == face::makeCleanFace());
    QVERIFY(fixture::img(form)->picture() == clean);
    QVERIFY(fixture::imgCopy(form)->isHidden());

    fixture::practice(form).state().Hr = 8;
    fixture::practice(form).state().Mn = 40;
    fixture::practice(form).timDrawTimer();
    QVERIFY(fixture::img(form)->picture() != clean);
    QVERIFY(fixture::imgCopy(form)->picture() == clean);

    QTest::mouseClick(fixture::hourSwatch(form, 6), Qt::LeftButton);
    QTest::mouseClick(fixture::minuteSwatch(form, 3), Qt::LeftButton);
    fixture::practice(form).timDrawTimer();
    QCOMPARE(fixture::pixel(form, 299, 299), colors::clSilver);
    QVERIFY(fixture::imgCopy(form)->picture() == clean);

    fixture::practice(form).state().newX = 500;
    fixture::practice(form).state().newY = 120;
    fixture::practice(form).timOnOrderHourTimer();
    QVERIFY(fixture::imgCopy(form)->picture() == clean);
    fixture::practice(form).state().newX = 90;
    fixture::practice(form).state().newY = 480;
    fixture::practice(form).timOnOrderMinuteTimer();
    QVERIFY(fixture::imgCopy(form)->picture() == clean);
    fixture::practice(form).timDrawTimer();
    QVERIFY(fixture::imgCopy(form)->picture() == clean);

    // What the window shows is exactly the redraw of its state onto the clean face.
    QImage expected;
    ClockState copy = fixture::practice(form).state();
    face::drawClock(copy, clean, expected);
    QVERIFY(fixture::img(form)->picture() == expected);
  }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
