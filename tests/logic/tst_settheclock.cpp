// The set-the-clock practice and the choice between the practices, against a window made of
// plain fields: posing a target, checking the hands, the tally, and going back to reading.
#include <QTest>
#include <optional>

#include "exercise/Exercise.h"
#include "exercise/Lesson.h"

using exercise::ClockTime;
using exercise::Level;

Q_DECLARE_METATYPE(ClockTime)

namespace {

// The window's controls as plain fields, and a record of the focus and redraw requests.
struct FakeWindow : PracticeControls {
  struct Box {
    QString text;
    TColor colour = 0, background = 0;
    bool locked = false;
  } boxes[2];
  QString marks[2] = {QStringLiteral("0"), QStringLiteral("0")};
  bool numeralsShown[2] = {false, false};
  TColor numeralColour[2] = {0, 0};
  bool hintShown[2] = {true, false};
  QString question = exercise::readingQuestionText;
  bool checkButton = false;
  QString tally;
  int armedMs = 0;  // 0: the next question is not armed
  int redraws = 0;
  QList<std::optional<AnswerBox>> focusMoves;  // nothing: the face

  static int at(AnswerBox b) { return b == AnswerBox::Hour ? 0 : 1; }
  static int at(NumeralGroup g) { return g == NumeralGroup::Hour ? 0 : 1; }

  QString answerText(AnswerBox b) const override { return boxes[at(b)].text; }
  void setAnswerText(AnswerBox b, const QString &t) override { boxes[at(b)].text = t; }
  void setAnswerTextColour(AnswerBox b, TColor c) override { boxes[at(b)].colour = c; }
  void setAnswerBackground(AnswerBox b, TColor c) override { boxes[at(b)].background = c; }
  bool answersLocked() const override { return boxes[0].locked; }
  void setAnswerLocked(AnswerBox b, bool locked) override { boxes[at(b)].locked = locked; }
  void repaintAnswer(AnswerBox) override {}
  void focusAnswer(AnswerBox b) override { focusMoves << std::optional<AnswerBox>(b); }
  void setMark(AnswerBox b, Mark m) override {
    marks[at(b)] = m == Mark::Right ? QStringLiteral("right") : QStringLiteral("wrong");
  }
  void clearMark(AnswerBox b) override { marks[at(b)].clear(); }
  void setNumeralsVisible(NumeralGroup g, bool v) override { numeralsShown[at(g)] = v; }
  void colourNumerals(NumeralGroup g, TColor c) override { numeralColour[at(g)] = c; }
  void setHintButtonVisible(AnswerBox b, bool v) override { hintShown[at(b)] = v; }
  void armNextQuestion(int ms) override { armedMs = ms; }
  void requestRedraw() override { ++redraws; }
  void setQuestionText(const QString &text) override { question = text; }
  void setCheckButtonVisible(bool visible) override { checkButton = visible; }
  void showTally(const QString &text) override { tally = text; }
  void focusFace() override { focusMoves << std::nullopt; }
};

ClockState startingState() {
  ClockState state;
  state.HrArmColor = colors::clBlue;
  state.MnArmColor = colors::clRed;
  state.RandomMode = true;
  return state;
}

QString timeText(int hr, int mn) {
  return QStringLiteral("%1:%2").arg(hr).arg(mn);
}

constexpr QChar enter(13);

}  // namespace

class SetTheClockTest : public QObject {
  Q_OBJECT

