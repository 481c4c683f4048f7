// The practices of time passing: 經過多久 (two faces, the duration typed) and 再過多久 (the
// start's face, the end's hands set), each unit on a view of plain fields; the time line drawn
// jump by jump with the end's hands geared along it; and the flow through the controller, where
// the next question waits for the line.
#include <QTest>

#include "UnitRig.h"
#include "practice/ElapsedPractice.h"
#include "practice/LaterPractice.h"
#include "practice/Timer.h"

using exercise::Moment;
using exercise::PartOfDay;
using records::Practice;

Q_DECLARE_METATYPE(std::optional<PartOfDay>)

namespace {

using OptionalPart = std::optional<PartOfDay>;
using HowLongRig = UnitRig<practice::ElapsedPractice>;
using LaterRig = UnitRig<practice::LaterPractice>;

QString marks(const practice::Checked &c) {
  const auto one = [](bool right) { return right ? QStringLiteral("對") : QStringLiteral("錯"); };
  return (c.otherRight ? one(*c.otherRight) : QString()) + one(c.hourRight) + one(c.minuteRight);
}

int handMinutes(const ClockState &state) {
  return state.Hr % 12 * 60 + state.Mn;
}

// Steps the time line's timer to its end; each frame the hands must have moved forward along the
// line (never back, the hour hand only with the minute hand) and end at `end`.
void watchTheLine(HowLongRig &rig, const ClockTime &end) {
  const practice::TimeLineShow &line = rig.unit.timeLine();
  QVERIFY(line.moving());
  int before = handMinutes(rig.state);
  int frames = 0;
  while (line.moving() && frames < 10000) {
    line.timer()->OnTimer();
    const int now = handMinutes(rig.state);
    const int step = (now - before + 720) % 720;
    QVERIFY2(step < 60, qPrintable(QStringLiteral("the hands jumped %1 minutes").arg(step)));
    before = now;
    ++frames;
  }
  QVERIFY(frames > 10);  // drawn jump by jump, not at once
  QCOMPARE(rig.view.elapsedPanel.lineProgress, 1.0);
  QVERIFY(shownTime(rig.state).sameClock(end));
}

}  // namespace

class ElapsedPracticesTest : public QObject {
  Q_OBJECT

 private slots:
  // 經過多久 at each level: the big face shows the end, the small one the start with "從", the
  // boxes read 小時 and 分鐘, the hands stay, the time line is offered and hidden.
  void howLongPoses_data() {
    QTest::addColumn<int>("level");
    for (int level = 0; level < 5; ++level)
      QTest::newRow(qPrintable(exercise::elapsedLevelName(exercise::allElapsedLevels[level])))
          << level;
  }
  void howLongPoses() {
    QFETCH(int, level);
    HowLongRig rig;
    rig.level = level;
    rig.enterAndPose();
    const exercise::HowLongQuestion q = *rig.unit.question();
    QCOMPARE(rig.view.panelShown, std::optional<Practice>(Practice::Elapsed));
    QCOMPARE(rig.view.hourUnit, QStringLiteral("小時"));
    QCOMPARE(rig.view.minuteUnit, QStringLiteral("分鐘"));
    QVERIFY(shownTime(rig.state).sameClock(q.end.clock()));
    QVERIFY(rig.view.elapsedPanel.start.sameClock(q.start.clock()));
    QVERIFY(rig.view.elapsedPanel.startCaption.startsWith(QStringLiteral("從 ")));
    QVERIFY(rig.view.elapsedPanel.endCaption.startsWith(QStringLiteral("到 ")));
    QVERIFY(!rig.view.elapsedPanel.partsOffered);
    QVERIFY(rig.view.elapsedPanel.lineOffered);
    QCOMPARE(rig.view.elapsedPanel.line, std::nullopt);
    QVERIFY(rig.unit.handsFixed());
    QVERIFY(rig.view.text[0].isEmpty() && rig.view.text[1].isEmpty());
  }

