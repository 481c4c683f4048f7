// The set-the-clock practice and the choice between the practices, through the practice
// controller on a view made of plain fields: posing a target, checking the hands, the tally, and
// going back to reading.
#include <QSet>
#include <QTest>
#include <algorithm>
#include <optional>

#include "FakeView.h"
#include "clock/TimeSteps.h"
#include "exercise/Exercise.h"

using exercise::Level;
using records::Practice;

Q_DECLARE_METATYPE(ClockTime)
Q_DECLARE_METATYPE(Level)

namespace {

const std::optional<Mark> right = Mark::Right, wrong = Mark::Wrong, none;

QString timeText(int hr, int mn) {
  return QStringLiteral("%1:%2").arg(hr).arg(mn);
}

constexpr QChar enter(13);

// The set-the-clock practice chosen, at a level.
void chooseSetting(PracticeRig &rig, Level level = exercise::startLevel) {
  rig.controller.choosePractice(Practice::Setting);
  rig.controller.chooseLevel(static_cast<int>(level));
}

// The target as the boxes show it.
ClockTime boxedTarget(const FakeView &window) {
  return {window.text[0].toInt(), window.text[1].toInt()};
}

}  // namespace

class SetTheClockTest : public QObject {
  Q_OBJECT

 private slots:
  void posesATarget_data() {
    QTest::addColumn<Level>("level");
    QTest::newRow("o'clock") << Level::OClock;
    QTest::newRow("half past") << Level::HalfHour;
    QTest::newRow("quarters") << Level::Quarter;
    QTest::newRow("any minute") << Level::AnyMinute;
  }
  // Each new question shows a target of the level in the locked boxes, in the hand colours, asks
  // to set the clock, and puts the hands elsewhere: off the target in both hands where the level
  // allows it, so that the pupil moves each of them.
  void posesATarget() {
    QFETCH(Level, level);
    const std::vector<int> minutes = exercise::levelMinutes(level);
    PracticeRig rig;
    FakeView &window = rig.view;
    window.background[1] = colors::clRed;  // left over from a corrected reading answer
    window.numeralsShown[0] = true;
    ClockState &state = rig.state();
    chooseSetting(rig, level);
    processRandom().seed(11);

    QSet<int> targets;
    for (int question = 0; question < 60; ++question) {
      rig.next();
      const ClockTime target = boxedTarget(window);
      const ClockTime hands = shownTime(state);
      const QByteArray seen =
          (window.text[0] + ":" + window.text[1] + " from " + timeText(hands.hour, hands.minute))
              .toUtf8();
      QVERIFY2(target.hour >= 1 && target.hour <= 12, seen);
      QCOMPARE(window.text[0], QString::number(target.hour));  // "12", never "0"; no zeros
      QCOMPARE(window.text[1], QString::number(target.minute));
      QVERIFY2(std::find(minutes.cbegin(), minutes.cend(), target.minute) != minutes.cend(), seen);
      QVERIFY2(hands.hour != target.hour, seen);
      if (level == Level::OClock) {
        QCOMPARE(hands.minute, 0);
      } else {
        QVERIFY2(hands.minute != target.minute, seen);
      }
      targets << target.hour * 100 + target.minute;
    }
    QVERIFY(targets.size() > 1);  // in automatic mode every question draws a new target
    QVERIFY(window.locked);
    for (int box : {0, 1}) QCOMPARE(window.background[box], colors::clWhite);
    QCOMPARE(window.textColour[0], colors::clBlue);
    QCOMPARE(window.textColour[1], colors::clRed);
    QCOMPARE(window.mark[0], none);
    QCOMPARE(window.mark[1], none);
    QVERIFY(!window.numeralsShown[0] && !window.numeralsShown[1]);
    QCOMPARE(window.question, QStringLiteral("請把時鐘撥到"));
    QVERIFY(window.checkButton);
    QCOMPARE(window.focus, std::nullopt);  // the face, for the hand keys
    QCOMPARE(window.redrawRequests, 60);
    QVERIFY(!window.armedMs);
  }

