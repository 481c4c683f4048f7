// The practices of the time of day: 一天的時間 (part of the day, hour and minute, each marked)
// and 24小時制 in its two directions, each unit on a view of plain fields, and the flow through
// the practice controller.
#include <QTest>

#include "UnitRig.h"
#include "clock/TimeSteps.h"
#include "exercise/DayParts.h"
#include "practice/TimeOfDayPractice.h"
#include "practice/TwentyFourPractice.h"

using exercise::DayTime;
using exercise::PartOfDay;
using records::Practice;

Q_DECLARE_METATYPE(DayTime)
Q_DECLARE_METATYPE(std::optional<PartOfDay>)

namespace {

constexpr QChar enter(13);
using OptionalPart = std::optional<PartOfDay>;

// Poses until the question is `wanted`.
template <class Unit>
void poseUntil(UnitRig<Unit> &rig, const DayTime &wanted) {
  QVERIFY(
      rig.poseUntil([&](const Unit &u) { return u.asked() == std::optional<DayTime>(wanted); }));
}

QString marks(const practice::Checked &c) {
  const auto one = [](bool right) { return right ? QStringLiteral("對") : QStringLiteral("錯"); };
  return (c.otherRight ? one(*c.otherRight) : QString()) + one(c.hourRight) + one(c.minuteRight);
}

}  // namespace

class DayPracticesTest : public QObject {
  Q_OBJECT

 private slots:
  // Every question of a level is one of the level's waking-day times; the face shows it, the
  // strip shows its time, the part buttons are offered, nothing gives the answer away.
  void timeOfDayPoses_data() {
    QTest::addColumn<int>("level");
    QTest::newRow("整點") << 0;
    QTest::newRow("半點") << 1;
    QTest::newRow("五分") << 2;
  }
  void timeOfDayPoses() {
    QFETCH(int, level);
    UnitRig<practice::TimeOfDayPractice> rig;
    rig.level = level;
    rig.view.dayPanel.readout = true;
    rig.enterAndPose();
    QCOMPARE(rig.view.panelShown, std::optional<Practice>(Practice::TimeOfDay));
    QCOMPARE(rig.view.question, practice::timeOfDayQuestionText);
    const std::vector<DayTime> times =
        exercise::dayQuestionTimes(exercise::dayLevels.at(static_cast<size_t>(level)));
    for (int i = 0; i < 40; ++i) {
      practice::Context c = rig.context();
      rig.unit.pose(c);
      const DayTime asked = *rig.unit.asked();
      QVERIFY(std::find(times.begin(), times.end(), asked) != times.end());
      QVERIFY(shownTime(rig.state).sameClock(exercise::faceTime(asked)));
      QCOMPARE(rig.view.dayPanel.day, std::optional<DayTime>(asked));
      QVERIFY(rig.view.dayPanel.partsOffered);
      QVERIFY(rig.view.dayPanel.partWord.isEmpty());
      QVERIFY(rig.view.dayPanel.readoutText.isEmpty());
      QVERIFY(!rig.view.locked);
    }
  }

