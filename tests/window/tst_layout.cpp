// The window's controls: their order, tags, tab order, what starts hidden, where they stand,
// their fonts, the portrait picture, and which control a press lands on.
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QPushButton>
#include <QSet>

#include "FormFixture.h"
#include "clock/Palette.h"

namespace {

// Chooses which font-family checks fonts() runs. Kai and Tahoma rows need a named first family
// plus an embedded fallback, and the resolved family must be in their list. Symbol rows check only
// the first family.
enum class Face { Kai, Tahoma, Symbol };

// Searches only the form's direct children, so a control nested in a panel or the picker comes
// back null and the caller's QVERIFY(w) fails instead of matching an inner widget of the same
// name.
QWidget *control(TForm71 &form, const QString &name) {
  return form.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

// Keeps the order of Components(), so comparing against an expected list also checks creation
// order. A tag that no component carries gives an empty list.
QStringList namesWithTag(const TForm71 &form, int tag) {
  QStringList names;
  for (const QObject *c : form.Components()) {
    if (look::tagOf(c) == tag) names << c->objectName();
  }
  return names;
}

// Labels, buttons and line edits each keep their text in their own property. Any other widget
// yields an empty string, which also matches rows expecting "".
QString textOf(const QWidget *w) {
  if (auto *label = qobject_cast<const QLabel *>(w)) return label->text();
  if (auto *button = qobject_cast<const QAbstractButton *>(w)) return button->text();
  if (auto *edit = qobject_cast<const QLineEdit *>(w)) return edit->text();
  return QString();
}

// The first twelve names are the hour numerals, hr12 and Label10 to Label20. The last twelve are
// the minute numerals, Label21 to Label32. The caption list in tagsGroupControls and the points in
// geometry_data follow the same order.
const QStringList numeralNames = {
    QStringLiteral("hr12"),    QStringLiteral("Label10"), QStringLiteral("Label11"),
    QStringLiteral("Label12"), QStringLiteral("Label13"), QStringLiteral("Label14"),
    QStringLiteral("Label15"), QStringLiteral("Label16"), QStringLiteral("Label17"),
    QStringLiteral("Label18"), QStringLiteral("Label19"), QStringLiteral("Label20"),
    QStringLiteral("Label21"), QStringLiteral("Label22"), QStringLiteral("Label23"),
    QStringLiteral("Label24"), QStringLiteral("Label25"), QStringLiteral("Label26"),
    QStringLiteral("Label27"), QStringLiteral("Label28"), QStringLiteral("Label29"),
    QStringLiteral("Label30"), QStringLiteral("Label31"), QStringLiteral("Label32")};

}  // namespace

// Registers Face with the meta-type system so that QTest::addColumn<Face> and QFETCH can carry it
// through data rows.
Q_DECLARE_METATYPE(Face)

class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Collects every component name in Components() order, so adding, removing or reordering any
  // control breaks this check first.
  void componentListOrder() {
    TForm71 form;
    QStringList names;
    for (const QObject *c : form.Components()) names << c->objectName();
    const QStringList expected = {
        "img",        "Label32",    "imgCopy",        "HrColor1",        "Label3",
        "HrColor2",   "HrColor3",   "HrColor4",       "HrColor5",        "HrColor6",
        "HrColor7",   "Label6",     "Label7",         "Label4",          "Label8",
        "Label9",     "txtResult1", "hr12",           "Label10",         "Label11",
        "Label12",    "Label13",    "Label14",        "Label15",         "Label16",
        "Label17",    "Label18",    "Label19",        "Label20",         "Label21",
        "Label22",    "Label23",    "Label24",        "Label25",         "Label26",
        "Label27",    "Label28",    "Label29",        "Label30",         "Label31",
        "txtResult2", "Label34",    "MnColor1",       "MnColor2",        "MnColor3",
        "MnColor4",   "MnColor5",   "MnColor6",       "MnColor7",        "Image1",
        "ansHour",    "ansMinute",  "btnHourHint",    "btnMinuteHint",   "cbRandomMode",
        "timDraw",    "timNext",    "timOnOrderHour", "timOnOrderMinute"};
    // The count is compared before the list so that a missing or extra control is reported as a
    // plain number.
    QCOMPARE(names.size(), 59);
    QCOMPARE(names, expected);
    // Counting from zero in the expected list, timDraw is entry 55 and timNext entry 56. This ties
    // that slot to the very object the practice fixture hands out.
    QCOMPARE(form.Components().at(56), static_cast<QObject *>(fixture::practice(form).timNext));
  }

