// Where the window opens: its outer frame centred on the whole screen it opens on.
#include <QTest>

#include "window/Placement.h"

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void centredFrame_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("position");
    // 1018 x 596 client area; a frame of 30 px above (title bar) and 1 px round the rest.
    QTest::newRow("no frame, whole screen")
        << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << QSize(1018, 596) << QPoint(131, 102);
    // The frame is centred on the whole screen: x = (1280 - 1020) / 2 = 130, and y = (800 - 627) /
    // 2 = 86.5, taken down to 86.
    QTest::newRow("framed: the frame is centred, not the client area")
        << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << QSize(1020, 627) << QPoint(130, 86);
    // Centring uses the screen rectangle, not the work area, so a work area starting at y 40 still
    // gives 130, 86.
    QTest::newRow("a panel at the top does not move it down")
        << QRect(0, 0, 1280, 800) << QRect(0, 40, 1280, 760) << QSize(1020, 627) << QPoint(130, 86);
    QTest::newRow("odd sizes round down")
        << QRect(0, 0, 1281, 801) << QRect(0, 0, 1281, 801) << QSize(1020, 626) << QPoint(130, 87);
    // The screen's origin is added: x = 1920 + 130 = 2050, y = (1024 - 627) / 2 = 198.
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 1024) << QSize(1020, 627)
        << QPoint(2050, 198);
    // Centring would give x = (800 - 1020) / 2 = -110, so the expected answer is the work area's
    // corner instead.
    QTest::newRow("screen smaller than the window: held at the work area's top left")
        << QRect(0, 0, 800, 600) << QRect(0, 24, 800, 576) << QSize(1020, 627) << QPoint(0, 24);
  }
  void centredFrame() {
    QFETCH(QRect, screen);
    QFETCH(QRect, workArea);
    QFETCH(QSize, frame);
    QFETCH(QPoint, position);
    QCOMPARE(centredFramePosition(screen, workArea, frame), position);
  }
};

QTEST_GUILESS_MAIN(PlacementTest)
#include "tst_placement.moc"
