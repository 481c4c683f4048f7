// The question cycle: the first activation, the next-question step, random times and the
// automatic-mode check box, driven through the window.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "FormFixture.h"

namespace {

bool anyNumeralShown(const TForm71 &form) {
  return !fixture::groupShown(form, NumeralGroup::Hour, false) ||
         !fixture::groupShown(form, NumeralGroup::Minute, false);
}

// The texts the pupil must type for the time on the face.
QString rightHour(const TForm71 &form) {
  ClockState copy = fixture::practice(form).state();
  return HrStr(copy);
}
QString rightMinute(const TForm71 &form) {
  return MnStr(fixture::practice(form).state());
}

void answerRight(TForm71 &form) {
  QTest::keyClicks(fixture::ansHour(form), rightHour(form));
  fixture::answer(fixture::ansMinute(form), rightMinute(form));
}

void clickModeBox(TForm71 &form) {
  QTest::mouseClick(fixture::cbRandomMode(form), Qt::LeftButton);
}

enum class From { Open, Marked };
enum class Event { Enter, TimNextFires, CheckBoxClicked, Reactivation };

}  // namespace

Q_DECLARE_METATYPE(From)
Q_DECLARE_METATYPE(Event)

class QuestionCycleTest : public QObject {
  Q_OBJECT

 private slots:
  // Before the first activation the window is in its design state; the first activation sets a
  // starting time and arms the first question, which follows about 10 ms later.
  void firstActivation() {
    processRandom().seed(7);
    RandomSource expected;
    expected.seed(7);

    TForm71 form;
    QCOMPARE(look::tagOf(&form), 0);
    QVERIFY(!fixture::practice(form).timNext->Enabled());
    QCOMPARE(fixture::txtResult1(form)->text(), QStringLiteral("0"));

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &activate);
    QCOMPARE(look::tagOf(&form), 1);
    QCOMPARE(fixture::practice(form).state().Hr, expected.below(12) + 1);
    QCOMPARE(fixture::practice(form).state().Mn, 60);
    QVERIFY(fixture::practice(form).timNext->Enabled());
    QCOMPARE(fixture::practice(form).timNext->Interval(), 10);
    QVERIFY(fixture::practice(form).timDraw->Enabled());
    QCOMPARE(fixture::txtResult1(form)->text(), QStringLiteral("0"));  // still the design state
    QCOMPARE(fixture::txtResult2(form)->text(), QStringLiteral("0"));

    const int hour = expected.below(12) + 1;
    const int minute = expected.below(60);
    QTRY_VERIFY(!fixture::practice(form).timNext->Enabled());
    // The redraw may have come too; it reduces twelve o'clock to 0.
    QCOMPARE(fixture::practice(form).state().Hr % 12, hour % 12);
    QCOMPARE(fixture::practice(form).state().Mn, minute);
    QVERIFY(fixture::txtResult1(form)->text().isEmpty());
    QVERIFY(fixture::txtResult2(form)->text().isEmpty());
    QVERIFY(!fixture::ansHour(form)->isReadOnly());

