#include "look/FormLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPalette>
#include <QPixmap>

namespace look {

namespace {
QColor toQColor(TColor c) {
  return QColor::fromRgb(colors::toQRgb(c));
}
}  // namespace

int tagOf(const QObject *object) {
  return object->property("Tag").toInt();
}

void useEmbeddedFonts() {
  static const bool registered = [] {
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/VantorKai.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/VantorSans.ttf"));
    QFont font = QApplication::font();
    font.setFamilies({font.family(), embeddedKai});
    QApplication::setFont(font);
    return true;
  }();
  Q_UNUSED(registered);
}

QString embeddedFamilyFor(const QString &family) {
  if (family == QStringLiteral("Tahoma") || family == QStringLiteral("Wingdings") ||
      family == embeddedSans)
    return embeddedSans;
  return embeddedKai;
}

namespace {
// Whether the machine has a family of that name. Only the family's own entry is looked up: a
// family the machine lacks, put first in a font, costs Qt a search of every installed font for
// its stand-ins (and the wider questions, such as the list of all families, read every font's
// styles).
bool machineHas(const QString &family) {
  static QMutex mutex;
  static QHash<QString, bool> known;
  QMutexLocker lock(&mutex);
  auto it = known.constFind(family);
  if (it == known.constEnd()) it = known.insert(family, !QFontDatabase::styles(family).isEmpty());
  return *it;
}
}  // namespace

QStringList familyFallbacks(const QString &family) {
  QStringList named;
  QString builtIn;
  if (family == QStringLiteral("標楷體")) {
    named = {family, QStringLiteral("DFKai-SB")};
    builtIn = embeddedKai;
  } else if (family == QStringLiteral("Tahoma") || family == QStringLiteral("Wingdings")) {
    named = {family};
    builtIn = embeddedSans;
  } else {
    return {family};
  }
  QStringList families;
  for (const QString &name : named)
    if (machineHas(name)) families << name;
  return families << builtIn;
}

QFont formFont(const QStringList &named, int pixels) {
  QStringList families;
  for (const QString &family : named) families << familyFallbacks(family);
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixels);
#ifndef Q_OS_WIN
  // Outlines as drawn, not fitted to the pixel grid: FreeType fits a Kai glyph's brush strokes
  // by analysing each one, which costs more than the rest of the window's first picture, for
  // strokes that look no better for it. (Windows draws text its own way.)
  font.setHintingPreference(QFont::PreferNoHinting);
#endif
  return font;
}

void applyFormLook(QWidget *form) {
  useEmbeddedFonts();
  const QVariant formColour = form->property("Color");
  if (formColour.isValid()) {
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, formColour.value<QColor>());
    form->setPalette(palette);
    form->setAutoFillBackground(true);
  }
  for (QWidget *widget : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
    // The typeface and its height are set together, once: every font a control is given costs
    // a font engine (and a search for a family the machine lacks).
    const QVariant height = widget->property("fontHeight");
    if (height.isValid()) {
      widget->setFont(formFont({widget->property("fontFamily").toString()}, height.toInt()));
    }
    const QVariant colour = widget->property("fontColor");
    if (colour.isValid()) setFontColour(widget, colors::fromQRgb(colour.value<QColor>().rgb()));
    if (widget->property("AutoSize").toBool()) widget->resize(widget->sizeHint());
    const QVariant picture = widget->property("picture");
    if (auto *label = qobject_cast<QLabel *>(widget); label && picture.isValid())
      label->setPixmap(QPixmap::fromImage(builtInPicture(picture.toString())));
  }
}

QImage builtInPicture(const QString &path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

void setFontColour(QWidget *widget, TColor colour) {
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, toQColor(colour));
  }
  widget->setPalette(palette);
}

TColor fontColour(const QWidget *widget) {
  const QPalette::ColorRole role =
      qobject_cast<const QLineEdit *>(widget) ? QPalette::Text : QPalette::WindowText;
  return colors::fromQRgb(widget->palette().color(role).rgb());
}

void setBackground(QWidget *widget, TColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, toQColor(colour));
  widget->setPalette(palette);
}

TColor background(const QWidget *widget) {
  return colors::fromQRgb(widget->palette().color(QPalette::Base).rgb());
}

bool usesFamily(const QWidget *widget, const QString &family) {
  return QFontInfo(widget->font()).family().compare(family, Qt::CaseInsensitive) == 0;
}

QString markGlyph(const QWidget *mark, bool right) {
  if (usesFamily(mark, QStringLiteral("Wingdings"))) return QString(QChar(right ? 0xFC : 0xFB));
  return QString(QChar(right ? 0x2714 : 0x2718));
}

}  // namespace look
