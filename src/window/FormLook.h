#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

#include "clock/Colors.h"

// The window's look as its form file describes it. Besides Qt's own properties, the form file
// gives controls these dynamic properties:
//   Tag         an integer that groups controls (numerals 100/200, swatches 1001/1002, marks 9)
//   fontHeight  character height in pixels
//   fontColor   text colour
//   AutoSize    the label takes the size of its text, keeping its top-left corner
//   Color       (the window) background colour
namespace look {

int tagOf(const QObject *object);

// Families to try for a typeface named in the form: the named one first (present on Windows),
// then a free face of the same kind.
QStringList familyFallbacks(const QString &family);

// Applies the dynamic properties above to the window and all its controls.
void applyFormLook(QWidget *form);

void setFontColour(QWidget *widget, TColor colour);
TColor fontColour(const QWidget *widget);
void setBackground(QWidget *widget, TColor colour);
TColor background(const QWidget *widget);

// True when the widget's font really is the named family rather than a stand-in.
bool usesFamily(const QWidget *widget, const QString &family);

}  // namespace look
