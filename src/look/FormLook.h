#pragma once

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include "clock/Colors.h"

// The window's look as its form file describes it. Besides Qt's own properties, the form file
// gives controls these dynamic properties:
//   Tag         an integer that groups controls (numerals 100/200, swatches 1001/1002, marks 9)
//   fontFamily  the typeface's name (with fontHeight: set once, at its height in pixels)
//   fontHeight  character height in pixels
//   fontColor   text colour
//   AutoSize    the control takes the size of its text, keeping its top-left corner
//   Added       a control added to the original window: not in its component list
//   Color       (the window) background colour
//   picture     (a label) the built-in picture it shows, read with builtInPicture
namespace look {

int tagOf(const QObject *object);

// The typefaces built into the program: subsets of AR PL UKai TW (a regular-script Kai face)
// and of DejaVu Sans, holding the characters the window shows (tools/make_font_subsets.py).
// They stand in for the faces the form names wherever those are missing, so the text never
// depends on what fonts a machine has.
inline const QString embeddedKai = QStringLiteral("Vantor Kai");
inline const QString embeddedSans = QStringLiteral("Vantor Sans");
// Registers them with Qt (once) and makes the Kai face the application font's fallback, for
// the texts Qt draws itself (tooltips, menus).
void useEmbeddedFonts();
// The built-in face that stands in for a typeface named in the form; for any other name (the
// application font), the Kai face.
QString embeddedFamilyFor(const QString &family);

// Families to try for a typeface named in the form: the named one first (present on Windows),
// then the built-in face of the same kind.
QStringList familyFallbacks(const QString &family);

// Applies the dynamic properties above to the window and all its controls.
void applyFormLook(QWidget *form);

// A PNG picture built into the program (":/pictures/..."), read as PNG. Read without a format,
// Qt first loads every image-format plugin installed to ask whether it reads the file, which
// costs the start-up more than the picture itself.
QImage builtInPicture(const QString &path);

void setFontColour(QWidget *widget, TColor colour);
TColor fontColour(const QWidget *widget);
void setBackground(QWidget *widget, TColor colour);
TColor background(const QWidget *widget);

// True when the widget's font really is the named family rather than a stand-in.
bool usesFamily(const QWidget *widget, const QString &family);

// The check mark (right) or the cross for a result mark: the symbol font's letters where the
// mark's text is drawn in that font, else the Unicode marks.
QString markGlyph(const QWidget *mark, bool right);

}  // namespace look
