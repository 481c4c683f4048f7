// The two hand-colour palettes on the real window: what a swatch press colours, which minute
// swatches are offered, and that the two hands never share a colour.
#include <QRandomGenerator>

#include "FormFixture.h"
#include "clock/HandGeometry.h"
#include "window/Swatch.h"

namespace {

// Presses and releases a mouse button where the swatch lies in the window: the press goes to
// whatever the window shows there, as a user's would.
void pressAt(TForm71 &form, const Swatch *swatch, Qt::MouseButton button) {
  const QPoint at = swatch->mapTo(&form, swatch->rect().center());
  QTest::mousePress(form.windowHandle(), button, {}, at);
  QTest::mouseRelease(form.windowHandle(), button, {}, at);
}

// The hidden minute swatches, by number.
QList<int> hiddenMinuteSwatches(const TForm71 &form) {
  QList<int> hidden;
  const QList<Swatch *> all = fixture::minuteSwatches(form);
  for (int i = 0; i < all.size(); ++i) {
    if (!all[i]->isVisible()) hidden << i + 1;
  }
  return hidden;
}

// A pixel of each hand at 3:00, away from where they overlap.
const QPoint onMinuteHand(299, 120);
const QPoint onHourHand(400, 299);

}  // namespace

class PaletteTest : public QObject {
  Q_OBJECT

