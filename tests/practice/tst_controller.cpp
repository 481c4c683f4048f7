// The practice controller without a window: the check sequence (marks, tally, words, what is
// kept), the waits after a check for the words and the hands' glide, the pupil's session over real
// records, and the level moving up by itself. Timers are driven by their handlers.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "FakeView.h"
#include "clock/TimeSteps.h"
#include "practice/PupilRecords.h"
#include "practice/SpokenWords.h"
#include "practice/Timer.h"
#include "records/RoomSettings.h"
#include "records/Store.h"

using exercise::Level;
using records::Practice;

Q_DECLARE_METATYPE(records::Practice)

namespace {

constexpr QChar enter(13);

// A voice that speaks at once and finishes when the test says so.
class HeldVoice : public Voice {
 public:
  QList<speech::Words> said;
  int unfinished = 0;

  bool available() const override { return true; }
  QString unavailableReason() const override { return {}; }
  void say(const speech::Words &words) override {
    said << words;
    ++unfinished;
  }
  void stop() override {}
  void finishOne() {
    --unfinished;
    emit finished();
  }
};

// Types an answer into the fake boxes and presses Enter.
void answer(PracticeRig &rig, const QString &hour, const QString &minute) {
  rig.view.text[0] = hour;
  rig.view.text[1] = minute;
  rig.controller.answerKey(enter);
}

// The time on the face as the pupil must type it.
void answerRight(PracticeRig &rig) {
  answer(rig, HrStr(rig.state()), MnStr(rig.state()));
}

// A records file with a class list and the room's settings.
struct RecordsFile {
  QTemporaryDir dir;
  records::RecordsTarget target;

  explicit RecordsFile(const QStringList &names, teacher::RoomSettings room = {}) {
    target.sqlitePath = dir.filePath(QStringLiteral("records.sqlite"));
    records::Store store;
    store.openSqlite(target.sqlitePath);
    store.addPupils(names);
    teacher::writeRoomSettings(store, room);
  }
  QVector<records::AnswerRecord> answers() const {
    records::Store store;
    store.openSqlite(target.sqlitePath);
    return store.answersOf(QStringLiteral("王小明")).value_or(QVector<records::AnswerRecord>());
  }
};

}  // namespace

class ControllerTest : public QObject {
  Q_OBJECT

 private slots:
  // One check: marks, the pause, the tally, the words after it; a second Enter checks nothing.
  void readingCheck() {
    PracticeRig rig;
    auto voice = std::make_unique<HeldVoice>();
    HeldVoice *heard = voice.get();
    rig.controller.spoken().setVoice(std::move(voice));
    rig.controller.spoken().setSpeakOn(true);
    rig.state().RandomMode = false;
    rig.state().Hr = 3;
    rig.state().Mn = 40;
    rig.next();
    answer(rig, QStringLiteral("8"), QStringLiteral("15"));
    QCOMPARE(rig.view.mark[0], std::optional<Mark>(Mark::Wrong));
    QCOMPARE(rig.view.text[0], QStringLiteral("3"));  // corrected
    QCOMPARE(rig.controller.timNext->Interval(), 2150);
    QVERIFY(rig.controller.timNext->Enabled());
    QCOMPARE(rig.view.tally, QStringLiteral("答對 0 題／共 1 題"));
    QCOMPARE(heard->said.size(), 1);
    QCOMPARE(heard->said.last().characters, QStringLiteral("三點四十分"));
    rig.controller.answerKey(enter);
    QCOMPARE(rig.controller.lesson().tally.answered(), 1);
  }

  // The pause after a check lasts until the words end: the next-question tick while they are
  // said waits, and their end brings the question at once.
  void nextQuestionWaitsForTheWords() {
    PracticeRig rig;
    auto voice = std::make_unique<HeldVoice>();
    HeldVoice *heard = voice.get();
    rig.controller.spoken().setVoice(std::move(voice));
    rig.controller.spoken().setSpeakOn(true);
    rig.next();
    answerRight(rig);
    QVERIFY(rig.controller.spoken().wordsPending());
    rig.controller.timNextTimer();
    QVERIFY(rig.view.locked);  // still the marked answer
    QVERIFY(!rig.controller.timNext->Enabled());
    heard->finishOne();
    QVERIFY(!rig.view.locked);  // the next question
    QVERIFY(!rig.view.mark[0].has_value());  // its marks cleared
  }

