// The answer check through the window: real keys in either box, after real clicks and hints, and
// what the controls then show; what the boxes let the pupil type. The rules of the check, text
// by text, are tested without a window in tests/logic/tst_exercise.cpp.
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

#include "FormFixture.h"

class AnswerCheckTest : public QObject {
  Q_OBJECT

 private slots:
  // What the window adds to the check: the key and the box it is pressed in, a real click on the
  // hint button, where the focus stays, and the boxes' and numerals' colours. Which texts count
  // as right is the rule's table in tst_exercise.
  void check_data() {
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("mn");
    QTest::addColumn<QString>("typedHour");
    QTest::addColumn<QString>("typedMinute");
    QTest::addColumn<bool>("hourHint");       // the pupil asked for the hour hint while answering
    QTest::addColumn<bool>("enterInMinute");  // else in the hour box
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("rightHour");  // "" when the typed hour is right
    QTest::addColumn<QString>("rightMinute");
    QTest::addColumn<bool>("hourNumerals");
    QTest::addColumn<bool>("minuteNumerals");

    const int ret = Qt::Key_Return;
    // clang-format off
    QTest::newRow("both right, Enter in hour box")
        << 4 << 20 << "4" << "20" << false << false << ret << "" << "" << false << false;
    QTest::newRow("both right, keypad Enter in minute box")
        << 9 << 45 << "9" << "45" << false << true << int(Qt::Key_Enter) << "" << "" << false << false;
    QTest::newRow("both wrong, Enter in minute box")
        << 4 << 20 << "3" << "19" << false << true << ret << "4" << "20" << true << false;
    QTest::newRow("minute alone wrong after an hour hint, Enter in hour box")
        << 4 << 20 << "4" << "21" << true << false << ret << "" << "20" << true << true;
    // clang-format on
  }

  void check() {
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(QString, typedHour);
    QFETCH(QString, typedMinute);
    QFETCH(bool, hourHint);
    QFETCH(bool, enterInMinute);
    QFETCH(int, key);
    QFETCH(QString, rightHour);
    QFETCH(QString, rightMinute);
    QFETCH(bool, hourNumerals);
    QFETCH(bool, minuteNumerals);
    const bool hourRight = rightHour.isEmpty();
    const bool minuteRight = rightMinute.isEmpty();

    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, hr, mn);

    // As the pupil does it: the minute first, then the hour, with the hint if asked for.
    QTest::mouseClick(fixture::ansMinute(form), Qt::LeftButton);
    QTest::keyClicks(fixture::ansMinute(form), typedMinute);
    QTest::mouseClick(hourHint ? static_cast<QWidget *>(fixture::btnHourHint(form))
                               : static_cast<QWidget *>(fixture::ansHour(form)),
                      Qt::LeftButton);
    QTest::keyClicks(fixture::ansHour(form), typedHour);
    QLineEdit *enterBox = enterInMinute ? fixture::ansMinute(form) : fixture::ansHour(form);
    if (enterInMinute) QTest::mouseClick(fixture::ansMinute(form), Qt::LeftButton);
    QVERIFY(!fixture::practice(form).timNext->Enabled());
    QTest::keyClick(enterBox, Qt::Key(key));

    QVERIFY(fixture::ansHour(form)->isReadOnly());
    QVERIFY(fixture::ansMinute(form)->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(enterBox));

