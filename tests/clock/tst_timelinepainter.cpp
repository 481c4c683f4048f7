// The time line's picture, checked by its pixels: each arc where the layout puts it, each label
// over its arc, the times and the sum, the same geometry at twice the pixels, the jumps drawn in
// turn while the line is animated, and a long line across midnight still legible.
#include <QTest>
#include <cmath>

#include "BuiltInKai.h"
#include "clock/TimeLinePainter.h"

namespace {

// The face the words are drawn in: the built-in Kai, set before the first test.
QString family;
const QSize size(720, 200);

// 2:50 → 4:10 on its time line.
timeline::Content borrowLine() {
  timeline::Content c;
  c.jumps = {
      {10, QStringLiteral("10 分")}, {60, QStringLiteral("1 小時")}, {10, QStringLiteral("10 分")}};
  c.tickTexts = QStringList{"2:50", "3:00", "4:00", "4:10"};
  c.sum = QStringLiteral("10 分 + 1 小時 + 10 分 = 1 小時 20 分");
  return c;
}

// 晚上 6:05 → 隔天上午 11:55: 55 minutes, 17 whole hours, 55 minutes.
timeline::Content nightLine() {
  timeline::Content c;
  c.tickTexts << QStringLiteral("18:05");
  c.jumps.push_back({55, QStringLiteral("55 分")});
  c.tickTexts << QStringLiteral("19:00");
  for (int hour = 20; hour <= 35; ++hour) {
    c.jumps.push_back({60, QStringLiteral("1 小時")});
    c.tickTexts << QStringLiteral("%1%2:00")
                       .arg(hour >= 24 ? QStringLiteral("隔天 ") : QString())
                       .arg(hour % 24, 2, 10, QLatin1Char('0'));
  }
  c.jumps.push_back({60, QStringLiteral("1 小時")});
  c.tickTexts << QStringLiteral("隔天 11:00");
  c.jumps.push_back({55, QStringLiteral("55 分")});
  c.tickTexts << QStringLiteral("隔天 11:55");
  c.sum = QStringLiteral("55 分 + 17 小時 + 55 分 = 18 小時 50 分");
  return c;
}

bool dark(QRgb c) {
  return qGray(c) < 160;
}

// The device pixels of a logical box.
QRect deviceRect(const QImage &image, const QRectF &box) {
  const qreal s = image.devicePixelRatio();
  return QRectF(box.topLeft() * s, box.size() * s).toAlignedRect() & image.rect();
}

int inkIn(const QImage &image, const QRectF &box) {
  const QRect r = deviceRect(image, box);
  int ink = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) ink += dark(image.pixel(x, y));
  }
  return ink;
}

// Ink within `reach` logical pixels of a logical point.
bool inkNear(const QImage &image, QPointF at, double reach = 1.0) {
  return inkIn(image, QRectF(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach)) > 0;
}