  // After a wrong setting the hands glide to the target; the next question waits for them to
  // land, and a key on the face stops the glide where it is.
  void nextQuestionWaitsForTheGlide() {
    PracticeRig rig;
    rig.controller.choosePractice(Practice::Setting);
    rig.next();
    steps::stepMinutes(rig.state(), 1);
    const ClockTime set = shownTime(rig.state());
    rig.controller.checkButton();
    QVERIFY(rig.controller.glide().running());
    QVERIFY(shownTime(rig.state()).sameClock(set));
    rig.controller.timNextTimer();
    QVERIFY(rig.setting().checked());  // waits
    rig.landGlide();
    QVERIFY(!rig.setting().checked());  // the next question came as the hands landed
    QVERIFY(shownTime(rig.state()).sameClock(rig.setting().start()));

    steps::stepHours(rig.state(), 1);
    rig.controller.checkButton();
    QVERIFY(rig.controller.glide().running());
    rig.controller.faceKey(Qt::Key_Right);
    QVERIFY(!rig.controller.glide().running());
  }

  // With a class list nothing is posed until a name is picked; the picked pupil's answers are
  // kept with what was typed and the kind of mistake; the guest's are not.
  void pupilSession() {
    const RecordsFile file({QStringLiteral("王小明"), QStringLiteral("林美")});
    PracticeRig rig;
    QSignalSpy choice(&rig.controller, &practice::Controller::pupilChoiceWanted);
    rig.controller.useRecords(file.target);
    QCOMPARE(choice.size(), 1);
    const QList<records::ListedPupil> offered =
        choice.first().first().value<QList<records::ListedPupil>>();
    QCOMPARE(offered, (QList<records::ListedPupil>{{QStringLiteral("王小明"), std::nullopt},
                                                   {QStringLiteral("林美"), std::nullopt}}));
    rig.controller.firstActivation();
    QVERIFY(!rig.controller.timNext->Enabled());
    rig.controller.timNextTimer();
    QCOMPARE(rig.view.focusCalls, 0);  // no question behind the picker

    rig.controller.pupilPicked(QStringLiteral("王小明"));
    QVERIFY(rig.controller.timNext->Enabled());  // the first question
    rig.state().RandomMode = false;
    rig.state().Hr = 3;
    rig.state().Mn = 40;
    rig.next();
    answer(rig, QStringLiteral("8"), QStringLiteral("15"));
    rig.next();
    answerRight(rig);
    rig.controller.records()->flush();
    const QVector<records::AnswerRecord> kept = file.answers();
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept[0].answerHour + ':' + kept[0].answerMinute, QStringLiteral("8:15"));
    QCOMPARE(kept[0].mistake, QStringLiteral("長短針弄反"));
    QVERIFY(kept[1].hourRight && kept[1].minuteRight);

