// The answer check: Enter in either box marks both answers, corrects the wrong ones, shows their
// numerals and arms the next question; what the boxes let the pupil type.
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

#include "FormFixture.h"

class AnswerCheckTest : public QObject {
  Q_OBJECT

 private slots:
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
    QTest::newRow("both right")
        << 4 << 20 << "4" << "20" << false << false << ret << "" << "" << false << false;
    QTest::newRow("both right after an hour hint")
        << 4 << 20 << "4" << "20" << true << false << ret << "" << "" << true << false;
    QTest::newRow("both right, keypad Enter in minute box")
        << 9 << 45 << "9" << "45" << false << true << int(Qt::Key_Enter) << "" << "" << false << false;
    QTest::newRow("both wrong")
        << 4 << 20 << "5" << "21" << false << false << ret << "4" << "20" << true << false;
    QTest::newRow("both wrong after an hour hint, Enter in minute box")
        << 4 << 20 << "3" << "19" << true << true << ret << "4" << "20" << true << false;
    QTest::newRow("hour alone wrong")
        << 4 << 20 << "5" << "20" << false << true << ret << "4" << "" << true << false;
    QTest::newRow("minute alone wrong")
        << 4 << 20 << "4" << "21" << false << false << ret << "" << "20" << false << true;
    QTest::newRow("minute alone wrong after an hour hint")
        << 4 << 20 << "4" << "21" << true << false << ret << "" << "20" << true << true;
    QTest::newRow("minute 05")
        << 4 << 5 << "4" << "05" << false << false << ret << "" << "5" << false << true;
    QTest::newRow("minute 5")
        << 4 << 5 << "4" << "5" << false << false << ret << "" << "" << false << false;
    QTest::newRow("hour 01")
        << 1 << 30 << "01" << "30" << false << false << ret << "1" << "" << true << false;
    QTest::newRow("minute 0")
        << 4 << 0 << "4" << "0" << false << false << ret << "" << "" << false << false;
    QTest::newRow("minute 00")
        << 4 << 0 << "4" << "00" << false << true << ret << "" << "0" << false << true;
    QTest::newRow("twelve o'clock")
        << 12 << 15 << "12" << "15" << false << false << ret << "" << "" << false << false;
    QTest::newRow("twelve o'clock kept as hour 0")
        << 0 << 15 << "12" << "15" << false << false << ret << "" << "" << false << false;
    QTest::newRow("twelve o'clock typed 0")
        << 12 << 15 << "0" << "15" << false << false << ret << "12" << "" << true << false;
    QTest::newRow("hour 16 for 4")
        << 4 << 20 << "16" << "20" << false << false << ret << "4" << "" << true << false;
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
    QTest::mouseClick(form.ansMinute, Qt::LeftButton);
    QTest::keyClicks(form.ansMinute, typedMinute);
    QTest::mouseClick(
        hourHint ? static_cast<QWidget *>(form.btnHourHint) : static_cast<QWidget *>(form.ansHour),
        Qt::LeftButton);
    QTest::keyClicks(form.ansHour, typedHour);
    QLineEdit *enterBox = enterInMinute ? form.ansMinute : form.ansHour;
    if (enterInMinute) QTest::mouseClick(form.ansMinute, Qt::LeftButton);
    QVERIFY(!form.timNext->Enabled());
    QTest::keyClick(enterBox, Qt::Key(key));

    QVERIFY(form.ansHour->isReadOnly());
    QVERIFY(form.ansMinute->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(enterBox));

    const QString right = fixture::rightMark(form.txtResult1);
    const QString wrong = fixture::wrongMark(form.txtResult1);
    QCOMPARE(form.txtResult1->text(), hourRight ? right : wrong);
    QCOMPARE(form.txtResult2->text(), minuteRight ? right : wrong);
    QCOMPARE(look::fontColour(form.txtResult1), hourRight ? colors::clBlue : colors::clRed);
    QCOMPARE(look::fontColour(form.txtResult2), minuteRight ? colors::clBlue : colors::clRed);

    QCOMPARE(form.ansHour->text(), hourRight ? typedHour : rightHour);
    QCOMPARE(form.ansMinute->text(), minuteRight ? typedMinute : rightMinute);
    QCOMPARE(look::fontColour(form.ansHour), hourRight ? form.state.HrArmColor : colors::clYellow);
    QCOMPARE(look::background(form.ansHour), hourRight ? colors::clWhite : colors::clRed);
    QCOMPARE(look::fontColour(form.ansMinute),
             minuteRight ? form.state.MnArmColor : colors::clYellow);
    QCOMPARE(look::background(form.ansMinute), minuteRight ? colors::clWhite : colors::clRed);

    QVERIFY(fixture::groupShown(form, 100, hourNumerals));
    QVERIFY(fixture::groupShown(form, 200, minuteNumerals));
    if (hourNumerals) QVERIFY(fixture::groupColoured(form, 100, form.state.HrArmColor));
    if (minuteNumerals) QVERIFY(fixture::groupColoured(form, 200, form.state.MnArmColor));