// The bounding box, in device pixels, of the ink inside a logical box.
QRect inkBounds(const QImage &image, const QRectF &box) {
  const QRect r = deviceRect(image, box);
  QRect bounds;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (dark(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The point of jump i's arc at angle `degrees` (180 its start, 90 its top, 0 its end).
QPointF onArc(const timeline::Geometry &g, size_t i, double degrees) {
  const double half = (g.tickX[i + 1] - g.tickX[i]) / 2, rise = g.baseline - g.apexY[i];
  const double a = degrees * 3.14159265358979323846 / 180;
  return {g.tickX[i] + half + half * std::cos(a), g.baseline - rise * std::sin(a)};
}

}  // namespace

class TimeLinePainterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    family = builtInKai();
    QVERIFY(!family.isEmpty());
  }

  void arcsAndLabels_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100%") << qreal(1);
    QTest::newRow("150%") << qreal(1.5);
    QTest::newRow("200%") << qreal(2);
  }
  void arcsAndLabels() {
    QFETCH(qreal, scale);
    const timeline::Content content = borrowLine();
    const QImage image = timeline::picture(content, size, scale, family);
    QCOMPARE(image.size(), size * scale);
    const timeline::Geometry g = timeline::layout(content, size, family);
    QCOMPARE(g.tickX.size(), size_t(4));

    for (size_t i = 0; i < content.jumps.size(); ++i) {
      const double middle = (g.tickX[i] + g.tickX[i + 1]) / 2;
      QVERIFY(g.apexY[i] < g.baseline - 10);
      // The arc: ink at its top and along it, none under it, where an arc leaves the paper.
      QVERIFY2(inkNear(image, {middle, g.apexY[i]}), qPrintable(QString::number(i)));
      QVERIFY(inkNear(image, onArc(g, i, 150)));
      QVERIFY(inkNear(image, onArc(g, i, 30)));
      QCOMPARE(inkIn(image, QRectF(middle - 2, (g.apexY[i] + g.baseline) / 2 - 2, 4, 4)), 0);
      // Its label over it, centred inside its span, with ink in it.
      const QRectF label = g.labelBoxes[i];
      QVERIFY(label.left() > g.tickX[i] && label.right() < g.tickX[i + 1]);
      QVERIFY(label.bottom() < g.apexY[i]);
      QVERIFY(std::abs(label.center().x() - middle) < 0.5);
      QVERIFY2(inkIn(image, label) > 10 * scale * scale, qPrintable(content.jumps[i].label));
    }
    // The line, the ticks at the times, the times under it and the sum.
    QVERIFY(inkNear(image, {(g.tickX[0] + g.tickX[1]) / 2, g.baseline}));
    for (double x : g.tickX) QVERIFY(inkNear(image, {x, g.baseline + 4}));
    QCOMPARE(inkIn(image, QRectF(g.tickX[0] + 5, g.baseline + 3, g.tickX[1] - g.tickX[0] - 10, 3)),
             0);
    for (const QRectF &box : g.tickTextBoxes) {
      QVERIFY(!box.isEmpty());
      QVERIFY(box.top() > g.baseline);
      QVERIFY(inkIn(image, box) > 0);
    }
    QVERIFY(g.sumBox.top() > g.tickTextBoxes[0].bottom());
    QVERIFY(inkIn(image, g.sumBox) > 50 * scale * scale);
    QVERIFY(QRectF(QPointF(0, 0), size).contains(g.sumBox));
  }

  // The layout is in logical pixels: at 200% the same ink lies at twice the coordinates.
  void sameGeometryAtTwice() {
    const timeline::Content content = borrowLine();
    const QImage one = timeline::picture(content, size, 1, family);
    const QImage two = timeline::picture(content, size, 2, family);
    const QRectF everything(QPointF(0, 0), size);
    const auto close = [](const QRect &doubled, const QRect &twice, int slack) {
      return std::abs(doubled.left() - twice.left()) <= slack &&
             std::abs(doubled.top() - twice.top()) <= slack &&
             std::abs(doubled.right() - twice.right()) <= slack &&
             std::abs(doubled.bottom() - twice.bottom()) <= slack;
    };
    const auto doubled = [](const QRect &r) {
      return QRect(r.left() * 2, r.top() * 2, r.width() * 2, r.height() * 2);
    };
    QVERIFY(close(doubled(inkBounds(one, everything)), inkBounds(two, everything), 3));
    const timeline::Geometry g = timeline::layout(content, size, family);
    for (const QRectF &label : g.labelBoxes) {
      const QRectF around = label.adjusted(-2, -2, 2, 2);
      QVERIFY(close(doubled(inkBounds(one, around)), inkBounds(two, around), 4));
    }
  }

  // While the line is animated the jumps come in turn: at 1¼ jumps of 3, the first has its
  // label, the second has begun at its start but not reached its top, the third is not there.
  void jumpsInTurn() {
    const timeline::Content content = borrowLine();
    const timeline::Geometry g = timeline::layout(content, size, family);
    const QImage image = timeline::picture(content, size, 2, family, 1.25 / 3);
    QVERIFY(inkNear(image, {(g.tickX[0] + g.tickX[1]) / 2, g.apexY[0]}));
    QVERIFY(inkIn(image, g.labelBoxes[0]) > 0);
    QVERIFY(inkNear(image, onArc(g, 1, 160)));
    QVERIFY(!inkNear(image, onArc(g, 1, 90), 2));
    QCOMPARE(inkIn(image, g.labelBoxes[1]), 0);
    QVERIFY(!inkNear(image, onArc(g, 2, 90), 2));
    QCOMPARE(inkIn(image, g.labelBoxes[2]), 0);
    // The times the line has reached, not those ahead, and no sum yet.
    QVERIFY(inkIn(image, g.tickTextBoxes[0]) > 0);
    QVERIFY(inkIn(image, g.tickTextBoxes[1]) > 0);
    QCOMPARE(inkIn(image, g.tickTextBoxes[2]), 0);
    QCOMPARE(inkIn(image, g.tickTextBoxes[3]), 0);
    QCOMPARE(inkIn(image, g.sumBox), 0);

    // At the start only the line and the start's time; the ticks are all there.
    const QImage start = timeline::picture(content, size, 1, family, 0);
    for (size_t i = 0; i < 3; ++i) QVERIFY(!inkNear(start, onArc(g, i, 90), 2));
    QVERIFY(inkIn(start, g.tickTextBoxes[0]) > 0);
    QCOMPARE(inkIn(start, g.tickTextBoxes[3]), 0);
    for (double x : g.tickX) QVERIFY(inkNear(start, {x, g.baseline + 4}));
  }

  // Nineteen jumps across midnight in a window-wide strip: the labels stay legible (on two lines
  // where one is too wide), over their own arcs and apart from each other, the hours drawn wider
  // than the minutes, and the times under the ticks never run into each other.
  void longLineStaysLegible() {
    const timeline::Content content = nightLine();
    const QSize strip(900, 220);
    const timeline::Geometry g = timeline::layout(content, strip, family);
    const QRectF paper(QPointF(0, 0), strip);
    QVERIFY(g.labelPixelSize >= 14);
    QCOMPARE(g.labelBoxes.size(), size_t(19));
    for (size_t i = 0; i < g.labelBoxes.size(); ++i) {
      QVERIFY(paper.contains(g.labelBoxes[i]));
      QVERIFY(g.labelBoxes[i].left() >= g.tickX[i] && g.labelBoxes[i].right() <= g.tickX[i + 1]);
      if (i > 0) QVERIFY(!g.labelBoxes[i].intersects(g.labelBoxes[i - 1]));
    }
    QVERIFY(g.tickX[2] - g.tickX[1] > g.tickX[1] - g.tickX[0]);
    std::vector<QRectF> shown;
    for (const QRectF &box : g.tickTextBoxes) {
      if (box.isEmpty()) continue;
      QVERIFY(paper.contains(box));
      for (const QRectF &other : shown) QVERIFY(!box.intersects(other));
      shown.push_back(box);
    }
    QVERIFY(!g.tickTextBoxes.front().isEmpty() && !g.tickTextBoxes.back().isEmpty());
    QVERIFY(shown.size() > 3);
    QVERIFY(paper.contains(g.sumBox));

    const QImage image = timeline::picture(content, strip, 1, family);
    for (const QRectF &label : g.labelBoxes) QVERIFY(inkIn(image, label) > 10);
  }
};

QTEST_MAIN(TimeLinePainterTest)
#include "tst_timelinepainter.moc"
