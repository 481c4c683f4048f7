// The day strip's picture, checked by its pixels: the sky's bands at their minutes and lighter
// from night to day in grey too, the sun or moon over its minute, the activity's picture and
// word inside the rectangle even at midnight's ends, the pulse, the same geometry at twice the
// pixels, and bands, minutes and rectangles that make no sense.
#include <QPainter>
#include <QTest>
#include <array>
#include <cmath>
#include <limits>

#include "BuiltInKai.h"
#include "clock/DayStripPainter.h"

using daystrip::Activity;
using daystrip::Body;
using daystrip::Shade;

namespace {

// The face the words are drawn in: the built-in Kai, set before the first test.
QString family;
const QSize size(404, 110);

// The sky of a day, as the window copies it from the rules.
daystrip::Content day() {
  daystrip::Content c;
  c.bands = {{0, 300, Shade::Night},
             {300, 360, Shade::Dawn},
             {360, 1050, Shade::Day},
             {1050, 1110, Shade::Dusk},
             {1110, 1440, Shade::Night}};
  c.fontFamily = family;
  return c;
}

daystrip::Content at(int minute, Body body, Activity activity, const QString &word) {
  daystrip::Content c = day();
  c.marker = daystrip::Marker{minute, body};
  c.doing = daystrip::Doing{activity, word};
  return c;
}

// The device pixels of a logical box.
QRect deviceRect(const QImage &image, const QRectF &box) {
  const qreal s = image.devicePixelRatio();
  return QRectF(box.topLeft() * s, box.size() * s).toAlignedRect() & image.rect();
}

QRgb logicalPixel(const QImage &image, QPointF at) {
  const qreal s = image.devicePixelRatio();
  return image.pixel(static_cast<int>(at.x() * s), static_cast<int>(at.y() * s));
}

template <typename Test>
int countIn(const QImage &image, const QRectF &box, Test test) {
  const QRect r = deviceRect(image, box);
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += test(image.pixel(x, y));
  }
  return n;
}

int inkIn(const QImage &image, const QRectF &box) {
  return countIn(image, box, [](QRgb c) { return (c & 0xFFFFFF) != 0xFFFFFF; });
}

int colourIn(const QImage &image, const QRectF &box, const QColor &colour) {
  return countIn(image, box, [&](QRgb c) { return (c & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF); });
}

// The mean x, in logical pixels, of the pixels of a colour anywhere in the picture; NaN if none.
double meanXOf(const QImage &image, const QColor &colour) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF)) {
        sum += x + 0.5;
        ++n;
      }
    }
  }
  return n ? sum / n / image.devicePixelRatio() : std::numeric_limits<double>::quiet_NaN();
}