    // Showing and activating the window for real is a later activation: nothing is posed.
    QVERIFY(fixture::showActive(form));
    QCOMPARE(look::tagOf(&form), 1);
    QVERIFY(!fixture::practice(form).timNext->Enabled());
    QCOMPARE(fixture::practice(form).state().Hr % 12, hour % 12);
    QCOMPARE(fixture::practice(form).state().Mn, minute);
    QCOMPARE(processRandom().below(1000), expected.below(1000));  // no draw taken
  }

  void firstQuestionOnShow() {
    processRandom().seed(99);
    RandomSource expected;
    expected.seed(99);
    expected.below(12);  // the starting hour
    const int hour = expected.below(12) + 1;
    const int minute = expected.below(60);

    TForm71 form;
    QVERIFY(fixture::showActive(form));
    QCOMPARE(look::tagOf(&form), 1);
    QTRY_VERIFY(!fixture::practice(form).timNext->Enabled() &&
                fixture::txtResult1(form)->text().isEmpty());
    QTRY_VERIFY(!fixture::practice(form).timDraw->Enabled());
    QCOMPARE(fixture::practice(form).state().Hr,
             hour % 12);  // the redraw reduces twelve o'clock to 0
    QCOMPARE(fixture::practice(form).state().Mn, minute);
    QVERIFY(fixture::ansHour(form)->hasFocus());
    QVERIFY(fixture::btnHourHint(form)->isVisible());
    QVERIFY(!fixture::btnMinuteHint(form)->isVisible());

    QVERIFY(fixture::switchAwayAndBack(form));
    QCOMPARE(look::tagOf(&form), 1);
    QVERIFY(!fixture::practice(form).timNext->Enabled());
    QVERIFY(!fixture::practice(form).timDraw->Enabled());
    QCOMPARE(fixture::practice(form).state().Hr, hour % 12);
    QCOMPARE(fixture::practice(form).state().Mn, minute);
    QCOMPARE(processRandom().below(1000), expected.below(1000));
  }

  // The next question clears everything a check showed and puts the focus into the hour box.
  void nextQuestionResets() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    QTest::mouseClick(fixture::btnHourHint(form), Qt::LeftButton);
    QTest::keyClicks(fixture::ansHour(form), "5");
    QTest::mouseClick(fixture::ansMinute(form), Qt::LeftButton);
    fixture::answer(fixture::ansMinute(form), "21");
    QVERIFY(fixture::ansMinute(form)->isReadOnly());
    QVERIFY(fixture::ansMinute(form)->hasFocus());  // Enter leaves the focus where it was
    QVERIFY(fixture::btnMinuteHint(form)->isVisible());
    QVERIFY(anyNumeralShown(form));
    QTRY_VERIFY(!fixture::practice(form).timDraw->Enabled());

    fixture::fire(fixture::practice(form).timNext);
    QVERIFY(!fixture::practice(form).timNext->Enabled());
    QCOMPARE(fixture::practice(form).timNext->Interval(), 2150);
    for (QLineEdit *box : {fixture::ansHour(form), fixture::ansMinute(form)}) {
      QVERIFY(!box->isReadOnly());
      QVERIFY(box->text().isEmpty());
      QCOMPARE(look::background(box), colors::clWhite);
    }
    QCOMPARE(look::fontColour(fixture::ansHour(form)), fixture::practice(form).state().HrArmColor);
    QCOMPARE(look::fontColour(fixture::ansMinute(form)),
             fixture::practice(form).state().MnArmColor);
    QVERIFY(fixture::txtResult1(form)->text().isEmpty());
    QVERIFY(fixture::txtResult2(form)->text().isEmpty());
    // Left as the check set it.
    QCOMPARE(look::fontColour(fixture::txtResult1(form)), colors::clRed);
    QVERIFY(!anyNumeralShown(form));
    QVERIFY(fixture::ansHour(form)->hasFocus());
    QVERIFY(fixture::btnHourHint(form)->isVisible());
    QVERIFY(!fixture::btnMinuteHint(form)->isVisible());
    QVERIFY(fixture::practice(form).timDraw->Enabled());  // a redraw is on its way
    QVERIFY(!fixture::cbRandomMode(form)->isChecked());
    QCOMPARE(fixture::practice(form).state().Hr, 4);  // automatic mode is off
    QCOMPARE(fixture::practice(form).state().Mn, 20);
  }

  // The states of the cycle and what moves between them.
  void stateTable_data() {
    QTest::addColumn<From>("from");
    QTest::addColumn<bool>("modeBefore");
    QTest::addColumn<Event>("event");
    QTest::addColumn<bool>("markedAfter");
    QTest::addColumn<bool>("armedAfter");
    QTest::addColumn<bool>("modeAfter");

    // clang-format off
    QTest::newRow("open, Enter -> marked")
        << From::Open << false << Event::Enter << true << true << false;
    QTest::newRow("marked, timNext fires, mode off -> open, same time")
        << From::Marked << false << Event::TimNextFires << false << false << false;
    QTest::newRow("marked, timNext fires, mode on -> open, new time")
        << From::Marked << true << Event::TimNextFires << false << false << true;
    QTest::newRow("open, box checked -> open, next question armed")
        << From::Open << false << Event::CheckBoxClicked << false << true << true;
    QTest::newRow("marked, box checked -> marked, re-armed")
        << From::Marked << false << Event::CheckBoxClicked << true << true << true;
    QTest::newRow("open, box unchecked -> open, mode off")
        << From::Open << true << Event::CheckBoxClicked << false << false << false;
    QTest::newRow("marked, box unchecked -> marked, mode off")
        << From::Marked << true << Event::CheckBoxClicked << true << true << false;
    QTest::newRow("open, activation -> unchanged")
        << From::Open << true << Event::Reactivation << false << false << true;
    QTest::newRow("marked, activation -> unchanged")
        << From::Marked << false << Event::Reactivation << true << true << false;
    // clang-format on
  }

  void stateTable() {
    QFETCH(From, from);
    QFETCH(bool, modeBefore);
    QFETCH(Event, event);
    QFETCH(bool, markedAfter);
    QFETCH(bool, armedAfter);
    QFETCH(bool, modeAfter);

    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    if (modeBefore) {
      clickModeBox(form);
      QVERIFY(fixture::practice(form).state().RandomMode);
      fixture::fire(fixture::practice(form).timNext);  // opens a question at a random time
    }
    QVERIFY(!fixture::practice(form).timNext->Enabled());
    if (from == From::Marked) {
      answerRight(form);
      QVERIFY(fixture::practice(form).timNext->Enabled());
      fixture::practice(form).timNext->setInterval(60000);  // keep the marked answer in view
    } else {
      QTest::keyClicks(fixture::ansHour(form), "7");  // the pupil has begun to answer
    }
    const int hour = fixture::practice(form).state().Hr;
    const int minute = fixture::practice(form).state().Mn;
    // From here the draws are known.
    const int seed = processRandom().below(1 << 30);
    RandomSource expected;
    processRandom().seed(seed);
    expected.seed(seed);

    switch (event) {
      case Event::Enter:
        fixture::answer(fixture::ansMinute(form), "20");
        break;
      case Event::TimNextFires:
        fixture::fire(fixture::practice(form).timNext);
        break;
      case Event::CheckBoxClicked:
        clickModeBox(form);
        break;
      case Event::Reactivation:
        QVERIFY(fixture::switchAwayAndBack(form));
        break;
    }

    QCOMPARE(fixture::ansHour(form)->isReadOnly(), markedAfter);
    QCOMPARE(fixture::ansMinute(form)->isReadOnly(), markedAfter);
    QCOMPARE(fixture::txtResult1(form)->text().isEmpty(), !markedAfter);
    QCOMPARE(fixture::txtResult2(form)->text().isEmpty(), !markedAfter);
    QCOMPARE(fixture::practice(form).timNext->Enabled(), armedAfter);
    QCOMPARE(fixture::practice(form).state().RandomMode, modeAfter);
    QCOMPARE(fixture::cbRandomMode(form)->isChecked(), modeAfter);
    QCOMPARE(look::tagOf(&form), 1);
    if (event == Event::TimNextFires && modeAfter) {
      QCOMPARE(fixture::practice(form).state().Hr, expected.below(12) + 1);
      QCOMPARE(fixture::practice(form).state().Mn, expected.below(60));
      QVERIFY(fixture::ansHour(form)->text().isEmpty());
    } else {
      QCOMPARE(fixture::practice(form).state().Hr, hour);
      QCOMPARE(fixture::practice(form).state().Mn, minute);
    }
    if (event == Event::CheckBoxClicked && from == From::Open && modeAfter) {
      // Kept until the question goes.
      QCOMPARE(fixture::ansHour(form)->text(), QStringLiteral("7"));
    }

    // What an armed next question then does: a new time in automatic mode, else the same.
    if (armedAfter) {
      fixture::fire(fixture::practice(form).timNext);
      QVERIFY(!fixture::ansHour(form)->isReadOnly());
      QVERIFY(fixture::ansHour(form)->text().isEmpty());
      QVERIFY(fixture::txtResult1(form)->text().isEmpty());
      if (modeAfter) {
        QCOMPARE(fixture::practice(form).state().Hr, expected.below(12) + 1);
        QCOMPARE(fixture::practice(form).state().Mn, expected.below(60));
      } else {
        QCOMPARE(fixture::practice(form).state().Hr, hour);
        QCOMPARE(fixture::practice(form).state().Mn, minute);
        QCOMPARE(processRandom().below(1000), expected.below(1000));
      }
    }
  }

  // Ticking the box during an open question replaces it after timNext's current interval,
  // typed text and all.
  void checkingReplacesOpenQuestion_data() {
    QTest::addColumn<QString>("lastAnswer");  // empty: no answer checked yet
    QTest::addColumn<int>("interval");
    QTest::newRow("before any check") << QString() << 10;
    QTest::newRow("after a right answer") << QStringLiteral("20") << 500;
    QTest::newRow("after a wrong answer") << QStringLiteral("21") << 2150;
  }

  void checkingReplacesOpenQuestion() {
    QFETCH(QString, lastAnswer);
    QFETCH(int, interval);
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    if (!lastAnswer.isEmpty()) {
      QTest::keyClicks(fixture::ansHour(form), "4");
      fixture::answer(fixture::ansMinute(form), lastAnswer);
      fixture::fire(fixture::practice(form).timNext);
    }
    QTest::keyClicks(fixture::ansHour(form), "4");
    QTest::keyClicks(fixture::ansMinute(form), "2");

    clickModeBox(form);
    QVERIFY(fixture::practice(form).state().RandomMode);
    QVERIFY(fixture::practice(form).timNext->Enabled());
    QCOMPARE(fixture::practice(form).timNext->Interval(), interval);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture::practice(form).timNext->Enabled(), 20000);
    QVERIFY(fixture::ansHour(form)->text().isEmpty());
    QVERIFY(fixture::ansMinute(form)->text().isEmpty());
    QVERIFY(!fixture::ansHour(form)->isReadOnly());
  }

  // While an answer is marked, ticking the box postpones the next question to a full interval
  // from the click; unticking it leaves the next question on time, on the same clock time.
  void toggleWhileMarked_data() {
    QTest::addColumn<bool>("modeBefore");
    QTest::addColumn<QString>("order");
    QTest::newRow("ticked: postponed") << false << "ref,timNext";
    QTest::newRow("unticked: on time") << true << "timNext,ref";
  }

  void toggleWhileMarked() {
    QFETCH(bool, modeBefore);
    QFETCH(QString, order);
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    if (modeBefore) {
      clickModeBox(form);
      fixture::fire(fixture::practice(form).timNext);
    }
    answerRight(form);  // armed with 500 ms; the check writes twelve o'clock as hour 0
    const int hour = fixture::practice(form).state().Hr;
    const int minute = fixture::practice(form).state().Mn;
    QCOMPARE(fixture::practice(form).timNext->Interval(), 500);
    fixture::TimerRace race(form, 500);
    clickModeBox(form);
    QCOMPARE(fixture::practice(form).state().RandomMode, !modeBefore);
    QCOMPARE(race.result(), order);
    QVERIFY(!fixture::ansHour(form)->isReadOnly());
    if (modeBefore) {
      QCOMPARE(fixture::practice(form).state().Hr, hour);
      QCOMPARE(fixture::practice(form).state().Mn, minute);
    }
  }
};

QTEST_MAIN(QuestionCycleTest)
#include "tst_questioncycle.moc"
