// Today's round without a window: a go's counting and its end after N checked questions, the
// result and its words, the round ids the answers are kept with, a change by the teacher that
// waits for the next go, and the endless practice without a round. Timers are driven by their
// handlers; the records are a real SQLite file.
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "FakeView.h"
#include "clock/TimeSteps.h"
#include "practice/PupilRecords.h"
#include "practice/Round.h"
#include "practice/SpokenWords.h"
#include "practice/Timer.h"
#include "records/RoomSettings.h"
#include "records/RoundId.h"
#include "records/Store.h"
#include "speech/RoundWords.h"

using records::Practice;

namespace {

constexpr QChar enter(13);

// A voice that speaks at once and finishes at once.
class QuickVoice : public Voice {
 public:
  QList<speech::Words> said;
  bool available() const override { return true; }
  QString unavailableReason() const override { return {}; }
  void say(const speech::Words &words) override {
    said << words;
    emit finished();
  }
  void stop() override {}
};

void answer(PracticeRig &rig, const QString &hour, const QString &minute) {
  rig.view.text[0] = hour;
  rig.view.text[1] = minute;
  rig.controller.answerKey(enter);
}
void answerRight(PracticeRig &rig) {
  answer(rig, HrStr(rig.state()), MnStr(rig.state()));
}
void answerWrong(PracticeRig &rig) {
  answer(rig, QStringLiteral("99"), QStringLiteral("99"));
}

teacher::RoundSetting roundOf(Practice practice, const QString &level, int questions) {
  teacher::RoundSetting round;
  round.practice = practice;
  round.level = level;
  round.questions = questions;
  return round;
}

// A records file with a class list (seat numbers and all) and the room's round.
struct RecordsFile {
  QTemporaryDir dir;
  records::RecordsTarget target;

  explicit RecordsFile(std::optional<teacher::RoundSetting> round,
                       const QList<records::ListedPupil> &pupils = {
                           {QStringLiteral("王小明"), 3}}) {
    target.sqlitePath = dir.filePath(QStringLiteral("records.sqlite"));
    records::Store store;
    store.openSqlite(target.sqlitePath);
    store.addPupils(pupils);
    setRound(round);
  }
  void setRound(std::optional<teacher::RoundSetting> round) const {
    records::Store store;
    store.openSqlite(target.sqlitePath);
    teacher::RoomSettings room;
    room.round = round;
    QVERIFY2(teacher::writeRoomSettings(store, room), qPrintable(store.lastError()));
  }
  QVector<records::AnswerRecord> answers() const {
    records::Store store;
    store.openSqlite(target.sqlitePath);
    return store.answersOf(QStringLiteral("王小明")).value_or(QVector<records::AnswerRecord>());
  }
};

// The practice over the records, the pupil picked, and every round result it gave.
struct RoundRig {
  PracticeRig rig;
  std::vector<practice::RoundResult> results;

  explicit RoundRig(const RecordsFile &file) {
    QObject::connect(&rig.controller, &practice::Controller::roundFinished,
                     [this](const practice::RoundResult &r) { results.push_back(r); });
    rig.controller.useRecords(file.target);
    rig.controller.firstActivation();
    rig.controller.pupilPicked(QStringLiteral("王小明"));
  }
  practice::Controller &controller() { return rig.controller; }
};

}  // namespace

class RoundTest : public QObject {
  Q_OBJECT