  // The check: each box its mark, a wrong box its correction, the duration kept as typed, the
  // question as 3:00→7:00; a wrong answer draws the line and holds the next question.
  void howLongChecks_data() {
    QTest::addColumn<int>("hoursOff");
    QTest::addColumn<int>("minutesOff");
    QTest::addColumn<QString>("marks");
    QTest::newRow("right") << 0 << 0 << "對對";
    QTest::newRow("an hour more") << 1 << 0 << "錯對";
    QTest::newRow("five minutes less") << 0 << -5 << "對錯";
    QTest::newRow("both off") << -1 << 10 << "錯錯";
  }
  void howLongChecks() {
    QFETCH(int, hoursOff);
    QFETCH(int, minutesOff);
    HowLongRig rig;
    rig.level = 2;  // 借位
    rig.enterAndPose();
    QVERIFY(rig.poseUntil([](const practice::ElapsedPractice &u) {
      const exercise::HowLongQuestion q = *u.question();
      return q.minutes() > 60 && q.minutes() % 60 >= 10 && q.minutes() % 60 <= 45;
    }));
    const exercise::HowLongQuestion q = *rig.unit.question();
    const QString hours = QString::number(q.minutes() / 60 + hoursOff);
    const QString minutes = QString::number(q.minutes() % 60 + minutesOff);
    // Another key, or a box left empty, checks nothing.
    practice::Context c = rig.context();
    QVERIFY(!rig.unit.check(c, practice::CheckAsked::AnswerBoxKey, QLatin1Char('5')));
    QVERIFY(!rig.answer(hours, QString()));

    const std::optional<practice::Checked> checked = rig.answer(hours, minutes);
    QVERIFY(checked);
    QTEST(marks(*checked), "marks");
    QVERIFY(rig.view.locked);
    QCOMPARE(rig.view.text[0], QString::number(q.minutes() / 60));  // corrected where wrong
    QCOMPARE(rig.view.text[1], QString::number(q.minutes() % 60));
    QCOMPARE(checked->kept.questionText,
             exercise::momentText(q.start, exercise::ElapsedLevel::Borrow) + QStringLiteral("→") +
                 exercise::momentText(q.end, exercise::ElapsedLevel::Borrow));
    QCOMPARE(checked->kept.answerText, hours + QLatin1Char(':') + minutes.rightJustified(2, '0'));
    QCOMPARE(checked->kept.mistake.isEmpty(), checked->bothRight());
    QVERIFY(checked->words.characters.startsWith(QStringLiteral("經過")));
    QCOMPARE(rig.unit.holdsNextQuestion(), !checked->bothRight());
    QCOMPARE(rig.view.elapsedPanel.line.has_value(), !checked->bothRight());
    // One check a question.
    QVERIFY(!rig.answer(hours, minutes));
  }

  // A borrow taken as if an hour had 100 minutes is named so.
  void howLongNamesTheHundredMinuteHour() {
    HowLongRig rig;
    rig.level = 2;  // 借位
    rig.enterAndPose();
    QVERIFY(rig.poseUntil([](const practice::ElapsedPractice &u) {
      return u.question()->start.clock().sameClock(ClockTime{2, 50}) &&
             u.question()->end.clock().sameClock(ClockTime{4, 10});
    }));
    const std::optional<practice::Checked> checked = rig.answer("1", "60");
    QVERIFY(checked);
    QCOMPARE(marks(*checked), QStringLiteral("對錯"));
    QCOMPARE(checked->kept.mistake, QStringLiteral("一小時當一百分"));
    QCOMPARE(checked->kept.questionText, QStringLiteral("2:50→4:10"));
  }

