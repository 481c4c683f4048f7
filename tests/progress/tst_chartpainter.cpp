// The level bars and the 30-day chart, drawn on pictures and checked pixel by pixel.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "progress/ChartPainter.h"

using records::Practice;
using teacher::DailySeries;
using teacher::LevelShare;
namespace colours = teacher::chartColours;

namespace {

bool near(QRgb pixel, const QColor &colour) {
  return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
             std::abs(qBlue(pixel) - colour.blue()) <
         40;
}

QImage blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

int countNear(const QImage &image, const QRect &area, const QColor &colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += near(image.pixel(x, y), colour);
  }
  return n;
}

// Dark enough to be text or an axis.
int countInk(const QImage &image, const QRect &area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += qGray(image.pixel(x, y)) < 110;
  }
  return n;
}

QFont font() {
  QFont f;
  f.setPixelSize(14);
  return f;
}

const QRectF barRect(0, 0, 200, 20);

QImage bar(int right, int total) {
  QImage image = blank(QSize(200, 20));
  QPainter painter(&image);
  teacher::paintLevelBar(painter, barRect, LevelShare{QStringLiteral("一刻"), right, total},
                         font());
  return image;
}

std::vector<DailySeries> noAnswers(std::vector<Practice> practices = {Practice::Reading,
                                                                      Practice::Setting}) {
  std::vector<DailySeries> series(practices.size());
  for (size_t i = 0; i < practices.size(); ++i) series[i].practice = practices[i];
  for (DailySeries &s : series) {
    for (int d = 0; d < teacher::chartDays; ++d) {
      s.days.push_back(teacher::DayShare{QDate(2024, 4, 16).addDays(d), 0, 0});
    }
  }
  return series;
}

const QRectF chartRect(0, 0, 480, 240);

QImage chart(const std::vector<DailySeries> &series) {
  QImage image = blank(QSize(480, 240));
  QPainter painter(&image);
  teacher::paintDailyChart(painter, chartRect, series, font());
  return image;
}

QPoint pixelAt(const QPointF &p) {
  return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

}  // namespace

class ChartPainterTest : public QObject {
  Q_OBJECT