  // Three marks, the part's, the hour's and the minute's; the kind of a wrong answer; the words
  // after the check; what the records keep, the part of the day in words.
  void timeOfDayCheck_data() {
    QTest::addColumn<OptionalPart>("part");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("marks");  // the part's, the hour's, the minute's
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("pause");
    QTest::newRow("all right") << OptionalPart(PartOfDay::Afternoon) << "3"
                               << "30"
                               << "對對對"
                               << ""
                               << "下午 3:30" << 500;
    QTest::newRow("morning for afternoon") << OptionalPart(PartOfDay::Morning) << "3"
                                           << "30"
                                           << "錯對對"
                                           << "上午下午弄反"
                                           << "上午 3:30" << 2150;
    QTest::newRow("no part chosen") << OptionalPart() << "3"
                                    << "30"
                                    << "錯對對"
                                    << "沒有選時段"
                                    << "3:30" << 2150;
    QTest::newRow("hands swapped, part right") << OptionalPart(PartOfDay::Afternoon) << "6"
                                               << "15"
                                               << "對錯錯"
                                               << "長短針弄反"
                                               << "下午 6:15" << 2150;
  }
  void timeOfDayCheck() {
    QFETCH(OptionalPart, part);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    UnitRig<practice::TimeOfDayPractice> rig;
    rig.level = 1;  // 半點
    rig.enterAndPose();
    poseUntil(rig, {15, 30});
    rig.view.dayPanel.chosen = part;
    rig.view.dayPanel.readout = true;
    const std::optional<practice::Checked> checked = rig.answer(hour, minute);
    QVERIFY(checked);
    QTEST(marks(*checked), "marks");
    QTEST(checked->kept.mistake, "mistake");
    QCOMPARE(checked->kept.questionText, QStringLiteral("下午 3:30"));
    QTEST(checked->kept.answerText, "answer");
    QCOMPARE(checked->kept.partRight, checked->otherRight);
    QTEST(rig.view.armedMs.value_or(0), "pause");
    QCOMPARE(rig.view.dayPanel.partMark, checked->otherRight);
    QCOMPARE(rig.view.dayPanel.rightPart, PartOfDay::Afternoon);
    QCOMPARE(rig.view.dayPanel.readoutText, QStringLiteral("下午 3:30"));  // once checked
    QVERIFY(checked->words.characters.startsWith(QStringLiteral("下午三點半")));
    QCOMPARE(checked->words.characters.endsWith(QStringLiteral("答對了")), checked->bothRight());
    // Checked once.
    QVERIFY(!rig.answer(hour, minute));
  }

  // An unfinished answer (an empty box) or another key checks nothing, as in reading the clock.
  void timeOfDayNeedsBothBoxes() {
    UnitRig<practice::TimeOfDayPractice> rig;
    rig.enterAndPose();
    rig.view.dayPanel.chosen = PartOfDay::Morning;
    QVERIFY(!rig.answer(QStringLiteral("7"), QString()));
    rig.view.text[1] = QStringLiteral("0");
    practice::Context c = rig.context();
    QVERIFY(!rig.unit.check(c, practice::CheckAsked::AnswerBoxKey, QChar('5')));
    QVERIFY(!rig.unit.check(c, practice::CheckAsked::CheckButton, enter));
  }

  // 24小時制, reading: the face with its part of the day; the hour box takes 0..23; 少加 12 and
  // its neighbours; the words give both clocks; the records keep the part in words and the
  // 24-hour time typed.
  void hour24Reading_data() {
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("mistake");
    QTest::newRow("right") << "15"
                           << "對對"
                           << "";
    QTest::newRow("twelve not added") << "3"
                                      << "錯對"
                                      << "少加 12";
    QTest::newRow("the next hour") << "16"
                                   << "錯對"
                                   << "時針看成下一個鐘點";
  }
  void hour24Reading() {
    QFETCH(QString, hour);
    UnitRig<practice::TwentyFourPractice> rig;
    rig.level = 1;  // 讀下午晚上
    rig.enterAndPose();
    poseUntil(rig, {15, 40});
    QVERIFY(rig.unit.reading());
    QCOMPARE(rig.view.range[0], (std::pair<int, int>(0, 23)));
    QCOMPARE(rig.view.dayPanel.partWord, QStringLiteral("下午"));
    QCOMPARE(rig.view.dayPanel.day, std::optional<DayTime>(DayTime{15, 40}));
    QVERIFY(!rig.view.dayPanel.partsOffered);
    QVERIFY(rig.view.dayPanel.hourScaleOffered);
    const std::optional<practice::Checked> checked = rig.answer(hour, QStringLiteral("40"));
    QVERIFY(checked);
    QTEST(marks(*checked), "marks");
    QTEST(checked->kept.mistake, "mistake");
    QCOMPARE(checked->kept.questionText, QStringLiteral("下午 3:40"));
    QCOMPARE(checked->kept.answerText, hour + QStringLiteral(":40"));
    if (!checked->hourRight) QCOMPARE(rig.view.text[0], QStringLiteral("15"));  // corrected
    QVERIFY(checked->words.characters.startsWith(QStringLiteral("下午三點四十分是十五點四十分")));
  }

