// Draws the program's own pictures into resources/: the window icon (32 x 32) and the small
// portrait in the window's corner (60 x 65 on the window's green). Run it after changing a
// drawing:   make_pictures <resources folder>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

const QColor windowGreen(128, 255, 128);

QImage icon() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 2));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(2, 2, 28, 28));
  p.setPen(QPen(Qt::black, 1.2));
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    p.drawLine(QPointF(16 + 11 * std::sin(a), 16 - 11 * std::cos(a)),
               QPointF(16 + 13 * std::sin(a), 16 - 13 * std::cos(a)));
  }
  p.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 16), QPointF(16, 5));  // minute hand at 12
  p.setPen(QPen(QColor(0, 0, 255), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 16), QPointF(23, 20));  // hour hand near 4
  return image;
}

QImage portrait() {
  QImage image(60, 65, QImage::Format_ARGB32);
  image.fill(windowGreen);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Shoulders in a blue shirt.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 110, 220));
  p.drawRoundedRect(QRectF(8, 50, 44, 24), 12, 12);
  // Face.
  p.setBrush(QColor(255, 218, 185));
  p.setPen(QPen(QColor(150, 100, 70), 1));
  p.drawEllipse(QRectF(12, 10, 36, 40));
  // Hair.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 40, 30));
  QPainterPath hair;
  hair.moveTo(11, 28);
  hair.cubicTo(8, 4, 52, 4, 49, 28);
  hair.cubicTo(44, 16, 30, 14, 20, 18);
  hair.cubicTo(16, 20, 13, 24, 11, 28);
  p.drawPath(hair);
  // Eyes, cheeks and a smile.
  p.setBrush(Qt::black);
  p.drawEllipse(QRectF(21, 28, 4, 5));
  p.drawEllipse(QRectF(35, 28, 4, 5));
  p.setBrush(QColor(255, 150, 150));
  p.drawEllipse(QRectF(16, 35, 6, 4));
  p.drawEllipse(QRectF(38, 35, 6, 4));
  p.setPen(QPen(QColor(170, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(23, 34, 14, 9), 200 * 16, 140 * 16);
  p.end();
  // Fully opaque, like the window behind it.
  return image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <resources folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const bool ok = icon().save(folder + "/icon.png") && portrait().save(folder + "/portrait.png");
  return ok ? 0 : 1;
}