    rig.controller.choosePupil();
    QCOMPARE(choice.size(), 2);
    rig.controller.pupilPicked(QString());  // the guest
    QCOMPARE(rig.view.tally, QStringLiteral("答對 0 題／共 0 題"));
    rig.next();
    answerRight(rig);
    rig.controller.records()->flush();
    QCOMPARE(file.answers().size(), 2);
  }

  // 自動升級: with 8 of the last 10 right at a level the next questions are of the next level;
  // without the room's setting the level stays.
  void levelMovesUpByItself_data() {
    QTest::addColumn<bool>("byItself");
    QTest::newRow("room setting on") << true;
    QTest::newRow("room setting off") << false;
  }
  void levelMovesUpByItself() {
    QFETCH(bool, byItself);
    teacher::RoomSettings room;
    room.levelByItself = byItself;
    const RecordsFile file({QStringLiteral("王小明")}, room);
    PracticeRig rig;
    QSignalSpy raised(&rig.controller, &practice::Controller::levelRaised);
    rig.controller.useRecords(file.target);
    rig.controller.pupilPicked(QStringLiteral("王小明"));
    rig.controller.chooseLevel(0);  // 整點
    for (int i = 0; i < 10; ++i) {
      rig.next();
      if (i < 2) {
        answer(rig, QStringLiteral("99"), QStringLiteral("99"));
      } else {
        answerRight(rig);
      }
      if (!raised.isEmpty()) break;
    }
    if (byItself) {
      QCOMPARE(raised.size(), 1);
      QCOMPARE(rig.controller.levelOf(Practice::Reading), 1);  // 半點
      QCOMPARE(rig.view.tally, QStringLiteral("半點：答對 0 題／共 0 題"));
    } else {
      QVERIFY(raised.isEmpty());
      QCOMPARE(rig.controller.levelOf(Practice::Reading), 0);
    }
    rig.controller.records()->flush();
  }

  // The room's settings fix the practice and level: the controller starts with them, the
  // choices change nothing while they hold, and 自動升級 leaves a fixed level alone; a level the
  // practice does not have fixes the practice alone.
  void roomFixesPracticeAndLevel_data() {
    QTest::addColumn<Practice>("practice");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("levelIndex");  // -1: the level is not fixed
    QTest::newRow("一天的時間 半點") << Practice::TimeOfDay << "半點" << 1;
    QTest::newRow("讀鐘 整點") << Practice::Reading << "整點" << 0;
    QTest::newRow("24小時制, its level free") << Practice::TwentyFour << "" << -1;
    QTest::newRow("再過多久, a level of another practice") << Practice::Later << "任意" << -1;
  }
  void roomFixesPracticeAndLevel() {
    QFETCH(Practice, practice);
    QFETCH(QString, level);
    QFETCH(int, levelIndex);
    teacher::RoomSettings room;
    room.levelByItself = true;
    room.fixedPractice = practice;
    room.fixedLevel = level;
    const RecordsFile file({QStringLiteral("王小明")}, room);
    PracticeRig rig;
    QSignalSpy changed(&rig.controller, &practice::Controller::roomChoiceChanged);
    rig.controller.useRecords(file.target);
    QCOMPARE(changed.size(), 1);
    QVERIFY(rig.controller.practiceFixed());
    QCOMPARE(rig.controller.levelFixed(), levelIndex >= 0);
    QCOMPARE(rig.controller.lesson().chosen, practice);
    const int start = rig.controller.practice(practice).startLevel();
    QCOMPARE(rig.controller.levelOf(practice), levelIndex >= 0 ? levelIndex : start);
    QVERIFY(!rig.controller.timNext->Enabled());  // the first question still waits for the name

    // The pupil's choices change nothing fixed.
    rig.controller.choosePractice(Practice::Setting);
    QCOMPARE(rig.controller.lesson().chosen, practice);
    rig.controller.chooseLevel(2);
    QCOMPARE(rig.controller.levelOf(practice), levelIndex >= 0 ? levelIndex : 2);
    if (levelIndex >= 0) {
      rig.controller.pupilPicked(QStringLiteral("王小明"));
      rig.next();
      QCOMPARE(rig.controller.lesson().current, practice);
      QCOMPARE(rig.controller.lesson().posedLevel, levelIndex);
      // A run of right answers would move the level up by itself: not while the room fixes it.
      if (practice == Practice::Reading) {
        QSignalSpy raised(&rig.controller, &practice::Controller::levelRaised);
        for (int i = 0; i < 10; ++i) {
          rig.next();
          answerRight(rig);
        }
        QVERIFY(raised.isEmpty());
        QCOMPARE(rig.controller.levelOf(practice), levelIndex);
        rig.controller.records()->flush();
        QCOMPARE(file.answers().size(), 10);
      }
    }

    // The teacher frees the room: the choices work again, from where the room left them.
    {
      records::Store store;
      store.openSqlite(file.target.sqlitePath);
      QVERIFY(teacher::writeRoomSettings(store, teacher::RoomSettings{}));
    }
    rig.controller.recordsChanged();
    QCOMPARE(changed.size(), 2);
    QVERIFY(!rig.controller.practiceFixed() && !rig.controller.levelFixed());
    QCOMPARE(rig.controller.lesson().chosen, practice);
    rig.controller.choosePractice(Practice::Setting);
    QCOMPARE(rig.controller.lesson().chosen, Practice::Setting);
  }

  // With nothing fixed, records change nothing of the choices.
  void roomFixingNothingChangesNothing() {
    const RecordsFile file({QStringLiteral("王小明")});
    PracticeRig rig;
    QSignalSpy changed(&rig.controller, &practice::Controller::roomChoiceChanged);
    rig.controller.choosePractice(Practice::Elapsed);
    rig.controller.chooseLevel(3);
    rig.controller.useRecords(file.target);
    rig.controller.recordsChanged();
    rig.controller.pupilPicked(QStringLiteral("王小明"));
    rig.next();
    QVERIFY(changed.isEmpty());
    QVERIFY(!rig.controller.practiceFixed() && !rig.controller.levelFixed());
    QCOMPARE(rig.controller.lesson().current, Practice::Elapsed);
    QCOMPARE(rig.controller.lesson().posedLevel, 3);
  }
};

QTEST_GUILESS_MAIN(ControllerTest)
#include "tst_controller.moc"