 private slots:
  void barFill_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("0%") << 0 << 4 << "0%";
    QTest::newRow("75%") << 3 << 4 << "75%";
    QTest::newRow("100%") << 10 << 10 << "100%";
    QTest::newRow("a third") << 1 << 3 << "33%";
  }

  // Blue up to the share's point of the track, grey after it; the percentage beside it.
  void barFill() {
    QFETCH(int, right);
    QFETCH(int, total);
    QFETCH(QString, text);
    const LevelShare share{QStringLiteral("一刻"), right, total};
    QCOMPARE(teacher::shareText(share), text);

    const QImage image = bar(right, total);
    const QRectF track = teacher::barLayout(barRect, font()).track;
    QVERIFY(track.width() > 100);
    const int mid = int(track.center().y());
    const double end = track.left() + track.width() * right / total;
    for (int x = int(track.left()); x < int(track.right()); ++x) {
      if (x + 1 < end) {
        QVERIFY2(near(image.pixel(x, mid), colours::reading), qPrintable(QString::number(x)));
      } else if (x > end) {
        QVERIFY2(near(image.pixel(x, mid), colours::track), qPrintable(QString::number(x)));
      }
    }
    // The text stands beside the track, not on it.
    const QRect textArea = teacher::barLayout(barRect, font()).text.toRect();
    QVERIFY(countInk(image, textArea) > 10);
    QCOMPARE(countNear(image, textArea, colours::reading), 0);
  }

  // The text is what tells the shares apart, not only the colour.
  void barTextDiffers() {
    const QRect textArea = teacher::barLayout(barRect, font()).text.toRect();
    QVERIFY(bar(1, 4).copy(textArea) != bar(3, 4).copy(textArea));
  }

  // A level without answers: no blue, and it does not look like 0%.
  void barWithoutAnswers() {
    const QImage none = bar(0, 0);
    QCOMPARE(countNear(none, none.rect(), colours::reading), 0);
    QCOMPARE(teacher::shareText(LevelShare{}), QStringLiteral("—"));
    const QRect track = teacher::barLayout(barRect, font()).track.toRect();
    QVERIFY(none.copy(track) != bar(0, 4).copy(track));
    QVERIFY(countNear(none, track, colours::hatch) > 20);
    QVERIFY(countNear(none, track, Qt::white) > 20);
  }

  // Known points: reading right on the last day and wrong on the first, setting half right.
  void chartPoints() {
    std::vector<DailySeries> series = noAnswers();
    series[0].days[0] = {series[0].days[0].day, 0, 2};
    series[0].days[28] = {series[0].days[28].day, 1, 2};
    series[0].days[29] = {series[0].days[29].day, 3, 3};
    for (int d = 10; d <= 20; ++d) series[1].days[size_t(d)].right = 1;
    for (int d = 10; d <= 20; ++d) series[1].days[size_t(d)].total = 2;
    const QImage image = chart(series);
    const teacher::ChartLayout layout = teacher::chartLayout(chartRect, font());

    QVERIFY(near(image.pixel(pixelAt(layout.point(29, 1.0))), colours::reading));
    QVERIFY(near(image.pixel(pixelAt(layout.point(0, 0.0))), colours::reading));
    QVERIFY(near(image.pixel(pixelAt(layout.point(10, 0.5))), colours::setting));
    QVERIFY(near(image.pixel(pixelAt(layout.point(20, 0.5))), colours::setting));
    // The solid reading line joins day 28 to day 29.
    const QPointF a = layout.point(28, 0.5), b = layout.point(29, 1.0);
    for (double t : {0.3, 0.5, 0.7}) {
      QVERIFY(near(image.pixel(pixelAt(a + (b - a) * t)), colours::reading));
    }
    // Days 1 to 27 have no reading answers: no line from day 0 across them.
    const QPointF gap = layout.point(14, 0.0);
    QVERIFY(!near(image.pixel(pixelAt(gap)), colours::reading));
    QVERIFY(!near(image.pixel(pixelAt(layout.point(29, 0.5))), colours::reading));

    // The setting line is dashed: along it, orange and gaps (the grid line at 50%) alternate.
    const int y = pixelAt(layout.point(10, 0.5)).y();
    const int from = pixelAt(layout.point(11, 0.5)).x(), to = pixelAt(layout.point(19, 0.5)).x();
    int orange = 0, gaps = 0;
    for (int x = from; x <= to; ++x) {
      orange += near(image.pixel(x, y), colours::setting);
      gaps += qGray(image.pixel(x, y)) > 190;  // white or the light grid, not orange
    }
    QVERIFY2(orange > (to - from) / 3 && gaps > 5,
             qPrintable(QStringLiteral("%1 orange, %2 gaps").arg(orange).arg(gaps)));
  }

  // Both lines at 100% every day: the reading line is solid, so it is blue all along where
  // the dashed orange line leaves gaps, and the legend names both practices.
  void chartLinesTellApartWithoutColour() {
    std::vector<DailySeries> series = noAnswers();
    for (DailySeries &s : series) {
      for (teacher::DayShare &d : s.days) d = {d.day, 1, 1};
    }
    series[1].practice = Practice::Setting;
    const QImage image = chart(series);
    const teacher::ChartLayout layout = teacher::chartLayout(chartRect, font());
    const QRect legend(0, 0, 480, int(layout.plot.top()) - 2);
    QVERIFY(countNear(image, legend, colours::reading) > 10);
    QVERIFY(countNear(image, legend, colours::setting) > 10);
    QVERIFY(countInk(image, legend) > 20);  // the labels 讀鐘 and 撥鐘
    const int y = pixelAt(layout.point(0, 1.0)).y();
    const int from = pixelAt(layout.point(1, 1.0)).x(), to = pixelAt(layout.point(28, 1.0)).x();
    int blue = 0, orange = 0, white = 0;
    for (int x = from; x <= to; ++x) {
      blue += near(image.pixel(x, y), colours::reading);
      orange += near(image.pixel(x, y), colours::setting);
      white += near(image.pixel(x, y), Qt::white);
    }
    QVERIFY2(blue > 5 && orange > (to - from) / 3 && white == 0,
             qPrintable(
                 QStringLiteral("%1 blue, %2 orange, %3 white").arg(blue).arg(orange).arg(white)));
  }

  // Every practice in grey: no two lines share both their dash pattern and their mark's shape,
  // so they tell apart without colour; each line is drawn in its colour, and the legend, which
  // wraps to a second row, names them all.
  void chartOfEveryPracticeTellsApartInGrey() {
    std::vector<Practice> all(records::allPractices.begin(), records::allPractices.end());
    for (size_t i = 0; i < all.size(); ++i) {
      for (size_t j = i + 1; j < all.size(); ++j) {
        const teacher::SeriesStyle a = teacher::seriesStyle(all[i]),
                                   b = teacher::seriesStyle(all[j]);
        QVERIFY2(a.dashes != b.dashes, qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
        QVERIFY2(a.mark != b.mark, qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
        QVERIFY(a.colour != b.colour);
      }
    }
    // Each practice alone on one day, at its own share: its colour is there, at its point.
    std::vector<DailySeries> series = noAnswers(all);
    for (size_t i = 0; i < series.size(); ++i)
      series[i].days[5 + 4 * i] = {series[i].days[5 + 4 * i].day, int(i), 5};
    const QRectF legendRect(0, 0, 480, 240);
    QVERIFY(teacher::legendRows(series, legendRect, font()) == 2);
    QCOMPARE(teacher::legendRows(noAnswers(), legendRect, font()), 1);
    const QImage image = chart(series);
    const teacher::ChartLayout layout = teacher::chartLayout(chartRect, font(), 2);
    for (size_t i = 0; i < series.size(); ++i) {
      const QPointF at = layout.point(5 + 4 * int(i), i / 5.0);
      QVERIFY2(near(image.pixel(pixelAt(at)), teacher::seriesStyle(all[i]).colour),
               qPrintable(records::practiceName(all[i])));
    }
    // The legend's two rows above the plot: every colour in them, and the names' ink.
    const QRect legend(0, 0, 480, int(layout.plot.top()) - 2);
    for (Practice p : all)
      QVERIFY2(countNear(image, legend, teacher::seriesStyle(p).colour) > 10,
               qPrintable(records::practiceName(p)));
    QVERIFY(countInk(image, legend) > 60);
  }

  void chartWithoutAnswers() {
    const QImage image = chart(noAnswers());
    const QRect plot = teacher::chartLayout(chartRect, font()).plot.toRect();
    QCOMPARE(countNear(image, plot, colours::reading), 0);
    QCOMPARE(countNear(image, plot, colours::setting), 0);
    // The chart says that there is nothing to show.
    const QRect middle(plot.center() - QPoint(80, 10), QSize(160, 20));
    QVERIFY(countInk(image, middle) > 20);
  }

  // The same drawing on a painter that draws elsewhere too: its state is left as it was.
  void painterStateKept() {
    QImage image = blank(QSize(480, 240));
    QPainter painter(&image);
    const QPen pen(Qt::green, 7);
    painter.setPen(pen);
    teacher::paintDailyChart(painter, chartRect, noAnswers(), font());
    teacher::paintLevelBar(painter, barRect, LevelShare{QStringLiteral("整點"), 1, 2}, font());
    QCOMPARE(painter.pen(), pen);
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
  }
};

int main(int argc, char **argv) {
  // Text needs a GUI application for its fonts; the offscreen platform is enough.
  QGuiApplication app(argc, argv);
  ChartPainterTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_chartpainter.moc"