  // The line after a wrong answer: drawn frame by frame on its timer while the big face's hands
  // turn from the start to the end, the hour hand geared to the minute hand; the next question
  // is let come once, at its end. A key ends it at once. The hint draws it before the answer.
  void howLongTimeLine() {
    HowLongRig rig;
    rig.level = 2;
    rig.enterAndPose();
    QVERIFY(rig.poseUntil(
        [](const practice::ElapsedPractice &u) { return u.question()->minutes() > 120; }));
    const exercise::HowLongQuestion q = *rig.unit.question();
    QVERIFY(rig.answer("0", "0"));
    QVERIFY(rig.unit.holdsNextQuestion());
    QVERIFY(shownTime(rig.state).sameClock(q.start.clock()));  // the hands go back to the start
    QVERIFY(!rig.view.elapsedPanel.lineSpoken.isEmpty());
    watchTheLine(rig, q.end.clock());
    QCOMPARE(rig.released, 1);

    // The next question hides the line; the hint shows it and a key ends it at once.
    practice::Context c = rig.context();
    rig.unit.pose(c);
    QCOMPARE(rig.view.elapsedPanel.line, std::nullopt);
    const exercise::HowLongQuestion next = *rig.unit.question();
    rig.unit.hintAsked(c);
    QVERIFY(rig.unit.holdsNextQuestion());
    QVERIFY(rig.view.elapsedPanel.lineProgress < 1.0);
    rig.unit.interrupt(c);
    QVERIFY(!rig.unit.holdsNextQuestion());
    QCOMPARE(rig.view.elapsedPanel.lineProgress, 1.0);
    QVERIFY(shownTime(rig.state).sameClock(next.end.clock()));
    QCOMPARE(rig.released, 2);
    // Asked again while it shows, the hint does nothing.
    rig.unit.hintAsked(c);
    QVERIFY(!rig.unit.holdsNextQuestion());
  }

