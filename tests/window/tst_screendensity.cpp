// The face follows the density of the screen it is on: a face drawn for another density is
// drawn again for this one when it is painted, clean face and hands alike, and a press then
// picks a hand by the pixel it shows.
#include <QTest>

#include "FormFixture.h"

class ScreenDensityTest : public QObject {
  Q_OBJECT

 private slots:
  void faceDrawnAgainForTheScreen() {
    TForm71 form;
    QVERIFY(fixture::showActive(form));
    fixture::poseQuestion(form, 4, 20);
    const qreal screenScale = fixture::img(form)->devicePixelRatioF();
    // As if the window came from a screen of another density.
    const qreal otherScale = screenScale == 2.0 ? 1.0 : 2.0;
    const QImage otherClean = face::makeCleanFace(otherScale);
    fixture::imgCopy(form)->setPicture(otherClean);
    QImage otherFace;
    ClockState state = fixture::practice(form).state();
    face::drawClock(state, otherClean, otherFace);
    fixture::img(form)->setPicture(otherFace);

    fixture::img(form)->repaint();
    QTRY_COMPARE(fixture::imgCopy(form)->picture().devicePixelRatio(), screenScale);
    QVERIFY(fixture::imgCopy(form)->picture() == face::makeCleanFace(screenScale));
    QImage expected;
    face::drawClock(state, fixture::imgCopy(form)->picture(), expected);
    QCOMPARE(fixture::img(form)->picture().devicePixelRatio(), screenScale);
    QVERIFY(fixture::img(form)->picture() == expected);
    QCOMPARE(fixture::practice(form).state().Hr, 4);
    QCOMPARE(fixture::practice(form).state().Mn, 20);

    // The hour hand at 4:20 points at 40 degrees below 3 o'clock: a press on it takes it.
    QTest::mousePress(fixture::img(form), Qt::LeftButton, {}, QPoint(360, 350));
    QVERIFY(fixture::practice(form).state().HourArm);
    QTest::mouseRelease(fixture::img(form), Qt::LeftButton, {}, QPoint(360, 350));
  }
};

QTEST_MAIN(ScreenDensityTest)
#include "tst_screendensity.moc"