  void check_data() {
    QTest::addColumn<int>("hr");  // the hands as the pupil left them
    QTest::addColumn<int>("mn");
    QTest::addColumn<ClockTime>("target");
    QTest::addColumn<QString>("hourMark");
    QTest::addColumn<QString>("minuteMark");
    QTest::addColumn<bool>("hourNumerals");
    QTest::addColumn<bool>("minuteNumerals");
    QTest::newRow("both right") << 4 << 40 << ClockTime{4, 40} << "right"
                                << "right" << false << false;
    QTest::newRow("twelve o'clock as 0") << 0 << 0 << ClockTime{12, 0} << "right"
                                         << "right" << false << false;
    QTest::newRow("twelve o'clock as 12") << 12 << 5 << ClockTime{12, 5} << "right"
                                          << "right" << false << false;
    QTest::newRow("hour wrong") << 5 << 40 << ClockTime{4, 40} << "wrong"
                                << "right" << true << false;
    QTest::newRow("minute wrong") << 4 << 41 << ClockTime{4, 40} << "right"
                                  << "wrong" << false << true;
    QTest::newRow("both wrong: only the hour numerals") << 9 << 10 << ClockTime{4, 40} << "wrong"
                                                        << "wrong" << true << false;
    QTest::newRow("hour 0 is not 1 o'clock") << 0 << 0 << ClockTime{1, 0} << "wrong"
                                             << "right" << true << false;
  }
  // The check judges the hands: marks, the numerals of a wrong hand, the pause, the tally; after
  // a wrong answer the hands show the target.
  void check() {
    QFETCH(int, hr);
    QFETCH(int, mn);
    QFETCH(ClockTime, target);
    QFETCH(QString, hourMark);
    QFETCH(QString, minuteMark);
    QFETCH(bool, hourNumerals);
    QFETCH(bool, minuteNumerals);
    const bool bothRight = hourMark == "right" && minuteMark == "right";

    PracticeRig rig;
    FakeView &window = rig.view;
    ClockState &state = rig.state();
    state.HrArmColor = colors::palette[3];
    state.RandomMode = false;  // the target is the time on the clock when the practice starts
    state.Hr = target.hour;
    state.Mn = target.minute;
    chooseSetting(rig);
    rig.next();
    QVERIFY(!shownTime(state).sameClock(ClockTime{hr, mn}));  // the pupil moved the hands
    state.Hr = hr;
    state.Mn = mn;
    const int redraws = window.redrawRequests;

    rig.controller.answerKey(enter);
    QCOMPARE(window.mark[0], hourMark == "right" ? right : wrong);
    QCOMPARE(window.mark[1], minuteMark == "right" ? right : wrong);
    QCOMPARE(window.numeralsShown[0], hourNumerals);
    QCOMPARE(window.numeralsShown[1], minuteNumerals);
    if (hourNumerals) QCOMPARE(window.numeralColour[0], colors::palette[3]);
    if (minuteNumerals) QCOMPARE(window.numeralColour[1], colors::clRed);
    QCOMPARE(window.armedMs.value_or(0), bothRight ? 500 : 2150);
    QCOMPARE(window.tally, bothRight ? "撥鐘：答對 1 題／共 1 題" : "撥鐘：答對 0 題／共 1 題");
    if (bothRight) {
      QCOMPARE(window.redrawRequests, redraws);
      QVERIFY(!rig.controller.glide().running());
    } else {
      QCOMPARE(window.redrawRequests, redraws + 1);
      // The hands glide from the pupil's time to the target.
      QVERIFY(shownTime(state).sameClock(ClockTime{hr, mn}));
      rig.landGlide();
      QCOMPARE(timeText(state.Hr % 12, state.Mn), timeText(target.hour % 12, target.minute));
    }
    // The boxes keep showing the target; nothing is corrected in them.
    QCOMPARE(window.text[0], hourText(target.hour));
    QCOMPARE(window.background[0], colors::clWhite);

    // One check per question: the check button, another Enter, nothing more.
    window.armedMs.reset();
    rig.controller.checkButton();
    rig.controller.answerKey(enter);
    QVERIFY(!window.armedMs);
    QCOMPARE(window.tally, bothRight ? "撥鐘：答對 1 題／共 1 題" : "撥鐘：答對 0 題／共 1 題");
  }