  // 24小時制, setting: a digital clock shows the time, the pupil sets the hands and chooses the
  // part; three marks; the day strip shows only once it is checked; wrong hands glide.
  void hour24Setting_data() {
    QTest::addColumn<QString>("hands");
    QTest::addColumn<OptionalPart>("part");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<bool>("glides");
    QTest::newRow("right") << "3:40" << OptionalPart(PartOfDay::Afternoon) << "對對對"
                           << "" << false;
    QTest::newRow("the other half of the day")
        << "3:40" << OptionalPart(PartOfDay::Morning) << "錯對對"
        << "上午下午弄反" << false;
    QTest::newRow("hands swapped") << "8:15" << OptionalPart(PartOfDay::Afternoon) << "對錯錯"
                                   << "長短針弄反" << true;
  }
  void hour24Setting() {
    QFETCH(QString, hands);
    QFETCH(OptionalPart, part);
    UnitRig<practice::TwentyFourPractice> rig;
    rig.level = 4;  // 撥下午晚上
    rig.enterAndPose();
    poseUntil(rig, {15, 40});
    QVERIFY(!rig.unit.reading());
    QCOMPARE(rig.view.dayPanel.digital, std::optional<DayTime>(DayTime{15, 40}));
    QCOMPARE(rig.view.text[0] + ':' + rig.view.text[1], QStringLiteral("15:40"));
    QVERIFY(rig.view.locked);
    QCOMPARE(rig.view.dayPanel.day, std::nullopt);  // the part is the pupil's to find
    QVERIFY(rig.view.dayPanel.partsOffered);
    QVERIFY(!shownTime(rig.state).sameClock(ClockTime{3, 40}));
    // Untouched hands are not checked.
    practice::Context c = rig.context();
    QVERIFY(!rig.unit.check(c, practice::CheckAsked::CheckButton, enter));

    rig.state.Hr = hands.section(':', 0, 0).toInt();
    rig.state.Mn = hands.section(':', 1).toInt();
    rig.view.dayPanel.chosen = part;
    const std::optional<practice::Checked> checked =
        rig.unit.check(c, practice::CheckAsked::FaceEnter, enter);
    QVERIFY(checked);
    QTEST(marks(*checked), "marks");
    QTEST(checked->kept.mistake, "mistake");
    QTEST(checked->glideFrom.has_value(), "glides");
    QCOMPARE(checked->kept.questionText, QStringLiteral("15:40"));
    QCOMPARE(checked->kept.answerText, exercise::partName(*part) + QLatin1Char(' ') + hands);
    QCOMPARE(rig.view.dayPanel.day, std::optional<DayTime>(DayTime{15, 40}));
    QVERIFY(!rig.unit.check(c, practice::CheckAsked::CheckButton, enter));
  }

  // Through the controller: the choice of practice, the tally per practice, the panel shown and
  // gone again with reading, and the readout following the hands while the pupil sets them.
  void flowThroughTheController() {
    PracticeRig rig;
    rig.controller.choosePractice(Practice::TwentyFour);
    rig.controller.chooseLevel(3);  // 撥下午整點
    rig.next();
    QCOMPARE(rig.view.panelShown, std::optional<Practice>(Practice::TwentyFour));
    QCOMPARE(rig.view.tally, QStringLiteral("撥下午整點：答對 0 題／共 0 題"));
    rig.view.dayPanel.readout = true;
    rig.view.dayPanel.chosen = PartOfDay::Evening;
    rig.state().Hr = 7;  // the pupil turned the hands to 7:05
    rig.state().Mn = 5;
    rig.controller.timDrawTimer();
    QCOMPARE(rig.view.dayPanel.readoutText, QStringLiteral("19:05"));  // 晚上 adds 12
    rig.controller.checkButton();
    QCOMPARE(rig.view.tally, QStringLiteral("撥下午整點：答對 0 題／共 1 題"));

    rig.landGlide();
    rig.controller.choosePractice(Practice::Reading);
    rig.next();
    QCOMPARE(rig.view.panelShown, std::nullopt);
    QCOMPARE(rig.view.range[0], (std::pair<int, int>(1, 12)));
    QCOMPARE(rig.view.tally, QStringLiteral("答對 0 題／共 0 題"));
  }
};

QTEST_GUILESS_MAIN(DayPracticesTest)
#include "tst_daypractices.moc"