 private slots:
  // A new question shows its target in the locked boxes, in the hand colours, asks to set the
  // clock, and puts the hands elsewhere; the target follows the level.
  void posesATarget() {
    FakeWindow window;
    window.boxes[1].background = colors::clRed;  // left over from a corrected reading answer
    window.numeralsShown[0] = true;
    ClockState state = startingState();
    exercise::Lesson lesson;
    lesson.settingChosen = true;
    lesson.level = Level::Quarter;
    RandomSource random, expected;
    random.seed(11);
    expected.seed(11);

    for (int question = 0; question < 50; ++question) {
      exercise::openNextQuestion(state, window, lesson, random);
      const ClockTime target = exercise::drawTime(Level::Quarter, expected);
      const ClockTime start = exercise::startTime(target, Level::Quarter, expected);
      QCOMPARE(timeText(state.Hr, state.Mn), timeText(start.hour, start.minute));
      QCOMPARE(window.boxes[0].text, target.hour == 12 ? "12" : QString::number(target.hour));
      QCOMPARE(window.boxes[1].text, QString::number(target.minute));
      QVERIFY(target.minute % 15 == 0);
    }
    for (const FakeWindow::Box &box : window.boxes) {
      QVERIFY(box.locked);
      QCOMPARE(box.background, colors::clWhite);
    }
    QCOMPARE(window.boxes[0].colour, colors::clBlue);
    QCOMPARE(window.boxes[1].colour, colors::clRed);
    QCOMPARE(window.marks[0], QString());
    QCOMPARE(window.marks[1], QString());
    QVERIFY(!window.numeralsShown[0] && !window.numeralsShown[1]);
    QCOMPARE(window.question, QStringLiteral("請把時鐘撥到"));
    QVERIFY(window.checkButton);
    QVERIFY(!window.focusMoves.last().has_value());  // the face, for the hand keys
    QCOMPARE(window.redraws, 50);
    QCOMPARE(window.armedMs, 0);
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
    const bool right = hourMark == "right" && minuteMark == "right";

    FakeWindow window;
    ClockState state = startingState();
    state.HrArmColor = colors::palette[3];
    state.RandomMode = false;  // the target is the time on the clock when the practice starts
    state.Hr = target.hour;
    state.Mn = target.minute;
    exercise::Lesson lesson;
    lesson.settingChosen = true;
    RandomSource random;
    exercise::openNextQuestion(state, window, lesson, random);
    state.Hr = hr;
    state.Mn = mn;
    const int redraws = window.redraws;

    exercise::answerBoxKey(state, window, lesson, enter);
    QCOMPARE(window.marks[0], hourMark);
    QCOMPARE(window.marks[1], minuteMark);
    QCOMPARE(window.numeralsShown[0], hourNumerals);
    QCOMPARE(window.numeralsShown[1], minuteNumerals);
    if (hourNumerals) QCOMPARE(window.numeralColour[0], colors::palette[3]);
    if (minuteNumerals) QCOMPARE(window.numeralColour[1], colors::clRed);
    QCOMPARE(window.armedMs, right ? 500 : 2150);
    QCOMPARE(window.tally, right ? "答對 1 題／共 1 題" : "答對 0 題／共 1 題");
    if (right) {
      QCOMPARE(window.redraws, redraws);
    } else {
      QCOMPARE(timeText(state.Hr % 12, state.Mn), timeText(target.hour % 12, target.minute));
      QCOMPARE(window.redraws, redraws + 1);
    }
    // The boxes keep showing the target; nothing is corrected in them.
    QCOMPARE(window.boxes[0].text, exercise::hourText(target));
    QCOMPARE(window.boxes[0].background, colors::clWhite);

    // One check per question: the check button, another Enter, nothing more.
    window.armedMs = 0;
    exercise::checkHands(state, window, lesson);
    exercise::answerBoxKey(state, window, lesson, enter);
    QCOMPARE(window.armedMs, 0);
    QCOMPARE(window.tally, right ? "答對 1 題／共 1 題" : "答對 0 題／共 1 題");
  }

  // Only Enter checks; other keys in the locked boxes do nothing.
  void onlyEnterChecks() {
    FakeWindow window;
    ClockState state = startingState();
    exercise::Lesson lesson;
    lesson.settingChosen = true;
    RandomSource random;
    exercise::openNextQuestion(state, window, lesson, random);
    for (QChar key : {QChar('5'), QChar('\n'), QChar(27), QChar()}) {
      exercise::answerBoxKey(state, window, lesson, key);
      QCOMPARE(window.armedMs, 0);
      QCOMPARE(window.marks[0], QString());
    }
    exercise::answerBoxKey(state, window, lesson, enter);
    QCOMPARE(window.armedMs, 2150);  // the hands never start at the target
  }