 private slots:
  // The rule alone: right and wrong counted, the wrong ones kept to look at again with the
  // right time and what was answered, nothing counted after the last question.
  void countsAndEndsAfterN() {
    practice::Round round;
    QVERIFY(!round.begun() && !round.running() && !round.finished());
    round.begin(roundOf(Practice::Reading, QStringLiteral("整點"), 3), 1000);
    QVERIFY(round.running());
    QVERIFY(round.answerId().startsWith(records::roundIdPrefix(QString())));
    practice::KeptAnswer wrong;
    wrong.asked = {3, 40};
    wrong.answerHour = QStringLiteral("8");
    wrong.answerMinute = QStringLiteral("15");
    round.count(true, {}, 2000);
    round.count(false, wrong, 4000);
    QVERIFY(round.running());
    practice::KeptAnswer day = wrong;
    day.answerText = QStringLiteral("下午 8:15");
    day.questionText = QStringLiteral("上午 3:40");
    round.count(false, day, 9500);
    QVERIFY(round.finished() && !round.running());
    round.count(true, {}, 12000);  // past the end: not counted
    const practice::RoundResult result = round.result();
    QCOMPARE(result.questions, 3);
    QCOMPARE(result.right, 1);
    QCOMPARE(result.takenMs, qint64(8500));
    QCOMPARE(int(result.review.size()), 2);
    QVERIFY(result.review[0].rightTime.sameClock({3, 40}));
    QCOMPARE(result.review[0].given, QStringLiteral("8:15"));
    QCOMPARE(result.review[1].given, QStringLiteral("下午 8:15"));
    QCOMPARE(result.review[1].question, QStringLiteral("上午 3:40"));

    const QString firstGo = round.answerId();
    round.begin(*round.setting(), 20000);
    QVERIFY(round.running());
    QCOMPARE(round.checked(), 0);
    QVERIFY(round.answerId() != firstGo);  // another go, another id
    round.clear();
    QVERIFY(!round.begun());
    QVERIFY(round.answerId().isEmpty());
  }