    using fixture::Shown;
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)),
             hourRight ? Shown::Check : Shown::Cross);
    QCOMPARE(fixture::markShown(fixture::txtResult2(form)),
             minuteRight ? Shown::Check : Shown::Cross);

    QCOMPARE(fixture::ansHour(form)->text(), hourRight ? typedHour : rightHour);
    QCOMPARE(fixture::ansMinute(form)->text(), minuteRight ? typedMinute : rightMinute);
    QCOMPARE(look::fontColour(fixture::ansHour(form)),
             hourRight ? fixture::practice(form).state().HrArmColor : colors::clYellow);
    QCOMPARE(look::background(fixture::ansHour(form)), hourRight ? colors::clWhite : colors::clRed);
    QCOMPARE(look::fontColour(fixture::ansMinute(form)),
             minuteRight ? fixture::practice(form).state().MnArmColor : colors::clYellow);
    QCOMPARE(look::background(fixture::ansMinute(form)),
             minuteRight ? colors::clWhite : colors::clRed);

    QVERIFY(fixture::groupShown(form, NumeralGroup::Hour, hourNumerals));
    QVERIFY(fixture::groupShown(form, NumeralGroup::Minute, minuteNumerals));
    if (hourNumerals) {
      QVERIFY(fixture::groupColoured(form, NumeralGroup::Hour,
                                     fixture::practice(form).state().HrArmColor));
    }
    if (minuteNumerals) {
      QVERIFY(fixture::groupColoured(form, NumeralGroup::Minute,
                                     fixture::practice(form).state().MnArmColor));
    }

    QVERIFY(fixture::practice(form).timNext->Enabled());
    QCOMPARE(fixture::practice(form).timNext->Interval(), hourRight && minuteRight ? 500 : 2150);
  }

  // Locked boxes refuse typing, and Enter in either of them checks nothing again.
  void enterWhileLocked() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    QTest::keyClicks(fixture::ansHour(form), "5");
    fixture::answer(fixture::ansMinute(form), "21");
    QCOMPARE(fixture::ansHour(form)->text(), QStringLiteral("4"));  // corrected: now the right text
    QCOMPARE(fixture::ansMinute(form)->text(), QStringLiteral("20"));

    fixture::practice(form).timNext->setInterval(300);  // neither of the check's intervals
    QTest::keyClick(fixture::ansHour(form), Qt::Key_Return);
    QTest::keyClick(fixture::ansMinute(form), Qt::Key_Return);
    QTest::keyClicks(fixture::ansHour(form), "7");
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Cross);
    QCOMPARE(fixture::markShown(fixture::txtResult2(form)), fixture::Shown::Cross);
    QCOMPARE(fixture::ansHour(form)->text(), QStringLiteral("4"));
    QCOMPARE(look::fontColour(fixture::ansHour(form)), colors::clYellow);
    QCOMPARE(fixture::practice(form).timNext->Interval(), 300);
    QVERIFY(fixture::practice(form).timNext->Enabled());
  }

  // timNext already armed when the check comes (the mode box was ticked during the question):
  // the check sets its own interval on the running timer. Whether that keeps the schedule (same
  // interval) or re-arms it from now (another one) is the timer's rule, in tst_timer.
  void alreadyArmed_data() {
    QTest::addColumn<QString>("lastMinute");  // makes the previous interval 500 or 2150
    QTest::addColumn<QString>("minute");
    QTest::addColumn<int>("interval");
    QTest::newRow("500 then 500") << "20"
                                  << "20" << 500;
    QTest::newRow("500 then 2150") << "20"
                                   << "21" << 2150;
    QTest::newRow("2150 then 500") << "21"
                                   << "20" << 500;
    QTest::newRow("2150 then 2150") << "21"
                                    << "21" << 2150;
  }

  void alreadyArmed() {
    QFETCH(QString, lastMinute);
    QFETCH(QString, minute);
    QFETCH(int, interval);
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    QTest::keyClicks(fixture::ansHour(form), "4");
    fixture::answer(fixture::ansMinute(form), lastMinute);
    fixture::fire(fixture::practice(form).timNext);  // same time again: the mode is off
    const int lastInterval = fixture::practice(form).timNext->Interval();
    QCOMPARE(lastInterval, lastMinute == QLatin1String("20") ? 500 : 2150);

    // Arms timNext, current interval.
    QTest::mouseClick(fixture::cbRandomMode(form), Qt::LeftButton);
    QVERIFY(fixture::practice(form).timNext->Enabled());
    QCOMPARE(fixture::practice(form).timNext->Interval(), lastInterval);
    QTest::keyClicks(fixture::ansHour(form), "4");
    fixture::answer(fixture::ansMinute(form), minute);
    QVERIFY(fixture::ansHour(form)->isReadOnly());
    QVERIFY(fixture::practice(form).timNext->Enabled());
    QCOMPARE(fixture::practice(form).timNext->Interval(), interval);
  }

  // Only digits go in, two at most: typed letters, signs and third digits are refused, and so is
  // a paste with any of them.
  void digitsOnly_data() {
    QTest::addColumn<bool>("minuteBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");  // after the typing
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits, two at most") << false << "0123456789"
                                         << ""
                                         << "01";
    QTest::newRow("letters") << false << "abcXYZ"
                             << ""
                             << "";
    QTest::newRow("signs") << true << "-+.,:/ "
                           << ""
                           << "";
    QTest::newRow("digits between letters") << true << "1a2b"
                                            << ""
                                            << "12";
    QTest::newRow("pasted digits") << true << "1"
                                   << "2"
                                   << "12";
    QTest::newRow("pasted digits, one too many") << true << "1"
                                                 << "23"
                                                 << "1";
    QTest::newRow("pasted with a letter") << true << "1"
                                          << "2x"
                                          << "1";
    QTest::newRow("pasted with a sign") << false << ""
                                        << "-5"
                                        << "";
    QTest::newRow("pasted with a space") << false << "4"
                                         << " 5"
                                         << "4";
  }

  void digitsOnly() {
    QFETCH(bool, minuteBox);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    QLineEdit *box = minuteBox ? fixture::ansMinute(form) : fixture::ansHour(form);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, typed);
    if (!pasted.isEmpty()) {
      QApplication::clipboard()->setText(pasted);
      QCOMPARE(QApplication::clipboard()->text(), pasted);
      QTest::keySequence(box, QKeySequence::Paste);
    }
    QCOMPARE(box->text(), expected);
    QVERIFY(fixture::txtResult1(form)->text().isEmpty());
    QVERIFY(!box->isReadOnly());
  }

  void tooltip() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    for (QLineEdit *box : {fixture::ansHour(form), fixture::ansMinute(form)}) {
      QCOMPARE(box->toolTip(), QStringLiteral("按ENTER核對答案"));
      const QPoint at = box->rect().center();
      QHelpEvent help(QEvent::ToolTip, at, box->mapToGlobal(at));
      QApplication::sendEvent(box, &help);
      QTRY_COMPARE(QToolTip::text(), QStringLiteral("按ENTER核對答案"));
      QToolTip::hideText();
    }
  }
};

QTEST_MAIN(AnswerCheckTest)
#include "tst_answercheck.moc"