  // With automatic mode off the first target is the time the clock shows and every later
  // question keeps it; the hands still start elsewhere each time.
  void automaticModeOffKeepsTheTarget() {
    FakeWindow window;
    ClockState state = startingState();
    state.RandomMode = false;
    state.Hr = 0;  // set by dragging to twelve o'clock ten
    state.Mn = 10;
    exercise::Lesson lesson;
    lesson.settingChosen = true;
    lesson.level = Level::OClock;  // leaves a teacher's time alone
    RandomSource random;
    random.seed(3);
    for (int question = 0; question < 20; ++question) {
      exercise::openNextQuestion(state, window, lesson, random);
      QCOMPARE(window.boxes[0].text, QStringLiteral("12"));
      QCOMPARE(window.boxes[1].text, QStringLiteral("10"));
      QVERIFY(!(state.Hr % 12 == 0 && state.Mn == 10));
      exercise::checkHands(state, window, lesson);  // wrong: the hands go to the target
      QCOMPARE(timeText(state.Hr % 12, state.Mn), timeText(0, 10));
    }
    QCOMPARE(window.tally, QStringLiteral("答對 0 題／共 20 題"));
  }

  // Switching the practice off: the next question is the reading question as it always was,
  // with its question text and without the check button; the tally goes on counting.
  void backToReading() {
    FakeWindow window;
    ClockState state = startingState();
    exercise::Lesson lesson;
    lesson.settingChosen = true;
    RandomSource random, expected;
    random.seed(8);
    expected.seed(8);
    exercise::openNextQuestion(state, window, lesson, random);
    const ClockTime target = exercise::drawTime(Level::AnyMinute, expected);
    exercise::startTime(target, Level::AnyMinute, expected);
    exercise::checkHands(state, window, lesson);

    lesson.settingChosen = false;
    exercise::openNextQuestion(state, window, lesson, random);
    QCOMPARE(window.question, QStringLiteral("鐘面顯示的時間是"));
    QVERIFY(!window.checkButton);
    QCOMPARE(window.focusMoves.last(), std::optional<AnswerBox>(AnswerBox::Hour));
    for (const FakeWindow::Box &box : window.boxes) {
      QVERIFY(!box.locked);
      QVERIFY(box.text.isEmpty());
    }
    QCOMPARE(state.Hr, expected.below(12) + 1);
    QCOMPARE(state.Mn, expected.below(60));

    // A reading answer counts too, and Enter is the reading check again.
    window.boxes[0].text = HrStr(state);
    window.boxes[1].text = MnStr(state);
    exercise::answerBoxKey(state, window, lesson, enter);
    QCOMPARE(window.marks[0], QStringLiteral("right"));
    QCOMPARE(window.armedMs, 500);
    QCOMPARE(window.tally, QStringLiteral("答對 1 題／共 2 題"));
  }

  // A practice switched off and on again with automatic mode off takes the clock's time anew.
  void practiceOnAgainTakesANewTarget() {
    FakeWindow window;
    ClockState state = startingState();
    state.RandomMode = false;
    state.Hr = 3;
    state.Mn = 0;
    exercise::Lesson lesson;
    lesson.settingChosen = true;
    RandomSource random;
    exercise::openNextQuestion(state, window, lesson, random);
    QCOMPARE(window.boxes[0].text + ":" + window.boxes[1].text, QStringLiteral("3:0"));
    lesson.settingChosen = false;
    exercise::openNextQuestion(state, window, lesson, random);
    state.Hr = 7;
    state.Mn = 25;
    lesson.settingChosen = true;
    exercise::openNextQuestion(state, window, lesson, random);
    QCOMPARE(window.boxes[0].text + ":" + window.boxes[1].text, QStringLiteral("7:25"));
  }

  // The level reaches the reading questions; choosing the level it already has changes nothing.
  void levelsInTheReadingExercise() {
    FakeWindow window;
    ClockState state = startingState();
    exercise::Lesson lesson;
    exercise::chooseLevel(window, lesson, Level::HalfHour);
    QCOMPARE(window.tally, QStringLiteral("半點：答對 0 題／共 0 題"));
    RandomSource random;
    random.seed(1);
    for (int question = 0; question < 40; ++question) {
      exercise::openNextQuestion(state, window, lesson, random);
      QVERIFY(state.Mn == 0 || state.Mn == 30);
    }
    window.boxes[0].text = QStringLiteral("99");
    window.boxes[1].text = QStringLiteral("99");
    exercise::answerBoxKey(state, window, lesson, enter);
    exercise::chooseLevel(window, lesson, Level::HalfHour);
    QCOMPARE(window.tally, QStringLiteral("半點：答對 0 題／共 1 題"));
  }
};

QTEST_GUILESS_MAIN(SetTheClockTest)
#include "tst_settheclock.moc"
