/*
 * Opens the real window and checks the first question's state once both the next and draw timers
 * have stopped.
 */
#include "FormFixture.h"

class SmokeTest : public QObject {
  Q_OBJECT
 private slots:
  void firstQuestionIsPosed() {
    TForm71 form;
    QVERIFY(fixture::showActive(form));
    QCOMPARE(form.Tag, 1);
    QTRY_VERIFY(!form.timNext->Enabled() && !form.timDraw->Enabled());
    QVERIFY(form.ansHour->hasFocus());
    QVERIFY(form.btnHourHint->isVisible());
    QVERIFY(!form.btnMinuteHint->isVisible());
    // The posed time must lie within 0–11 hours and 0–59 minutes.
    QVERIFY(form.state.Hr >= 0 && form.state.Hr < 12);
    QVERIFY(form.state.Mn >= 0 && form.state.Mn < 60);
  }
};

QTEST_MAIN(SmokeTest)
#include "tst_smoke.moc"