  // Only Enter checks; other keys in the locked boxes do nothing.
  void onlyEnterChecks() {
    PracticeRig rig;
    FakeView &window = rig.view;
    ClockState &state = rig.state();
    chooseSetting(rig);
    rig.next();
    steps::stepHours(state, 1);  // the minute hand stays off the target
    for (QChar key : {QChar('5'), QChar('\n'), QChar(27), QChar()}) {
      rig.controller.answerKey(key);
      QVERIFY(!window.armedMs);
      QCOMPARE(window.mark[0], none);
    }
    rig.controller.answerKey(enter);
    QCOMPARE(window.armedMs, std::optional<int>(2150));
  }

  // The switch to setting the clock lands while the pupil is typing the reading answer: the
  // reading question stays, with its digits, until the pupil's Enter checks it; only then comes
  // the set-the-clock question.
  void switchWaitsForTheReadingAnswer() {
    PracticeRig rig;
    FakeView &window = rig.view;
    ClockState &state = rig.state();
    processRandom().seed(4);
    rig.next();
    const ClockState reading = state;
    window.text[0] = HrStr(state);  // typed so far

    rig.controller.choosePractice(Practice::Setting);
    rig.next();
    QCOMPARE(window.text[0], HrStr(state));
    QVERIFY(!window.locked);
    QCOMPARE(window.question, exercise::readingQuestionText);
    QVERIFY(!window.checkButton);
    QCOMPARE(timeText(state.Hr, state.Mn), timeText(reading.Hr % 12, reading.Mn));

    window.text[1] = MnStr(state);
    rig.controller.answerKey(enter);
    QCOMPARE(window.mark[0], right);
    QCOMPARE(window.mark[1], right);
    QCOMPARE(window.tally, QStringLiteral("答對 1 題／共 1 題"));
    rig.next();
    QCOMPARE(window.question, exercise::settingQuestionText);
  }

  // The switch lands before the pupil's digits and Enter meant for the reading question: the
  // digits go nowhere (the boxes are locked) and that Enter, or the check button, does not mark
  // the hands the pupil has not touched, nor count them. Once a hand is moved the check works.
  void untouchedHandsAreNotChecked() {
    PracticeRig rig;
    FakeView &window = rig.view;
    ClockState &state = rig.state();
    processRandom().seed(6);
    rig.next();
    rig.controller.choosePractice(Practice::Setting);
    rig.next();
    QVERIFY(rig.settingOpen());

    rig.controller.answerKey(QChar('4'));
    rig.controller.answerKey(enter);
    rig.controller.checkButton();
    rig.controller.faceKey(Qt::Key_Return);
    QCOMPARE(window.mark[0], none);
    QCOMPARE(window.mark[1], none);
    QVERIFY(!window.armedMs);
    QCOMPARE(window.tally, QStringLiteral("撥鐘：答對 0 題／共 0 題"));  // nothing counted
    QVERIFY(rig.settingOpen());

    steps::stepMinutes(state, -1);
    rig.controller.checkButton();
    QCOMPARE(window.mark[0], wrong);
    QCOMPARE(window.tally, QStringLiteral("撥鐘：答對 0 題／共 1 題"));
  }