 private slots:
  // At creation the minute palette leaves out only the hour hand's blue.
  void startingPalette() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    QCOMPARE(fixture::practice(form).state().HrArmColor, colors::clBlue);
    QCOMPARE(fixture::practice(form).state().MnArmColor, colors::clRed);
    QCOMPARE(look::fontColour(fixture::ansHour(form)), colors::clBlue);
    QCOMPARE(look::fontColour(fixture::ansMinute(form)), colors::clRed);
    QCOMPARE(hiddenMinuteSwatches(form), QList<int>{1});
    for (Swatch *s : fixture::hourSwatches(form)) QVERIFY(s->isVisible());
    QCOMPARE(fixture::pixel(form, onHourHand.x(), onHourHand.y()), colors::clBlue);
    QCOMPARE(fixture::pixel(form, onMinuteHand.x(), onMinuteHand.y()), colors::clRed);
  }

  void hourPick_data() {
    QTest::addColumn<int>("swatch");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<TColor>("hour");
    QTest::addColumn<TColor>("minute");

    QTest::newRow("HrColor1, blue again") << 1 << Qt::LeftButton << colors::clBlue << colors::clRed;
    QTest::newRow("HrColor2, red: minute falls back to fuchsia")
        << 2 << Qt::RightButton << colors::clRed << colors::clFuchsia;
    QTest::newRow("HrColor3, aqua") << 3 << Qt::MiddleButton << colors::clAqua << colors::clRed;
    QTest::newRow("HrColor4") << 4 << Qt::LeftButton << TColor(0x808040) << colors::clRed;
    QTest::newRow("HrColor5") << 5 << Qt::RightButton << TColor(0x80FF00) << colors::clRed;
    QTest::newRow("HrColor6, silver") << 6 << Qt::MiddleButton << colors::clSilver << colors::clRed;
    QTest::newRow("HrColor7") << 7 << Qt::LeftButton << TColor(0x4080FF) << colors::clRed;
  }

  // An hour pick colours the hour hand, its box and its numerals, hides exactly the minute swatch
  // of its colour, and moves the minute hand off that colour; the minute box and numerals keep
  // their colour until they are next coloured.
  void hourPick() {
    QFETCH(int, swatch);
    QFETCH(Qt::MouseButton, button);
    QFETCH(TColor, hour);
    QFETCH(TColor, minute);

    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    QList<TColor> minuteNumeralsBefore;
    for (QWidget *label : fixture::numerals(form, NumeralGroup::Minute))
      minuteNumeralsBefore << look::fontColour(label);

    fixture::RedrawWatch redraw(form);
    pressAt(form, fixture::hourSwatches(form)[swatch - 1], button);
    QCOMPARE(fixture::practice(form).state().HrArmColor, hour);
    QCOMPARE(fixture::practice(form).state().MnArmColor, minute);
    QCOMPARE(look::fontColour(fixture::ansHour(form)), hour);
    QCOMPARE(look::fontColour(fixture::ansMinute(form)), colors::clRed);
    const QList<QLabel *> hourNumerals = fixture::numerals(form, NumeralGroup::Hour);
    QCOMPARE(hourNumerals.size(), 12);
    for (QWidget *label : hourNumerals) QCOMPARE(look::fontColour(label), hour);
    QList<TColor> minuteNumeralsAfter;
    for (QWidget *label : fixture::numerals(form, NumeralGroup::Minute))
      minuteNumeralsAfter << look::fontColour(label);
    QCOMPARE(minuteNumeralsAfter, minuteNumeralsBefore);
    QCOMPARE(hiddenMinuteSwatches(form), QList<int>{swatch});
    QCOMPARE(fixture::minuteSwatches(form)[swatch - 1]->colour(), hour);

    QVERIFY(redraw.requested());
    redraw.settle();
    QCOMPARE(fixture::pixel(form, onHourHand.x(), onHourHand.y()), hour);
    QCOMPARE(fixture::pixel(form, onMinuteHand.x(), onMinuteHand.y()), minute);
  }

  // After the fallback to fuchsia the minute box and numerals take it when next coloured.
  void fuchsiaReachesBoxAndNumeralsLater() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    pressAt(form, fixture::hourSwatch(form, 2), Qt::LeftButton);
    QCOMPARE(fixture::practice(form).state().MnArmColor, colors::clFuchsia);
    QCOMPARE(hiddenMinuteSwatches(form), QList<int>{2});
    QCOMPARE(look::fontColour(fixture::ansMinute(form)), colors::clRed);

    // A press on the minute hand, now fuchsia, takes it.
    fixture::fire(fixture::practice(form).timDraw);
    QTest::mousePress(fixture::img(form), Qt::LeftButton, {}, onMinuteHand);
    QVERIFY(fixture::practice(form).state().MinuteArm && !fixture::practice(form).state().HourArm);
    QTest::mouseRelease(fixture::img(form), Qt::LeftButton, {}, onMinuteHand);

    QTest::mouseClick(fixture::btnMinuteHint(form), Qt::LeftButton);
    for (QWidget *label : fixture::numerals(form, NumeralGroup::Minute)) {
      QVERIFY(label->isVisible());
      QCOMPARE(look::fontColour(label), colors::clFuchsia);
    }
    fixture::practice(form).timNextTimer();
    QCOMPARE(look::fontColour(fixture::ansMinute(form)), colors::clFuchsia);
    QCOMPARE(look::fontColour(fixture::ansHour(form)), colors::clRed);
  }

  void minutePick_data() {
    QTest::addColumn<int>("swatch");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<TColor>("minute");

    QTest::newRow("MnColor2, red again") << 2 << Qt::LeftButton << colors::clRed;
    QTest::newRow("MnColor3, aqua") << 3 << Qt::RightButton << colors::clAqua;
    QTest::newRow("MnColor4") << 4 << Qt::MiddleButton << TColor(0x808040);
    QTest::newRow("MnColor5") << 5 << Qt::LeftButton << TColor(0x80FF00);
    QTest::newRow("MnColor6, silver") << 6 << Qt::RightButton << colors::clSilver;
    QTest::newRow("MnColor7") << 7 << Qt::MiddleButton << TColor(0x4080FF);
  }

  // A minute pick colours the minute hand, its box and all its numerals, and changes nothing
  // else: not the hour colour and not which swatches are offered.
  void minutePick() {
    QFETCH(int, swatch);
    QFETCH(Qt::MouseButton, button);
    QFETCH(TColor, minute);

    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    fixture::RedrawWatch redraw(form);
    pressAt(form, fixture::minuteSwatches(form)[swatch - 1], button);
    QCOMPARE(fixture::practice(form).state().MnArmColor, minute);
    QCOMPARE(fixture::practice(form).state().HrArmColor, colors::clBlue);
    QCOMPARE(look::fontColour(fixture::ansMinute(form)), minute);
    QCOMPARE(look::fontColour(fixture::ansHour(form)), colors::clBlue);
    const QList<QLabel *> minuteNumerals = fixture::numerals(form, NumeralGroup::Minute);
    QCOMPARE(minuteNumerals.size(), 12);
    for (QWidget *label : minuteNumerals) QCOMPARE(look::fontColour(label), minute);
    QCOMPARE(hiddenMinuteSwatches(form), QList<int>{1});

    QVERIFY(redraw.requested());
    redraw.settle();
    QCOMPARE(fixture::pixel(form, onMinuteHand.x(), onMinuteHand.y()), minute);
    QCOMPARE(fixture::pixel(form, onHourHand.x(), onHourHand.y()), colors::clBlue);
  }

  // A hidden swatch cannot be pressed: the press lands on the window behind it.
  void hiddenSwatchTakesNoPress() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    QVERIFY(!fixture::minuteSwatch(form, 1)->isVisible());
    pressAt(form, fixture::minuteSwatch(form, 1), Qt::LeftButton);
    QCOMPARE(fixture::practice(form).state().MnArmColor, colors::clRed);
    QCOMPARE(look::fontColour(fixture::ansMinute(form)), colors::clRed);
    QVERIFY(!fixture::practice(form).timDraw->Enabled());

    pressAt(form, fixture::hourSwatch(form, 4), Qt::LeftButton);
    fixture::fire(fixture::practice(form).timDraw);
    QVERIFY(!fixture::minuteSwatch(form, 4)->isVisible());
    pressAt(form, fixture::minuteSwatch(form, 4), Qt::RightButton);
    QCOMPARE(fixture::practice(form).state().MnArmColor, colors::clRed);
    QVERIFY(!fixture::practice(form).timDraw->Enabled());

    // The swatch hidden at start is offered again and works.
    QVERIFY(fixture::minuteSwatch(form, 1)->isVisible());
    pressAt(form, fixture::minuteSwatch(form, 1), Qt::MiddleButton);
    QCOMPARE(fixture::practice(form).state().MnArmColor, colors::clBlue);
  }

  // Whatever the user presses, the hands keep apart, and the minute swatch left out is always
  // the one of the hour colour.
  void handsNeverShareAColour() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    QRandomGenerator random(20240611);
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    QList<Swatch *> all = fixture::hourSwatches(form) + fixture::minuteSwatches(form);
    for (int step = 0; step < 400; ++step) {
      QList<Swatch *> offered;
      for (Swatch *s : all) {
        if (s->isVisible()) offered << s;
      }
      QCOMPARE(offered.size(), 13);
      Swatch *pick = offered[random.bounded(int(offered.size()))];
      pressAt(form, pick, buttons[random.bounded(3)]);

      const QString where = QStringLiteral("step %1, %2").arg(step).arg(pick->objectName());
      QVERIFY2(
          fixture::practice(form).state().HrArmColor != fixture::practice(form).state().MnArmColor,
          qPrintable(where));
      const QList<int> hidden = hiddenMinuteSwatches(form);
      QCOMPARE(hidden.size(), 1);
      QCOMPARE(fixture::minuteSwatches(form)[hidden[0] - 1]->colour(),
               fixture::practice(form).state().HrArmColor);
      QCOMPARE(look::fontColour(fixture::ansHour(form)),
               fixture::practice(form).state().HrArmColor);
      if (look::tagOf(pick) == 1002) {
        QCOMPARE(look::fontColour(fixture::ansMinute(form)),
                 fixture::practice(form).state().MnArmColor);
      }
    }
  }

  // While a wrong answer stands corrected, yellow on red, a pick gives the box's text the new
  // colour at once; the red background stays until the next question.
  void pickDuringCorrection() {
    TForm71 form;
    QVERIFY(fixture::openAt(form, 3, 0));
    QTest::keyClicks(fixture::ansHour(form), "4");
    fixture::answer(fixture::ansMinute(form), "5");
    QCOMPARE(look::fontColour(fixture::ansHour(form)), colors::clYellow);
    QCOMPARE(look::background(fixture::ansHour(form)), colors::clRed);
    QCOMPARE(look::background(fixture::ansMinute(form)), colors::clRed);
    fixture::practice(form).timNext->setEnabled(
        false);  // the next question comes when this test says

    pressAt(form, fixture::hourSwatch(form, 3), Qt::LeftButton);
    pressAt(form, fixture::minuteSwatch(form, 5), Qt::LeftButton);
    QCOMPARE(look::fontColour(fixture::ansHour(form)), colors::clAqua);
    QCOMPARE(look::fontColour(fixture::ansMinute(form)), TColor(0x80FF00));
    QCOMPARE(look::background(fixture::ansHour(form)), colors::clRed);
    QCOMPARE(look::background(fixture::ansMinute(form)), colors::clRed);

    fixture::practice(form).timNextTimer();
    QCOMPARE(look::background(fixture::ansHour(form)), colors::clWhite);
    QCOMPARE(look::fontColour(fixture::ansHour(form)), colors::clAqua);
  }
};

QTEST_MAIN(PaletteTest)
#include "tst_palette.moc"
