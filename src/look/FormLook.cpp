/*
 * Applies the form file's dynamic properties to a window and its direct child controls: fonts with
 * fallback families, text colours, auto-sizing and built-in pictures. It registers the embedded
 * fonts first, and it offers palette helpers that read back the same colour roles they write.
 * markGlyph chooses between symbol-font letters and Unicode marks by the family the font really
 * resolves to.
 */
#include "look/FormLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>

namespace look {

namespace {
QColor toQColor(TColor c) {
  return QColor::fromRgb(colors::toQRgb(c));
}
}  // namespace

int tagOf(const QObject *object) {
  // A control without a Tag property gives 0.
  return object->property("Tag").toInt();
}

void useEmbeddedFonts() {
  // A function-local static runs its initializer only once, so repeated calls register the fonts
  // and change the application font a single time.
  static const bool registered = [] {
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/VantorKai.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/VantorSans.ttf"));
    QFont font = QApplication::font();
    // The current family stays first; the Kai face is used only for characters that family lacks.
    font.setFamilies({font.family(), embeddedKai});
    QApplication::setFont(font);
    return true;
  }();
  Q_UNUSED(registered);
}

QString embeddedFamilyFor(const QString &family) {
  if (family == QStringLiteral("Tahoma") || family == QStringLiteral("Wingdings"))
    return embeddedSans;
  return embeddedKai;
}

QStringList familyFallbacks(const QString &family) {
  // 標楷體 tries its own name, then DFKai-SB, then the embedded Kai face.
  if (family == QStringLiteral("標楷體")) return {family, QStringLiteral("DFKai-SB"), embeddedKai};
  if (family == QStringLiteral("Tahoma") || family == QStringLiteral("Wingdings"))
    return {family, embeddedSans};
  return {family};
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
  // Only direct children are visited, so controls nested inside another container are not styled
  // here.
  for (QWidget *widget : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
    // The typeface and its height are set together, once: every font a control is given costs
    // a font engine (and a search for a family the machine lacks).
    const QVariant height = widget->property("fontHeight");
    if (height.isValid()) {
      QFont font = widget->font();
      // The family list is built only when fontHeight is set; fontFamily on its own is not
      // applied.
      font.setFamilies(familyFallbacks(widget->property("fontFamily").toString()));
      font.setPixelSize(height.toInt());
      widget->setFont(font);
    }
    const QVariant colour = widget->property("fontColor");
    // The colour goes through setFontColour, so text, edit and button roles all take it.
    if (colour.isValid()) setFontColour(widget, colors::fromQRgb(colour.value<QColor>().rgb()));
    // resize keeps the widget's position, so the top-left corner stays where the form put it.
    if (widget->property("AutoSize").toBool()) widget->resize(widget->sizeHint());
    const QVariant picture = widget->property("picture");
    // The picture is applied only to a QLabel; on other widgets it is ignored.
    if (auto *label = qobject_cast<QLabel *>(widget); label && picture.isValid())
      label->setPixmap(QPixmap::fromImage(builtInPicture(picture.toString())));
  }
}

QImage builtInPicture(const QString &path) {
  QImageReader reader(path, "png");
  // Turning off auto-detection makes the reader use the PNG handler alone instead of probing
  // plugins.
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

void setFontColour(QWidget *widget, TColor colour) {
  QPalette palette = widget->palette();
  // Setting all three roles lets labels, edits and buttons show the same text colour.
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
  // QFontInfo reports the family actually matched, so a substituted face gives a different name
  // and this returns false.
  return QFontInfo(widget->font()).family().compare(family, Qt::CaseInsensitive) == 0;
}

QString markGlyph(const QWidget *mark, bool right) {
  if (usesFamily(mark, QStringLiteral("Wingdings"))) return QString(QChar(right ? 0xFC : 0xFB));
  return QString(QChar(right ? 0x2714 : 0x2718));
}

}  // namespace look