    QVERIFY(form.timNext->Enabled());
    QCOMPARE(form.timNext->Interval(), hourRight && minuteRight ? 500 : 2150);
  }

  // With a box empty, Enter does nothing and the boxes stay open for the missing value.
  void emptyBox_data() {
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<bool>("enterInMinute");
    QTest::newRow("hour empty, Enter in hour box") << ""
                                                   << "20" << false;
    QTest::newRow("hour empty, Enter in minute box") << ""
                                                     << "20" << true;
    QTest::newRow("minute empty, Enter in hour box") << "4"
                                                     << "" << false;
    QTest::newRow("minute empty, Enter in minute box") << "4"
                                                       << "" << true;
    QTest::newRow("both empty") << ""
                                << "" << false;
  }

  void emptyBox() {
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(bool, enterInMinute);
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    QTest::keyClicks(form.ansHour, hour);
    QTest::keyClicks(form.ansMinute, minute);
    QLineEdit *box = enterInMinute ? form.ansMinute : form.ansHour;

    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!form.ansHour->isReadOnly());
    QVERIFY(!form.ansMinute->isReadOnly());
    QCOMPARE(form.ansHour->text(), hour);
    QCOMPARE(form.ansMinute->text(), minute);
    QVERIFY(form.txtResult1->text().isEmpty());
    QVERIFY(form.txtResult2->text().isEmpty());
    QVERIFY(!form.timNext->Enabled());
    QVERIFY(fixture::groupShown(form, 200, false));

    if (hour.isEmpty()) QTest::keyClicks(form.ansHour, "4");
    if (minute.isEmpty()) QTest::keyClicks(form.ansMinute, "20");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(form.txtResult1->text(), fixture::rightMark(form.txtResult1));
    QCOMPARE(form.txtResult2->text(), fixture::rightMark(form.txtResult1));
    QVERIFY(form.timNext->Enabled());
  }

  // Locked boxes: Enter checks nothing again, and the next question keeps its time.
  void enterWhileLocked() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    QTest::keyClicks(form.ansHour, "5");
    fixture::answer(form.ansMinute, "21");
    QCOMPARE(form.ansHour->text(), QStringLiteral("4"));  // corrected: now the right text
    QCOMPARE(form.ansMinute->text(), QStringLiteral("20"));

    form.timNext->setInterval(300);  // neither of the check's intervals, armed from now
    fixture::TimerRace race(form, 300);
    QTest::keyClick(form.ansHour, Qt::Key_Return);
    QTest::keyClick(form.ansMinute, Qt::Key_Return);
    QTest::keyClicks(form.ansHour, "7");
    QCOMPARE(form.txtResult1->text(), fixture::wrongMark(form.txtResult1));
    QCOMPARE(form.txtResult2->text(), fixture::wrongMark(form.txtResult1));
    QCOMPARE(form.ansHour->text(), QStringLiteral("4"));
    QCOMPARE(look::fontColour(form.ansHour), colors::clYellow);
    QCOMPARE(form.timNext->Interval(), 300);
    QVERIFY(form.timNext->Enabled());
    QCOMPARE(race.result(), QStringLiteral("timNext,ref"));
  }

  // timNext already armed when the check comes (the mode box was ticked during the question):
  // the same interval keeps its schedule, another one re-arms it in full from the check.
  void alreadyArmed_data() {
    QTest::addColumn<QString>("lastMinute");  // makes the previous interval 500 or 2150
    QTest::addColumn<QString>("minute");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("order");
    QTest::newRow("500 then 500: kept") << "20"
                                        << "20" << 500 << "timNext,ref";
    QTest::newRow("500 then 2150: re-armed") << "20"
                                             << "21" << 2150 << "ref,timNext";
    QTest::newRow("2150 then 500: re-armed") << "21"
                                             << "20" << 500 << "ref,timNext";
    QTest::newRow("2150 then 2150: kept") << "21"
                                          << "21" << 2150 << "timNext,ref";
  }

  void alreadyArmed() {
    QFETCH(QString, lastMinute);
    QFETCH(QString, minute);
    QFETCH(int, interval);
    QFETCH(QString, order);
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    fixture::poseQuestion(form, 4, 20);
    QTest::keyClicks(form.ansHour, "4");
    fixture::answer(form.ansMinute, lastMinute);
    fixture::fire(form.timNext);  // same time again: the mode is off

    QTest::mouseClick(form.cbRandomMode, Qt::LeftButton);  // arms timNext, current interval
    QVERIFY(form.timNext->Enabled());
    fixture::TimerRace race(form, interval);
    QTest::keyClicks(form.ansHour, "4");
    fixture::answer(form.ansMinute, minute);
    QVERIFY(form.ansHour->isReadOnly());
    QCOMPARE(form.timNext->Interval(), interval);
    QCOMPARE(race.result(), order);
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
    QLineEdit *box = minuteBox ? form.ansMinute : form.ansHour;
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, typed);
    if (!pasted.isEmpty()) {
      QApplication::clipboard()->setText(pasted);
      QCOMPARE(QApplication::clipboard()->text(), pasted);
      QTest::keySequence(box, QKeySequence::Paste);
    }
    QCOMPARE(box->text(), expected);
    QVERIFY(form.txtResult1->text().isEmpty());
    QVERIFY(!box->isReadOnly());
  }

  void tooltip() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    for (QLineEdit *box : {form.ansHour, form.ansMinute}) {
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