  // With automatic mode off the first target is the time the clock shows and every later
  // question keeps it; the hands still start elsewhere each time.
  void automaticModeOffKeepsTheTarget() {
    PracticeRig rig;
    FakeView &window = rig.view;
    ClockState &state = rig.state();
    state.RandomMode = false;
    state.Hr = 0;  // set by dragging to twelve o'clock ten
    state.Mn = 10;
    chooseSetting(rig, Level::OClock);  // leaves a teacher's time alone
    processRandom().seed(3);
    for (int question = 0; question < 20; ++question) {
      rig.next();
      QCOMPARE(window.text[0], QStringLiteral("12"));
      QCOMPARE(window.text[1], QStringLiteral("10"));
      QVERIFY(state.Hr % 12 != 0 && state.Mn != 10);
      steps::stepHours(state, 1);
      rig.controller.checkButton();  // wrong: the hands go to the target
      rig.landGlide();
      QCOMPARE(timeText(state.Hr % 12, state.Mn), timeText(0, 10));
    }
    QCOMPARE(window.tally, QStringLiteral("整點：答對 0 題／共 20 題"));
  }

  // Switching the practice off: the next question is the reading question as it always was,
  // with its question text, its draws and without the check button; the tally counts reading on its
  // own.
  void backToReading() {
    PracticeRig rig;
    FakeView &window = rig.view;
    ClockState &state = rig.state();
    RandomSource expected;
    chooseSetting(rig);
    rig.next();
    steps::stepHours(state, 1);
    rig.controller.checkButton();
    rig.landGlide();

    rig.controller.choosePractice(Practice::Reading);
    processRandom().seed(8);
    expected.seed(8);
    rig.next();
    QCOMPARE(window.question, QStringLiteral("鐘面顯示的時間是"));
    QVERIFY(!window.checkButton);
    QCOMPARE(window.focus, std::optional<AnswerBox>(AnswerBox::Hour));
    QVERIFY(!window.locked);
    for (int box : {0, 1}) QVERIFY(window.text[box].isEmpty());
    QCOMPARE(state.Hr, expected.below(12) + 1);
    QCOMPARE(state.Mn, expected.below(60));

    // A reading answer counts too, and Enter is the reading check again.
    window.text[0] = HrStr(state);
    window.text[1] = MnStr(state);
    rig.controller.answerKey(enter);
    QCOMPARE(window.mark[0], right);
    QCOMPARE(window.armedMs, std::optional<int>(500));
    QCOMPARE(window.tally, QStringLiteral("答對 1 題／共 1 題"));
  }

  // A practice switched off and on again with automatic mode off takes the clock's time anew.
  void practiceOnAgainTakesANewTarget() {
    PracticeRig rig;
    FakeView &window = rig.view;
    ClockState &state = rig.state();
    state.RandomMode = false;
    state.Hr = 3;
    state.Mn = 0;
    chooseSetting(rig);
    rig.next();
    QCOMPARE(window.text[0] + ":" + window.text[1], QStringLiteral("3:0"));
    rig.controller.choosePractice(Practice::Reading);
    rig.next();
    state.Hr = 7;
    state.Mn = 25;
    rig.controller.choosePractice(Practice::Setting);
    rig.next();
    QCOMPARE(window.text[0] + ":" + window.text[1], QStringLiteral("7:25"));
  }

  // The level reaches the reading questions; choosing the level it already has changes nothing.
  void levelsInTheReadingExercise() {
    PracticeRig rig;
    FakeView &window = rig.view;
    ClockState &state = rig.state();
    rig.controller.chooseLevel(static_cast<int>(Level::HalfHour));
    QCOMPARE(window.tally, QStringLiteral("半點：答對 0 題／共 0 題"));
    processRandom().seed(1);
    for (int question = 0; question < 40; ++question) {
      rig.next();
      QVERIFY(state.Mn == 0 || state.Mn == 30);
    }
    window.text[0] = QStringLiteral("99");
    window.text[1] = QStringLiteral("99");
    rig.controller.answerKey(enter);
    rig.controller.chooseLevel(static_cast<int>(Level::HalfHour));
    QCOMPARE(window.tally, QStringLiteral("半點：答對 0 題／共 1 題"));
  }
};

QTEST_GUILESS_MAIN(SetTheClockTest)
#include "tst_settheclock.moc"