  // Checks that each group carries its tag, that the numerals show their captions, and that both
  // palettes hold the same colours.
  void tagsGroupControls() {
    TForm71 form;
    // The walks find every numeral by its tag, Label32 ("55") first since it stands second.
    QCOMPARE(namesWithTag(form, static_cast<int>(NumeralGroup::Hour)), numeralNames.mid(0, 12));
    // mid(12, 11) gives Label21 to Label31; Label32 is put in front to match the walk order noted
    // above.
    QStringList minuteNames = numeralNames.mid(12, 11);
    minuteNames.prepend(QStringLiteral("Label32"));
    QCOMPARE(namesWithTag(form, static_cast<int>(NumeralGroup::Minute)), minuteNames);

    QStringList captions;
    for (const QString &name : numeralNames) {
      auto *label = qobject_cast<QLabel *>(control(form, name));
      QVERIFY2(label, qPrintable(name));
      captions << label->text();
    }
    // The captions follow numeralNames: the hours run 12, then 1 to 11, and the minutes run 0 to
    // 55 in fives, with Label32 last at "55".
    QCOMPARE(captions,
             QStringList({"12", "1", "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                          "0",  "5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55"}));

    QCOMPARE(namesWithTag(form, palette::hourSwatchTag),
             QStringList({"HrColor1", "HrColor2", "HrColor3", "HrColor4", "HrColor5", "HrColor6",
                          "HrColor7"}));
    QCOMPARE(namesWithTag(form, palette::minuteSwatchTag),
             QStringList({"MnColor1", "MnColor2", "MnColor3", "MnColor4", "MnColor5", "MnColor6",
                          "MnColor7"}));
    // Tag 9 is shared only by the two result marks.
    QCOMPARE(namesWithTag(form, 9), QStringList({"txtResult1", "txtResult2"}));
    // 59 components minus 24 numerals, 14 swatches and 2 marks leaves 19 at tag 0. Since the
    // groups add up to all 59, no component carries any other tag.
    QCOMPARE(namesWithTag(form, 0).size(), 59 - 12 - 12 - 7 - 7 - 2);

    // Both palettes carry the same seven colours in the same order.
    for (int i = 1; i <= 7; ++i) {
      // qobject_cast gives null for a control that is not a Swatch, and the QVERIFY below stops
      // the slot before colour() is called on it.
      auto *hour = qobject_cast<Swatch *>(control(form, QStringLiteral("HrColor%1").arg(i)));
      auto *minute = qobject_cast<Swatch *>(control(form, QStringLiteral("MnColor%1").arg(i)));
      QVERIFY(hour && minute);
      // The swatch number counts from one and the palette from zero, so HrColor3 and MnColor3 both
      // read colors::palette[2].
      QCOMPARE(hour->colour(), colors::palette[i - 1]);
      QCOMPARE(minute->colour(), colors::palette[i - 1]);
    }
  }

  // First walks the static focus chain from ansHour, then checks where real Tab presses land once
  // the window is open.
  void tabOrder() {
    TForm71 form;
    // The panels of the practices (hidden while reading the clock) have their place after the
    // boxes, one after the other.
    const QWidget *dayPanel = form.findChild<QWidget *>(QStringLiteral("dayPanel"));
    const QWidget *elapsedPanel = form.findChild<QWidget *>(QStringLiteral("elapsedPanel"));
    // The name picker, hidden without a class list, keeps its own order (tst_namepicker).
    const QWidget *picker = form.findChild<QWidget *>(QStringLiteral("namePicker"));
    // chain collects tab-focusable widgets outside the practice panels, and panelChain collects
    // those inside dayPanel or elapsedPanel.
    QList<QWidget *> chain, panelChain;
    QWidget *w = fixture::ansHour(form);
    do {
      // TabFocus is tested as a bit because StrongFocus includes it. Everything inside the picker
      // is dropped whatever its policy.
      if (w->focusPolicy() & Qt::TabFocus && !picker->isAncestorOf(w)) {
        const bool inPanel = dayPanel->isAncestorOf(w) || elapsedPanel->isAncestorOf(w);
        (inPanel ? panelChain : chain) << w;
      }
      w = w->nextInFocusChain();
    } while (w != fixture::ansHour(form) && chain.size() < 100);
    QVERIFY(!dayPanel->isVisibleTo(&form));
    QVERIFY(!elapsedPanel->isVisibleTo(&form));
    QVERIFY(!panelChain.isEmpty());
    QVERIFY(elapsedPanel->isAncestorOf(panelChain.last()));
    // ansMinute's successor is the first panel widget, so the panels sit between the boxes and the
    // hint buttons. Because they are filtered out, expectedChain still goes straight from
    // ansMinute to btnHourHint.
    QCOMPARE(fixture::ansMinute(form)->nextInFocusChain(), panelChain.first());
    // The answer boxes, the hint buttons and the check box first, in their order; then, for the
    // keyboard, the face and the swatches.
    QList<QWidget *> expectedChain = {fixture::ansHour(form),      fixture::ansMinute(form),
                                      fixture::btnHourHint(form),  fixture::btnMinuteHint(form),
                                      fixture::cbRandomMode(form), fixture::img(form)};
    for (Swatch *swatch : fixture::hourSwatches(form)) expectedChain << swatch;
    for (Swatch *swatch : fixture::minuteSwatches(form)) expectedChain << swatch;
    // The static chain ignores visibility, so it still holds the hidden hint buttons and MnColor1,
    // which the Tab presses below skip.
    QCOMPARE(chain, expectedChain);

    // With real Tab presses: entering the minute box swaps the hint buttons, so the walk passes
    // the minute hint and skips the hidden hour hint.
    QVERIFY(fixture::openWindow(form));
    QVERIFY(fixture::ansHour(form)->hasFocus());
    // Hidden swatches are passed over: at start the minute swatch of the hour colour.
    QList<QWidget *> expected = {fixture::ansMinute(form), fixture::btnMinuteHint(form),
                                 fixture::cbRandomMode(form), fixture::img(form)};
    for (Swatch *swatch : fixture::hourSwatches(form)) expected << swatch;
    for (Swatch *swatch : fixture::minuteSwatches(form)) {
      if (swatch != fixture::minuteSwatch(form, 1)) expected << swatch;
    }
    // The last press wraps from MnColor7 back to ansHour, showing the Tab cycle closes.
    expected << fixture::ansHour(form);
    for (QWidget *next : expected) {
      // Each press goes to whichever widget holds focus at that moment, so the walk follows live
      // visibility changes such as the hint swap.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  // Checks the start state: every widget component must be visible exactly when its name is
  // missing from the hidden set. That set is all 24 numerals plus imgCopy, both hint buttons and
  // MnColor1.
  void hiddenAtStart() {
    TForm71 form;
    QSet<QString> hidden(numeralNames.cbegin(), numeralNames.cend());
    hidden << "imgCopy"
           << "btnHourHint"
           << "btnMinuteHint"
           << "MnColor1";
    for (QObject *c : form.Components()) {
      // Non-widget components have no visibility, so they are skipped before the static_cast.
      if (!c->isWidgetType()) continue;
      const auto *w = static_cast<QWidget *>(c);
      // isVisibleTo(&form) answers before the window is shown. The != works as an exclusive or:
      // visible and unlisted passes, hidden and listed passes.
      QVERIFY2(w->isVisibleTo(&form) != hidden.contains(w->objectName()),
               qPrintable(w->objectName()));
    }

    // The first activation puts the focus into the hour box, which shows the hour hint.
    QVERIFY(fixture::openWindow(form));
    QVERIFY(fixture::ansHour(form)->hasFocus());
    QVERIFY(fixture::btnHourHint(form)->isVisible());
    QVERIFY(!fixture::btnMinuteHint(form)->isVisible());
    // Three rounds of timNext followed by timDraw move through several questions, and imgCopy must
    // still be hidden afterwards.
    for (int i = 0; i < 3; ++i) {
      fixture::fire(fixture::practice(form).timNext);
      fixture::fire(fixture::practice(form).timDraw);
    }
    QVERIFY(!fixture::imgCopy(form)->isVisible());
  }

  void geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("sizesToText");  // only the top-left corner is fixed

    // Sizes-to-text rows pass 0 by 0; geometry() ignores that size and compares against the
    // label's sizeHint instead.
    auto row = [](const QString &name, int x, int y, int w, int h, bool sizesToText = false) {
      QTest::newRow(qPrintable(name)) << name << QRect(x, y, w, h) << sizesToText;
    };
    row("img", 0, 0, 600, 600);
    row("imgCopy", 568, 624, 44, 53);
    row("Image1", 962, 534, 105, 105);
    row("ansHour", 635, 349, 89, 85);
    row("ansMinute", 827, 349, 105, 85);
    row("btnHourHint", 820, 97, 126, 38);
    row("btnMinuteHint", 820, 183, 126, 38);
    row("cbRandomMode", 793, 8, 217, 57);
    row("txtResult1", 682, 470, 244, 816);
    row("txtResult2", 868, 470, 142, 583);
    for (int i = 1; i <= 7; ++i) {
      // Swatches are 41 px wide and step 47 px, leaving 6 px gaps. For example, HrColor4 sits at x
      // = 623 + 47 * 3 = 764, with the minute row at y 227 below the hour row at 136.
      row(QStringLiteral("HrColor%1").arg(i), 623 + 47 * (i - 1), 136, 41, 41);
      row(QStringLiteral("MnColor%1").arg(i), 623 + 47 * (i - 1), 227, 41, 41);
    }
    row("Label3", 623, 93, 0, 0, true);
    row("Label34", 623, 184, 0, 0, true);
    row("Label9", 638, 306, 0, 0, true);
    row("Label4", 730, 386, 0, 0, true);
    row("Label8", 930, 386, 0, 0, true);
    row("Label6", 621, 440, 0, 0, true);
    row("Label7", 800, 440, 0, 0, true);
    // One point per numeralNames entry in the same order. The first twelve points belong to the
    // hour ring, the other twelve to the minute ring.
    const QList<QPoint> numerals = {{283, 64},  {395, 88},  {475, 168}, {507, 280}, {475, 395},
                                    {395, 470}, {291, 495}, {179, 470}, {99, 384},  {67, 280},
                                    {99, 168},  {179, 88},  {290, 67},  {392, 91},  {458, 168},
                                    {490, 280}, {472, 398}, {392, 473}, {283, 495}, {176, 473},
                                    {96, 387},  {67, 281},  {99, 172},  {178, 95}};
    for (int i = 0; i < numeralNames.size(); ++i) {
      // Both lists hold 24 entries, so index i pairs each numeral's name with its point.
      row(numeralNames[i], numerals[i].x(), numerals[i].y(), 0, 0, true);
    }
  }

  // The top-left corner is always compared. The size is compared either to the fixed rectangle or
  // to the label's own size hint.
  void geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(bool, sizesToText);
    TForm71 form;
    QWidget *w = control(form, name);
    QVERIFY(w);
    QCOMPARE(w->pos(), rect.topLeft());
    if (sizesToText) {
      // A label that sizes itself to its text: its box holds the whole text.
      auto *label = qobject_cast<QLabel *>(w);
      QVERIFY(label);
      // A label without text would have nothing to size to, so an empty caption fails here before
      // its size is compared.
      QVERIFY(!label->text().isEmpty());
      QCOMPARE(w->size(), label->sizeHint());
    } else {
      QCOMPARE(w->size(), rect.size());
    }
  }

  // Each row gives a control's expected face, pixel size, text colour and shown text.
  void fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Face>("face");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<TColor>("colour");  // clNone: the system's text colour
    QTest::addColumn<QString>("text");

    using namespace colors;
    QTest::newRow("hour palette heading") << "Label3" << Face::Kai << 37 << clNavy << "時針顏色";
    QTest::newRow("minute palette heading") << "Label34" << Face::Kai << 37 << clNavy << "分針顏色";
    QTest::newRow("question") << "Label9" << Face::Kai << 37 << clNavy << "鐘面顯示的時間是";
    QTest::newRow("hour unit") << "Label4" << Face::Kai << 37 << clNavy << "時";
    QTest::newRow("minute unit") << "Label8" << Face::Kai << 37 << clNavy << "分";
    QTest::newRow("hour range") << "Label6" << Face::Kai << 24 << clMaroon << "範圍：1..12";
    QTest::newRow("minute range") << "Label7" << Face::Kai << 24 << clMaroon << "範圍：0..59";
    QTest::newRow("hour hint") << "btnHourHint" << Face::Kai << 19 << clNone << "需要時針提示";
    QTest::newRow("minute hint") << "btnMinuteHint" << Face::Kai << 19 << clNone << "需要分針提示";
    QTest::newRow("mode box") << "cbRandomMode" << Face::Kai << 32 << clNavy << "自動出題模式";
    QTest::newRow("hour numeral") << "hr12" << Face::Tahoma << 32 << clRed << "12";
    QTest::newRow("hour numeral 9") << "Label18" << Face::Tahoma << 32 << clRed << "9";
    QTest::newRow("minute numeral") << "Label21" << Face::Tahoma << 32 << clBlue << "0";
    QTest::newRow("minute numeral 55") << "Label32" << Face::Tahoma << 32 << clBlue << "55";
    // The answer boxes start empty, so their rows expect an empty text.
    QTest::newRow("hour box") << "ansHour" << Face::Tahoma << 64 << clBlue << "";
    QTest::newRow("minute box") << "ansMinute" << Face::Tahoma << 64 << clRed << "";
    // Both marks start showing "0", drawn in the Wingdings face.
    QTest::newRow("hour mark") << "txtResult1" << Face::Symbol << 64 << clTeal << "0";
    QTest::newRow("minute mark") << "txtResult2" << Face::Symbol << 64 << clTeal << "0";
  }

  void fonts() {
    QFETCH(QString, name);
    QFETCH(Face, face);
    QFETCH(int, pixelSize);
    QFETCH(TColor, colour);
    QFETCH(QString, text);
    TForm71 form;
    QWidget *w = control(form, name);
    QVERIFY(w);
    QCOMPARE(textOf(w), text);

    const QFont font = w->font();
    // pixelSize() returns -1 for a font whose size was set in points, so these rows also require
    // sizes given in pixels.
    QCOMPARE(font.pixelSize(), pixelSize);
    QVERIFY(!font.bold() && !font.italic() && !font.underline());
    // families() lists the preferred family first, followed by the fallbacks the font was given.
    const QStringList families = font.families();
    // QFontInfo reports the family the font actually resolved to on this system.
    const QString resolved = QFontInfo(font).family();
    switch (face) {
      case Face::Kai:
        QCOMPARE(families.value(0), QStringLiteral("標楷體"));
        // The embedded face must be among the fallbacks so the Kai text still has a face when the
        // named one is not installed.
        QVERIFY(families.contains(look::embeddedKai));
        break;
      case Face::Tahoma:
        QCOMPARE(families.value(0), QStringLiteral("Tahoma"));
        QVERIFY(families.contains(look::embeddedSans));
        break;
      case Face::Symbol:
        QCOMPARE(families.value(0), QStringLiteral("Wingdings"));
        break;
    }
    // The named face where the system has it, otherwise one of its stand-ins, never an
    // arbitrary system font.
    if (face != Face::Symbol) QVERIFY2(families.contains(resolved), qPrintable(resolved));
    // Rows with clNone leave the colour to the system, so no colour is compared.
    if (colour != colors::clNone) QCOMPARE(look::fontColour(w), colour);
  }

  void portraitPicture() {
    TForm71 form;
    // The window background must be windowGreen, and the picture's own background is measured
    // against that colour below.
    QCOMPARE(colors::fromQRgb(form.palette().color(QPalette::Window).rgb()), colors::windowGreen);

    auto *portrait = qobject_cast<QLabel *>(control(form, "Image1"));
    QVERIFY(portrait);
    const QImage picture = portrait->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The picture is 60 by 65 inside a 105 by 105 control, so it does not fill the control.
    QCOMPARE(picture.size(), QSize(60, 65));
    int background = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb p = picture.pixel(x, y);
        // Every pixel must be opaque, so the green round the figure belongs to the image itself,
        // not to whatever shows through.
        QVERIFY2(qAlpha(p) == 255, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        if (colors::fromQRgb(p) == colors::windowGreen) ++background;
      }
    }
    QVERIFY(background > 0);
    // Of the 60 * 65 = 3900 pixels, at least one must be window green and at least one must not
    // be.
    QVERIFY(background < picture.width() * picture.height());  // there is a picture on it

    // On screen the picture stands one to one at the control's top-left corner, and what lies
    // round it is the window colour.
    QVERIFY(fixture::showActive(form));
    const QImage shot = form.grab().toImage();
    const QPoint at = portrait->pos();
    // The loop bounds keep reads inside the grabbed image even if the control stands near the
    // window's edge.
    for (int y = 0; y < picture.height() && at.y() + y < shot.height(); ++y) {
      for (int x = 0; x < picture.width() && at.x() + x < shot.width(); ++x) {
        QCOMPARE(colors::fromQRgb(shot.pixel(at.x() + x, at.y() + y)),
                 colors::fromQRgb(picture.pixel(x, y)));
      }
    }
    // One pixel left of the corner and one pixel above it, 30 px in; for Image1 at 962,534 these
    // are pixels 961,564 and 992,533.
    QCOMPARE(colors::fromQRgb(shot.pixel(at.x() - 1, at.y() + 30)), colors::windowGreen);
    QCOMPARE(colors::fromQRgb(shot.pixel(at.x() + 30, at.y() - 1)), colors::windowGreen);
  }
};

// QTEST_MAIN creates the QApplication the widgets need, then runs each private slot, feeding the
// slots that have _data rows once per row.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