QRect inkBounds(const QImage &image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

bool isBand(QRgb c) {
  for (Shade s : {Shade::Night, Shade::Dawn, Shade::Day, Shade::Dusk}) {
    if ((c & 0xFFFFFF) == (daystrip::shadeColour(s).rgb() & 0xFFFFFF)) return true;
  }
  return false;
}

// The strip painted into `rect` of a larger white picture, so that ink outside it shows.
QImage paintedInside(const daystrip::Content &content, const QRectF &rect, QSize paper,
                     qreal scale) {
  QImage image(paper * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  daystrip::paint(painter, rect, content);
  painter.end();
  return image;
}

}  // namespace

class DayStripPainterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    family = builtInKai();
    QVERIFY(!family.isEmpty());
  }

  void scales_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100%") << qreal(1);
    QTest::newRow("150%") << qreal(1.5);
    QTest::newRow("200%") << qreal(2);
  }

  // Each band's colour at its minutes, the hours under the strip, and nothing under it
  // without them.
  void bandsAndHours_data() { scales_data(); }
  void bandsAndHours() {
    QFETCH(qreal, scale);
    const daystrip::Content content = day();
    const QImage image = daystrip::picture(content, size, scale);
    QCOMPARE(image.size(), size * scale);
    const daystrip::Geometry g = daystrip::layout(content, QRectF(QPointF(0, 0), size));
    QVERIFY(QRectF(QPointF(0, 0), size).contains(g.strip));
    QVERIFY(g.strip.width() > size.width() * 0.85);
    QCOMPARE(g.xOf(720), g.strip.center().x());

    const struct {
      int minute;
      Shade shade;
    } samples[] = {{10, Shade::Night},   {280, Shade::Night}, {320, Shade::Dawn},
                   {340, Shade::Dawn},   {380, Shade::Day},   {720, Shade::Day},
                   {1030, Shade::Day},   {1070, Shade::Dusk}, {1090, Shade::Dusk},
                   {1130, Shade::Night}, {1430, Shade::Night}};
    for (const auto &s : samples) {
      const QRgb c = logicalPixel(image, {g.xOf(s.minute), g.strip.center().y()});
      QVERIFY2(c == daystrip::shadeColour(s.shade).rgb(), qPrintable(QString::number(s.minute)));
    }
    // Midnight dark, noon light, whatever the hue.
    QVERIFY(qGray(logicalPixel(image, {g.xOf(0) + 2, g.strip.center().y()})) < 80);
    QVERIFY(qGray(logicalPixel(image, {g.xOf(720), g.strip.center().y()})) > 180);

    QCOMPARE(g.hourBoxes.size(), size_t(5));
    for (int i = 0; i < 5; ++i) {
      const QRectF box = g.hourBoxes[size_t(i)];
      QVERIFY(box.top() > g.strip.bottom());
      QVERIFY(QRectF(QPointF(0, 0), size).contains(box));
      QVERIFY(std::abs(box.center().x() - g.xOf(i * 360)) < 0.5);
      QVERIFY2(inkIn(image, box) > 3 * scale * scale, qPrintable(QString::number(i * 6)));
    }

    daystrip::Content bare = day();
    bare.hourLabels = false;
    const daystrip::Geometry b = daystrip::layout(bare, QRectF(QPointF(0, 0), size));
    QVERIFY(b.hourBoxes.empty());
    QVERIFY(b.strip.bottom() > g.strip.bottom());  // the strip takes the hours' room
    const QImage without = daystrip::picture(bare, size, scale);
    QCOMPARE(inkIn(without, QRectF(0, b.strip.bottom() + 2, size.width(), 100)), 0);
  }

  // Printed or seen in grey, the night is darkest, the day lightest, dawn and dusk between, far
  // enough apart to be told apart.
  void lightnessOrdered() {
    const daystrip::Content content = day();
    const QImage grey =
        daystrip::picture(content, size, 1).convertToFormat(QImage::Format_Grayscale8);
    const daystrip::Geometry g = daystrip::layout(content, QRectF(QPointF(0, 0), size));
    const auto at = [&](int minute) {
      return qGray(grey.pixel(int(g.xOf(minute)), int(g.strip.center().y())));
    };
    const int night = at(120), dawn = at(330), light = at(720), dusk = at(1080);
    QVERIFY(night < dawn && dawn < light);
    QVERIFY(night < dusk && dusk < light);
    QVERIFY(std::min(dawn, dusk) - night >= 60);
    QVERIFY(light - std::max(dawn, dusk) >= 40);
    QCOMPARE(at(1300), night);
  }

  // The sun by day and the moon at night over their minute, with the pin down to it.
  void marker_data() {
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("body");
    QTest::addColumn<qreal>("scale");
    for (qreal scale : {1.0, 2.0}) {
      const QString s = scale == 1 ? QStringLiteral(" 100%") : QStringLiteral(" 200%");
      QTest::newRow(qPrintable("6:30" + s)) << 390 << int(Body::Sun) << scale;
      QTest::newRow(qPrintable("12:00" + s)) << 720 << int(Body::Sun) << scale;
      QTest::newRow(qPrintable("15:00" + s)) << 900 << int(Body::Sun) << scale;
      QTest::newRow(qPrintable("21:00" + s)) << 1260 << int(Body::Moon) << scale;
    }
  }
  void marker() {
    QFETCH(int, minute);
    QFETCH(int, body);
    QFETCH(qreal, scale);
    daystrip::Content content = day();
    content.marker = daystrip::Marker{minute, Body(body)};
    const daystrip::Geometry g = daystrip::layout(content, QRectF(QPointF(0, 0), size));
    const QImage image = daystrip::picture(content, size, scale);

    const double expectedX = g.strip.left() + g.strip.width() * minute / 1440.0;
    QVERIFY(std::abs(g.markerX - expectedX) < 0.01);
    const QColor own = Body(body) == Body::Sun ? daystrip::sunColour() : daystrip::moonColour();
    const QColor other = Body(body) == Body::Sun ? daystrip::moonColour() : daystrip::sunColour();
    const QRectF around(expectedX - g.bodyReach, 0, 2 * g.bodyReach, size.height());
    QVERIFY(colourIn(image, around, own) > 40 * scale * scale);
    QCOMPARE(colourIn(image, QRectF(QPointF(0, 0), size), other), 0);
    // Centred on the minute: the sun's disc itself, the moon's crescent a little to its left.
    const double slack = Body(body) == Body::Sun ? 1.0 : g.bodyRadius * 0.5;
    QVERIFY2(std::abs(meanXOf(image, own) - expectedX) < slack,
             qPrintable(QString::number(meanXOf(image, own))));
    // Above the strip or on its top, not lower.
    QVERIFY(g.bodyCentre.y() < g.strip.top());
    QCOMPARE(colourIn(image, QRectF(0, g.strip.center().y(), size.width(), 200), own), 0);
    // The pin crosses the strip at the minute, in none of the bands' colours.
    QVERIFY(!isBand(logicalPixel(image, {expectedX, g.strip.bottom() - 2})));
    QVERIFY(isBand(logicalPixel(image, {expectedX + 6, g.strip.bottom() - 2})));
  }

  // The picture and the word beside the marker, inside the rectangle at both ends of the day
  // and on the smallest and a large strip; the picture painted into a larger page shows no ink
  // outside its rectangle.
  void staysInside_data() {
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("body");
    QTest::addColumn<int>("activity");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QSizeF>("rectSize");
    QTest::addColumn<qreal>("scale");
    const QSizeF usual(404, 110), smallest(300, 80), large(808, 220);
    const int moon = int(Body::Moon), sun = int(Body::Sun);
    QTest::newRow("0:10") << 10 << moon << int(Activity::Sleep) << QStringLiteral("睡覺") << usual
                          << 1.0;
    QTest::newRow("23:50") << 1430 << moon << int(Activity::Sleep) << QStringLiteral("睡覺")
                           << usual << 1.0;
    QTest::newRow("0:10 small 200%")
        << 10 << moon << int(Activity::Sleep) << QStringLiteral("睡覺") << smallest << 2.0;
    QTest::newRow("23:50 small") << 1430 << moon << int(Activity::Sleep) << QStringLiteral("睡覺")
                                 << smallest << 1.0;
    QTest::newRow("12:00 small") << 720 << sun << int(Activity::Lunch) << QStringLiteral("吃午餐")
                                 << smallest << 1.0;
    QTest::newRow("18:30 large 150%")
        << 1110 << moon << int(Activity::Dinner) << QStringLiteral("吃晚餐") << large << 1.5;
  }
  void staysInside() {
    QFETCH(int, minute);
    QFETCH(int, body);
    QFETCH(int, activity);
    QFETCH(QString, word);
    QFETCH(QSizeF, rectSize);
    QFETCH(qreal, scale);
    daystrip::Content content = at(minute, Body(body), Activity(activity), word);
    content.pulse = 0.5;  // the marker at its largest
    const QRectF rect(QPointF(30, 20), rectSize);
    const QSize paper = (rectSize + QSizeF(60, 40)).toSize();
    const QImage image = paintedInside(content, rect, paper, scale);
    const daystrip::Geometry g = daystrip::layout(content, rect);

    for (const QRectF &box : {g.pictureBox, g.wordBox}) {
      QVERIFY(rect.contains(box));
      QVERIFY(box.width() > 10 && box.height() > 10);
      QVERIFY(inkIn(image, box) > box.width() * box.height() * scale * scale / 10);
    }
    QVERIFY(!g.pictureBox.intersects(g.wordBox));
    // Beside the body, not over it.
    const QRectF bodyBox(g.bodyCentre.x() - g.bodyReach, g.bodyCentre.y() - g.bodyReach,
                         2 * g.bodyReach, 2 * g.bodyReach);
    QVERIFY(rect.contains(bodyBox));
    QVERIFY(!bodyBox.intersects(g.pictureBox) && !bodyBox.intersects(g.wordBox));
    // Not one pixel outside.
    const QRectF page(QPointF(0, 0), QSizeF(paper));
    QCOMPARE(inkIn(image, QRectF(page.left(), page.top(), page.width(), rect.top())), 0);
    QCOMPARE(inkIn(image, QRectF(page.left(), rect.bottom(), page.width(), 40)), 0);
    QCOMPARE(inkIn(image, QRectF(page.left(), page.top(), rect.left(), page.height())), 0);
    QCOMPARE(inkIn(image, QRectF(rect.right(), page.top(), 40, page.height())), 0);
    // Near the ends the body moves in, but the pin still meets the strip at the minute.
    QVERIFY(!isBand(logicalPixel(image, {g.xOf(minute), g.strip.bottom() - 2})));
  }

  // Every activity draws a picture, and each its own, but lunch and dinner share the bowl.
  void activityPictures() {
    const std::array<Activity, 6> all = {Activity::WakeUp,      Activity::School, Activity::Lunch,
                                         Activity::AfterSchool, Activity::Dinner, Activity::Sleep};
    std::vector<QImage> pictures;
    daystrip::Geometry g;
    for (Activity a : all) {
      const daystrip::Content content = at(900, Body::Sun, a, QString());
      g = daystrip::layout(content, QRectF(QPointF(0, 0), size));
      QVERIFY(g.wordBox.isEmpty());
      const QImage image = daystrip::picture(content, size, 2);
      QVERIFY2(inkIn(image, g.pictureBox) > g.pictureBox.width() * g.pictureBox.height(),
               qPrintable(QString::number(int(a))));
      pictures.push_back(image.copy(deviceRect(image, g.pictureBox)));
    }
    for (size_t i = 0; i < all.size(); ++i) {
      for (size_t j = i + 1; j < all.size(); ++j) {
        const bool bowls = (all[i] == Activity::Lunch || all[i] == Activity::Dinner) &&
                           (all[j] == Activity::Lunch || all[j] == Activity::Dinner);
        QCOMPARE(pictures[i] == pictures[j], bowls);
      }
    }
  }

  // The pulse swells the marker and rings it in red, and leaves everything as it was at 1; a
  // pulse out of its range is the marker at rest.
  void pulse() {
    daystrip::Content content = at(900, Body::Sun, Activity::School, QStringLiteral("上學"));
    const QImage rest = daystrip::picture(content, size, 2);
    const daystrip::Geometry g = daystrip::layout(content, QRectF(QPointF(0, 0), size));
    const QRectF bodyBox(g.bodyCentre.x() - g.bodyReach, g.bodyCentre.y() - g.bodyReach,
                         2 * g.bodyReach, 2 * g.bodyReach);

    content.pulse = 0.5;
    const QImage high = daystrip::picture(content, size, 2);
    QVERIFY(high != rest);
    QCOMPARE(colourIn(rest, bodyBox, daystrip::pulseColour()), 0);
    QVERIFY(colourIn(high, bodyBox, daystrip::pulseColour()) > 20);
    QVERIFY(colourIn(high, bodyBox, daystrip::sunColour()) >
            colourIn(rest, bodyBox, daystrip::sunColour()) * 1.3);
    // Nothing but the marker moves: the rest of the strip is the same picture.
    QImage masked[2] = {rest.copy(), high.copy()};
    for (QImage &m : masked) {
      QPainter p(&m);
      p.fillRect(bodyBox.adjusted(-1, -1, 1, 1), Qt::black);  // and its smoothed edge
    }
    QCOMPARE(masked[0], masked[1]);

    content.pulse = 0.2;
    const QImage rising = daystrip::picture(content, size, 2);
    QVERIFY(rising != rest && rising != high);
    for (double done : {1.0, -0.5, 3.0, std::numeric_limits<double>::quiet_NaN()}) {
      content.pulse = done;
      QVERIFY2(daystrip::picture(content, size, 2) == rest, qPrintable(QString::number(done)));
    }
  }

  // The layout is in logical pixels: at 200% the same ink lies at twice the coordinates.
  void sameGeometryAtTwice() {
    const daystrip::Content content =
        at(900, Body::Sun, Activity::AfterSchool, QStringLiteral("放學"));
    const QImage one = daystrip::picture(content, size, 1);
    const QImage two = daystrip::picture(content, size, 2);
    const QRect a = inkBounds(one), b = inkBounds(two);
    QVERIFY(std::abs(a.left() * 2 - b.left()) <= 2 && std::abs(a.top() * 2 - b.top()) <= 2);
    QVERIFY(std::abs((a.right() + 1) * 2 - (b.right() + 1)) <= 2);
    QVERIFY(std::abs((a.bottom() + 1) * 2 - (b.bottom() + 1)) <= 2);
    QVERIFY(std::abs(meanXOf(one, daystrip::sunColour()) - meanXOf(two, daystrip::sunColour())) <
            0.5);
    const int sunOne = colourIn(one, QRectF(QPointF(0, 0), size), daystrip::sunColour());
    const int sunTwo = colourIn(two, QRectF(QPointF(0, 0), size), daystrip::sunColour());
    QVERIFY(sunTwo > sunOne * 3.5 && sunTwo < sunOne * 4.5);
  }

  // Bands out of the day are cut to it, reversed or empty ones left out, a minute out of the
  // day is its nearest end, and a rectangle too small for a strip is left untouched.
  void badInput() {
    daystrip::Content content;
    content.fontFamily = family;
    content.bands = {{-100, 300, Shade::Night},
                     {900, 800, Shade::Day},
                     {600, 600, Shade::Dawn},
                     {1200, 2000, Shade::Dusk}};
    content.marker = daystrip::Marker{-30, Body::Moon};
    const QImage image = daystrip::picture(content, size, 1);
    const daystrip::Geometry g = daystrip::layout(content, QRectF(QPointF(0, 0), size));
    const double y = g.strip.center().y();
    QCOMPARE(logicalPixel(image, {g.xOf(150), y}), daystrip::shadeColour(Shade::Night).rgb());
    QCOMPARE(logicalPixel(image, {g.xOf(850), y}), QColor(Qt::white).rgb());
    QCOMPARE(logicalPixel(image, {g.xOf(1430), y}), daystrip::shadeColour(Shade::Dusk).rgb());
    QCOMPARE(inkIn(image, QRectF(g.strip.right() + 1.5, g.strip.top(), 10, g.strip.height())), 0);
    QCOMPARE(g.markerX, g.xOf(0));
    content.marker->minute = 5000;
    QCOMPARE(daystrip::layout(content, QRectF(QPointF(0, 0), size)).markerX, g.xOf(1439));

    for (const QRectF &tiny : {QRectF(10, 10, 40, 110), QRectF(10, 10, 404, 12), QRectF()}) {
      const QImage page = paintedInside(
          at(720, Body::Sun, Activity::Lunch, QStringLiteral("吃午餐")), tiny, QSize(440, 140), 1);
      QCOMPARE(inkIn(page, QRectF(0, 0, 440, 140)), 0);
    }
  }

  void describe_data() {
    QTest::addColumn<bool>("hasBody");
    QTest::addColumn<int>("body");
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sun") << true << int(Body::Sun) << QStringLiteral("下午三點")
                         << QStringLiteral("放學") << QStringLiteral("太陽在下午三點，放學");
    QTest::newRow("moon") << true << int(Body::Moon) << QStringLiteral("晚上九點")
                          << QStringLiteral("睡覺") << QStringLiteral("月亮在晚上九點，睡覺");
    QTest::newRow("no activity") << true << int(Body::Sun) << QStringLiteral("中午十二點")
                                 << QString() << QStringLiteral("太陽在中午十二點");
    QTest::newRow("no time") << true << int(Body::Moon) << QString() << QStringLiteral("睡覺")
                             << QStringLiteral("月亮，睡覺");
    QTest::newRow("no body") << false << 0 << QStringLiteral("上午七點") << QStringLiteral("上學")
                             << QStringLiteral("上午七點，上學");
    QTest::newRow("nothing") << false << 0 << QString() << QString() << QString();
  }
  void describe() {
    QFETCH(bool, hasBody);
    QFETCH(int, body);
    QFETCH(QString, when);
    QFETCH(QString, word);
    QFETCH(QString, expected);
    const std::optional<Body> shown = hasBody ? std::optional<Body>(Body(body)) : std::nullopt;
    QCOMPARE(daystrip::describe(shown, when, word), expected);
  }
};

QTEST_MAIN(DayStripPainterTest)
#include "tst_daystrippainter.moc"