  void levelOfTheRound_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("index");
    QTest::newRow("a level the practice has") << QStringLiteral("一刻") << 2;
    QTest::newRow("a name it has not: the start level") << QStringLiteral("第九級") << 4;
    QTest::newRow("none") << QString() << 4;
  }
  void levelOfTheRound() {
    QFETCH(QString, level);
    QFETCH(int, index);
    const QStringList levels{QStringLiteral("整點"), QStringLiteral("半點"), QStringLiteral("一刻"),
                             QStringLiteral("五分"), QStringLiteral("任意")};
    QCOMPARE(practice::roundLevelIndex(roundOf(Practice::Reading, level, 10), levels, 4), index);
  }

  void resultWords_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("pinyin");
    QTest::newRow("8 of 10") << 8 << 10 << QStringLiteral("做完了，答對八題，一共十題")
                             << QStringLiteral(
                                    "zuo4 wan2 le5, da2 dui4 ba1 ti2, yi2 gong4 shi2 ti2");
    QTest::newRow("1 of 2") << 1 << 2 << QStringLiteral("做完了，答對一題，一共兩題")
                            << QStringLiteral(
                                   "zuo4 wan2 le5, da2 dui4 yi4 ti2, yi2 gong4 liang3 ti2");
    QTest::newRow("none") << 0 << 5 << QStringLiteral("做完了，答對零題，一共五題")
                          << QStringLiteral("zuo4 wan2 le5, da2 dui4 ling2 ti2, yi2 gong4 wu3 ti2");
    QTest::newRow("all") << 5 << 5 << QStringLiteral("做完了，全部答對了")
                         << QStringLiteral("zuo4 wan2 le5, quan2 bu4 da2 dui4 le5");
  }
  void resultWords() {
    QFETCH(int, right);
    QFETCH(int, questions);
    QFETCH(QString, characters);
    QFETCH(QString, pinyin);
    const speech::Words words = speech::roundFinished(right, questions);
    QCOMPARE(words.characters, characters);
    QCOMPARE(words.pinyin, pinyin);
  }

  // With a round set the pupil's practice is the round's, at its level; after N checked
  // questions and the pause the result comes (and is said), and no question follows. Every
  // answer of the go is kept with the go's round id; another go has another.
  void goEndsAfterNWithItsResult() {
    const RecordsFile file(roundOf(Practice::Reading, QStringLiteral("半點"), 3));
    RoundRig r(file);
    auto voice = std::make_unique<QuickVoice>();
    QuickVoice *heard = voice.get();
    r.controller().spoken().setVoice(std::move(voice));
    r.controller().spoken().setSpeakOn(true);
    r.rig.next();
    QVERIFY(r.controller().round().running());
    QCOMPARE(r.controller().lesson().current, Practice::Reading);
    QCOMPARE(r.controller().lesson().posedLevel, 1);  // 半點
    QVERIFY(r.rig.state().Mn % 30 == 0);

    for (int i = 0; i < 3; ++i) {
      QVERIFY(!r.rig.view.locked);  // a question is open
      if (i == 1) {
        answerWrong(r.rig);
      } else {
        answerRight(r.rig);
      }
      QVERIFY(r.results.empty());
      r.rig.next();
    }
    QCOMPARE(int(r.results.size()), 1);
    QCOMPARE(r.results[0].questions, 3);
    QCOMPARE(r.results[0].right, 2);
    QCOMPARE(int(r.results[0].review.size()), 1);
    QCOMPARE(r.results[0].review[0].given, QStringLiteral("99:99"));
    QCOMPARE(heard->said.last(), speech::roundFinished(2, 3));
    QVERIFY(r.rig.view.locked);  // still the last marked answer: no further question
    r.rig.next();
    QCOMPARE(int(r.results.size()), 1);  // nor a second result
    QCOMPARE(r.controller().lesson().tally.answered(), 3);

    r.controller().records()->flush();
    const QVector<records::AnswerRecord> kept = file.answers();
    QCOMPARE(kept.size(), 3);
    records::Store store;
    store.openSqlite(file.target.sqlitePath);
    const QString roundId = teacher::readRoomSettings(store).round.value().id;
    const QString go = kept[0].round;
    QVERIFY(go.startsWith(records::roundIdPrefix(roundId)));
    for (const records::AnswerRecord &a : kept) QCOMPARE(a.round, go);

    r.controller().roundAgain();
    QVERIFY(r.rig.controller.timNext->Enabled());
    r.rig.next();
    QVERIFY(r.controller().round().running());
    answerRight(r.rig);
    r.controller().records()->flush();
    const QVector<records::AnswerRecord> again = file.answers();
    QCOMPARE(again.size(), 4);
    QVERIFY(!again.last().round.isEmpty());
    QVERIFY(again.last().round != go);
    QCOMPARE(records::roundOfAnswer(again.last().round), records::roundOfAnswer(go));
  }

  // The teacher changes the round while the pupil is in a go: the go ends as it began, the
  // next go is the new round.
  void changeWaitsForTheNextGo() {
    const RecordsFile file(roundOf(Practice::Reading, QStringLiteral("整點"), 2));
    RoundRig r(file);
    r.rig.next();
    answerRight(r.rig);
    file.setRound(roundOf(Practice::Setting, QStringLiteral("五分"), 4));
    r.rig.next();  // the room is read again as the question opens
    QCOMPARE(r.controller().lesson().posedLevel, 0);
    QCOMPARE(r.controller().round().setting()->questions, 2);
    answerWrong(r.rig);
    r.rig.next();
    QCOMPARE(int(r.results.size()), 1);
    QCOMPARE(r.results[0].questions, 2);
    QCOMPARE(r.results[0].right, 1);

    QCOMPARE(r.controller().lesson().current, Practice::Reading);
    r.controller().roundAgain();
    r.rig.next();
    QCOMPARE(r.controller().round().setting()->questions, 4);
    QCOMPARE(r.controller().lesson().current, Practice::Setting);
    QCOMPARE(r.controller().lesson().posedLevel, 3);  // 五分
    QVERIFY(r.rig.settingOpen());
    for (int i = 0; i < 4; ++i) {
      // The hands an hour past the target: wrong.
      const ClockTime target = *r.rig.setting().target();
      const ClockTime wrong{target.hour % 12 + 1, target.minute};
      while (!shownTime(r.rig.state()).sameClock(wrong)) steps::stepMinutes(r.rig.state(), 1);
      r.controller().checkButton();
      r.rig.landGlide();
      r.rig.next();
    }
    QCOMPARE(int(r.results.size()), 2);
    QCOMPARE(r.results[1].questions, 4);
    QCOMPARE(r.results[1].right, 0);
    r.controller().records()->flush();
  }

  // The room fixes 撥鐘 at 五分 and sets a round of 讀鐘 at 半點: the go is the round's, whatever
  // the room fixes; once the round is taken away, the fixed practice and level hold again.
  void roundWinsItsGoOverTheFixedPractice() {
    const RecordsFile file(std::nullopt);
    auto setRoom = [&](std::optional<teacher::RoundSetting> round) {
      records::Store store;
      store.openSqlite(file.target.sqlitePath);
      teacher::RoomSettings room;
      room.fixedPractice = Practice::Setting;
      room.fixedLevel = QStringLiteral("五分");
      room.round = round;
      QVERIFY2(teacher::writeRoomSettings(store, room), qPrintable(store.lastError()));
    };
    setRoom(roundOf(Practice::Reading, QStringLiteral("半點"), 2));
    RoundRig r(file);
    QVERIFY(r.controller().practiceFixed() && r.controller().levelFixed());
    QCOMPARE(r.controller().lesson().chosen, Practice::Setting);
    r.rig.next();
    QVERIFY(r.controller().round().running());
    QCOMPARE(r.controller().lesson().current, Practice::Reading);
    QCOMPARE(r.controller().lesson().posedLevel, 1);  // 半點
    answerRight(r.rig);
    r.rig.next();  // the room is read again: the go keeps its practice and level
    QCOMPARE(r.controller().lesson().current, Practice::Reading);
    QCOMPARE(r.controller().lesson().posedLevel, 1);
    answerRight(r.rig);
    r.rig.next();
    QCOMPARE(int(r.results.size()), 1);
    QCOMPARE(r.results[0].right, 2);

    setRoom(std::nullopt);
    r.controller().roundAgain();
    r.rig.next();
    QVERIFY(!r.controller().round().begun());
    QCOMPARE(r.controller().lesson().current, Practice::Setting);
    QCOMPARE(r.controller().lesson().posedLevel, 3);  // 五分
    QVERIFY(r.rig.settingOpen());
    r.controller().records()->flush();
  }

  // A new pupil begins a new go; the practice chosen meanwhile does not cut the go short.
  void newPupilBeginsAgainAndTheChoiceWaits() {
    const RecordsFile file(roundOf(Practice::Reading, QStringLiteral("整點"), 3),
                           {{QStringLiteral("王小明"), 3}, {QStringLiteral("林美"), 1}});
    RoundRig r(file);
    r.rig.next();
    answerRight(r.rig);
    r.controller().choosePractice(Practice::Setting);
    r.rig.next();
    QCOMPARE(r.controller().lesson().current, Practice::Reading);
    QCOMPARE(r.controller().round().checked(), 1);
    r.controller().choosePupil();
    r.controller().pupilPicked(QStringLiteral("林美"));
    QVERIFY(!r.controller().round().begun());
    r.rig.next();
    QVERIFY(r.controller().round().running());
    QCOMPARE(r.controller().round().checked(), 0);
    r.controller().records()->flush();
  }

  // Without a round the practice is endless: no result, no round id, the level moves freely.
  void withoutARoundEndless() {
    const RecordsFile file(std::nullopt);
    RoundRig r(file);
    r.rig.next();
    for (int i = 0; i < 25; ++i) {
      if (i % 3)
        answerRight(r.rig);
      else
        answerWrong(r.rig);
      r.rig.next();
    }
    QVERIFY(r.results.empty());
    QVERIFY(!r.controller().round().begun());
    QCOMPARE(r.controller().lesson().tally.answered(), 25);
    r.controller().records()->flush();
    for (const records::AnswerRecord &a : file.answers()) QVERIFY(a.round.isEmpty());
  }

  // The picker gets the class from the store in seat order, those without a seat after them
  // in the list's order.
  void pupilsInSeatOrder() {
    const RecordsFile file(std::nullopt, {{QStringLiteral("甲"), std::nullopt},
                                          {QStringLiteral("乙"), 12},
                                          {QStringLiteral("丙"), std::nullopt},
                                          {QStringLiteral("丁"), 2}});
    practice::PupilRecords records(file.target);
    QCOMPARE(records.classPupils(),
             (QList<records::ListedPupil>{{QStringLiteral("丁"), 2},
                                          {QStringLiteral("乙"), 12},
                                          {QStringLiteral("甲"), std::nullopt},
                                          {QStringLiteral("丙"), std::nullopt}}));
  }
};

QTEST_GUILESS_MAIN(RoundTest)
#include "tst_round.moc"
