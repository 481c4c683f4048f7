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
    const qreal screenScale = form.img->devicePixelRatioF();
    // As if the window came from a screen of another density.
    const qreal otherScale = screenScale == 2.0 ? 1.0 : 2.0;
    const QImage otherClean = face::makeCleanFace(otherScale);
    form.imgCopy->setPicture(otherClean);
    QImage otherFace;
    ClockState state = form.state;
    face::drawClock(state, otherClean, otherFace);
    form.img->setPicture(otherFace);

    form.img->repaint();
    QTRY_COMPARE(form.imgCopy->picture().devicePixelRatio(), screenScale);
    QVERIFY(form.imgCopy->picture() == face::makeCleanFace(screenScale));
    QImage expected;
    face::drawClock(state, form.imgCopy->picture(), expected);
    QCOMPARE(form.img->picture().devicePixelRatio(), screenScale);
    QVERIFY(form.img->picture() == expected);
    QCOMPARE(form.state.Hr, 4);
    QCOMPARE(form.state.Mn, 20);

    // The hour hand at 4:20 points at 40 degrees below 3 o'clock: a press on it takes it.
    QTest::mousePress(form.img, Qt::LeftButton, {}, QPoint(360, 350));
    QVERIFY(form.state.HourArm);
    QTest::mouseRelease(form.img, Qt::LeftButton, {}, QPoint(360, 350));
  }
};

QTEST_MAIN(ScreenDensityTest)
#include "tst_screendensity.moc"
