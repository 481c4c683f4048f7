// The redraw request through the real window: any number of changes within the redraw timer's
// interval give one redraw.
#include <QTest>

#include "FormFixture.h"

class RedrawRequestTest : public QObject {
  Q_OBJECT

 private slots:
  // Any number of changes before the redraw timer fires give one redraw, and the handlers that
  // make them never draw themselves.
  void manyRequestsGiveOneRedraw() {
    TForm71 form;
    QVERIFY(fixture::showActive(form));
    QTRY_VERIFY(!fixture::practice(form).timNext->Enabled() &&
                !fixture::practice(form).timDraw->Enabled());
    fixture::cbRandomMode(form)->setChecked(false);
    fixture::practice(form).timNext->setEnabled(false);
    int redraws = 0;
    connect(fixture::practice(form).timDraw, &Timer::OnTimer, &form, [&] { ++redraws; });
    const QImage before = fixture::img(form)->picture().copy();

    QTest::mousePress(fixture::hourSwatch(form, 3), Qt::LeftButton);  // aqua hour hand
    QTest::mousePress(fixture::minuteSwatch(form, 7), Qt::LeftButton);
    QTest::mousePress(fixture::minuteSwatch(form, 4), Qt::LeftButton);
    QTest::mousePress(fixture::hourSwatch(form, 7), Qt::LeftButton);
    QTest::mousePress(fixture::minuteSwatch(form, 6), Qt::LeftButton);  // silver minute hand
    QVERIFY(fixture::practice(form).timDraw->Enabled());
    QVERIFY(fixture::img(form)->picture() == before);
    QCOMPARE(redraws, 0);

    QTRY_VERIFY(!fixture::practice(form).timDraw->Enabled());
    QCOMPARE(redraws, 1);
    QCOMPARE(fixture::pixel(form, 299, 299), 0x4080FF);
    QImage expected;
    ClockState state = fixture::practice(form).state();
    face::drawClock(state, fixture::imgCopy(form)->picture(), expected);
    QVERIFY(fixture::img(form)->picture() == expected);
    QVERIFY(expected != before);
  }
};

QTEST_MAIN(RedrawRequestTest)
#include "tst_redrawrequest.moc"