  // 再過多久: the start's face and the big face at the start; untouched hands check nothing;
  // the part of the day is asked from 跨中午 on; wrong hands glide to the answer and the line
  // shows at once.
  void laterChecks_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("minutesOff");
    QTest::addColumn<bool>("partWrong");
    QTest::addColumn<QString>("marks");
    QTest::newRow("不借位, right") << 1 << 0 << false << "對對";
    QTest::newRow("不借位, five minutes off") << 1 << 5 << false << "對錯";
    QTest::newRow("跨中午, right") << 3 << 0 << false << "對對對";
    QTest::newRow("跨中午, the other part") << 3 << 0 << true << "錯對對";
    QTest::newRow("跨中午, an hour off") << 3 << 60 << false << "對錯對";
  }
  void laterChecks() {
    QFETCH(int, level);
    QFETCH(int, minutesOff);
    QFETCH(bool, partWrong);
    LaterRig rig;
    rig.level = level;
    rig.enterAndPose();
    // An answer away from noon and midnight, so an hour off stays in the same part of the day.
    QVERIFY(rig.poseUntil([](const practice::LaterPractice &u) {
      const int hour = u.question()->answer().hour24();
      return !u.question()->earlier && hour >= 14 && hour <= 16;
    }));
    const exercise::WhatTimeQuestion q = *rig.unit.question();
    QVERIFY(shownTime(rig.state).sameClock(q.start.clock()));
    QVERIFY(rig.view.elapsedPanel.start.sameClock(q.start.clock()));
    QVERIFY(rig.view.elapsedPanel.endCaption.startsWith(QStringLiteral("再過 ")));
    QCOMPARE(rig.view.elapsedPanel.partsOffered, level >= 3);
    QVERIFY(!rig.unit.handsFixed());
    practice::Context c = rig.context();
    QVERIFY(!rig.unit.check(c, practice::CheckAsked::CheckButton, QChar(13)));

    const Moment set{q.answer().minutes + minutesOff};
    rig.state.Hr = set.clock().hour % 12;
    rig.state.Mn = set.clock().minute;
    if (level >= 3)
      rig.view.elapsedPanel.chosen = partWrong ? PartOfDay::Morning : PartOfDay::Afternoon;
    const std::optional<practice::Checked> checked =
        rig.unit.check(c, practice::CheckAsked::FaceEnter, QChar(13));
    QVERIFY(checked);
    QTEST(marks(*checked), "marks");
    QCOMPARE(checked->glideFrom.has_value(), minutesOff != 0);
    if (checked->glideFrom) QVERIFY(checked->glideTo.sameClock(q.answer().clock()));
    QCOMPARE(rig.view.elapsedPanel.partMark.has_value(), level >= 3);
    QCOMPARE(checked->kept.mistake.isEmpty(), checked->bothRight());
    QVERIFY(checked->kept.questionText.contains(QStringLiteral(" 再過 ")));
    QCOMPARE(rig.view.elapsedPanel.line.has_value(), !checked->bothRight());
    QVERIFY(!rig.unit.holdsNextQuestion());  // the glide turns the hands, not the line
    QVERIFY(!rig.unit.check(c, practice::CheckAsked::CheckButton, QChar(13)));
  }

  // The hint before the answer draws the jumps with the time to find written "？".
  void laterHintHidesTheAnswer() {
    LaterRig rig;
    rig.level = 4;  // 跨半夜: later and earlier
    rig.enterAndPose();
    for (const bool earlier : {false, true}) {
      QVERIFY(rig.poseUntil([earlier](const practice::LaterPractice &u) {
        return u.question()->earlier == earlier;
      }));
      practice::Context c = rig.context();
      rig.unit.hintAsked(c);
      QVERIFY(rig.view.elapsedPanel.line);
      const QStringList ticks = rig.view.elapsedPanel.line->tickTexts;
      QCOMPARE(earlier ? ticks.first() : ticks.last(), QStringLiteral("？"));
      QVERIFY(!ticks.mid(earlier ? 1 : 0, ticks.size() - 1).contains(QStringLiteral("？")));
      rig.unit.interrupt(c);
      QVERIFY(shownTime(rig.state).sameClock(rig.unit.question()->start.clock()));  // untouched
      rig.unit.pose(c);
    }
  }

  // After wrong hands the glide turns them to the answer the way a real clock turns: the total
  // minutes move by small steps, so the hour hand goes with the minute hand and never jumps.
  void laterGlideIsGeared() {
    PracticeRig rig;
    rig.controller.choosePractice(Practice::Later);
    rig.next();
    const auto &unit =
        static_cast<const practice::LaterPractice &>(rig.controller.practice(Practice::Later));
    const ClockTime answer = unit.question()->answer().clock();
    rig.state().Hr = (answer.hour + 5) % 12;  // five hours off
    rig.state().Mn = answer.minute;
    rig.controller.checkButton();
    QVERIFY(rig.controller.glide().running());
    int before = handMinutes(rig.state());
    while (rig.controller.glide().running()) {
      rig.controller.glide().timGlideTimer();
      const int now = handMinutes(rig.state());
      const int step = std::min((now - before + 720) % 720, (before - now + 720) % 720);
      QVERIFY2(step <= 30, qPrintable(QStringLiteral("the hands jumped %1 minutes").arg(step)));
      before = now;
    }
    QVERIFY(shownTime(rig.state()).sameClock(answer));
  }

  // Through the controller: the choice, the panel, the tally by level; a wrong answer's line
  // holds the next question until it is drawn, then the next question comes on its timer.
  void flowThroughTheController() {
    PracticeRig rig;
    rig.controller.choosePractice(Practice::Elapsed);
    rig.next();
    QCOMPARE(rig.view.panelShown, std::optional<Practice>(Practice::Elapsed));
    QCOMPARE(rig.view.tally, QStringLiteral("經過多久：答對 0 題／共 0 題"));
    const auto &unit =
        static_cast<const practice::ElapsedPractice &>(rig.controller.practice(Practice::Elapsed));
    const exercise::HowLongQuestion first = *unit.question();
    rig.view.text[0] = QStringLiteral("23");
    rig.view.text[1] = QStringLiteral("59");
    rig.controller.answerKey(QChar(13));
    QCOMPARE(rig.view.tally, QStringLiteral("經過多久：答對 0 題／共 1 題"));
    QVERIFY(unit.timeLine().moving());
    rig.next();  // the next question's timer comes while the line is drawn: it waits
    QVERIFY(unit.question()->start == first.start && unit.question()->end == first.end);
    QVERIFY(rig.view.elapsedPanel.line.has_value());
    while (unit.timeLine().moving()) unit.timeLine().timer()->OnTimer();
    // The line drawn, the next question comes at once, and a new question hides the line.
    QCOMPARE(rig.view.elapsedPanel.line, std::nullopt);
    QVERIFY(rig.view.text[0].isEmpty());
  }
};

QTEST_GUILESS_MAIN(ElapsedPracticesTest)
#include "tst_elapsedpractices.moc"
