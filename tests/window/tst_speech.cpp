// The spoken time in the real window: the box "說出時間" and what it says when, the pause that
// waits for the words, F5 and the speaker button, listening only, the hands' glide after a wrong
// setting, and a window without a voice. The voice here is the test's own (ScriptedVoice): it
// keeps what it was given and ends the words when the test says so. No setting of the user's is
// read or written: settings live in Qt's test folder, emptied before each test.
#include <QComboBox>
#include <QSettings>
#include <QStandardPaths>

#include "FormFixture.h"
#include "practice/HandGlide.h"
#include "speech/Speaker.h"
#include "window/SpeechWiring.h"

namespace {

class ScriptedVoice : public Voice {
 public:
  explicit ScriptedVoice(bool available = true, QString reason = QString())
      : available_(available), reason_(std::move(reason)) {}

  bool available() const override { return available_; }
  QString unavailableReason() const override { return available_ ? QString() : reason_; }
  void say(const speech::Words &words) override {
    said << words.characters;
    ++open_;
  }
  void stop() override { ++stops; }
  void start() override { ++starts; }

  // The words being said end (one finished() per say, as the real speaker).
  void endWords() {
    QVERIFY(open_ > 0);
    --open_;
    emit finished();
  }
  void becomeAvailable(bool available, const QString &reason = QString()) {
    available_ = available;
    reason_ = reason;
    emit availabilityChanged(available);
  }

  QStringList said;
  int stops = 0;
  int starts = 0;

 private:
  bool available_;
  QString reason_;
  int open_ = 0;
};

// Gives the window a scripted voice and returns it (the window owns it).
ScriptedVoice *giveVoice(TForm71 &form, bool available = true, const QString &reason = {}) {
  auto voice = std::make_unique<ScriptedVoice>(available, reason);
  ScriptedVoice *kept = voice.get();
  form.setVoice(std::move(voice));
  return kept;
}

// The set-the-clock question in hand, with automatic mode off and the target h:m.
void poseSetting(TForm71 &form, int hour, int minute) {
  fixture::cbRandomMode(form)->setChecked(false);
  fixture::practice(form).state().Hr = hour;
  fixture::practice(form).state().Mn = minute;
  fixture::choosePractice(form, QStringLiteral("撥鐘"));
  fixture::fire(fixture::practice(form).timNext);
  fixture::practice(form).timNext->setEnabled(false);
  QVERIFY(fixture::settingOpen(form));
}

void setHandsAndCheck(TForm71 &form, int hour, int minute) {
  fixture::practice(form).state().Hr = hour;
  fixture::practice(form).state().Mn = minute;
  QTest::mouseClick(fixture::btnCheck(form), Qt::LeftButton);
}

// A marked answer stands: both marks shown, the boxes locked.
bool answerStands(const TForm71 &form) {
  return !fixture::txtResult1(form)->text().isEmpty() && fixture::ansHour(form)->isReadOnly();
}

}  // namespace

class SpeechTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() { QSettings(QStringLiteral("Teldo"), QStringLiteral("P2_Vantor")).clear(); }

  // Without a voice the program is as it was: the box off and disabled, with the reason as its
  // tooltip; F5 says nothing and harms nothing; a whole question keeps its timings. The real
  // speaker without an engine gives the same.
  void noVoiceNoHarm_data() {
    QTest::addColumn<bool>("realSpeakerWithoutEngine");
    QTest::newRow("window's own silent voice") << false;
    QTest::newRow("speaker, engine none") << true;
  }
  void noVoiceNoHarm() {
    QFETCH(bool, realSpeakerWithoutEngine);
    // Ticked in an earlier run: still nothing is said or waited for.
    QSettings(QStringLiteral("Teldo"), QStringLiteral("P2_Vantor"))
        .setValue(QStringLiteral("speech/speak"), true);
    TForm71 form;
    if (realSpeakerWithoutEngine) form.setVoice(makeSpeakerVoice(QStringLiteral("none")));
    QCheckBox *box = fixture::control<QCheckBox>(form, QStringLiteral("cbSpeak"));
    QCOMPARE(box->text(), QStringLiteral("說出時間"));
    QVERIFY(!box->isEnabled());
    const QStringList reasons = {speech::reasons::noEngine(), speech::reasons::noSpeechModule(),
                                 speech::reasons::noSoundDevice()};
    QVERIFY2(reasons.contains(box->toolTip()), qPrintable(box->toolTip()));
    QVERIFY(!fixture::control<QPushButton>(form, QStringLiteral("btnSay"))->isVisibleTo(&form));

    QVERIFY(fixture::openAt(form, 3, 40));
    QTest::keyClick(fixture::ansHour(form), Qt::Key_F5);
    QVERIFY(!fixture::practice(form).spoken().wordsPending());
    QTest::keyClicks(fixture::ansHour(form), QStringLiteral("3"));
    fixture::answer(fixture::ansMinute(form), QStringLiteral("41"));
    QCOMPARE(fixture::practice(form).timNext->Interval(), 2150);
    QTest::keyClick(fixture::ansHour(form), Qt::Key_F5);
    fixture::fire(fixture::practice(form).timNext);
    QVERIFY(!answerStands(form));  // the next question came at once

    // Setting the clock, listening only ticked: without a voice the target still shows.
    fixture::control<QCheckBox>(form, QStringLiteral("cbListenOnly"))->setChecked(true);
    poseSetting(form, 8, 45);
    QCOMPARE(fixture::ansHour(form)->text(), QStringLiteral("8"));
    QCOMPARE(fixture::ansMinute(form)->text(), QStringLiteral("45"));
    QVERIFY(fixture::control<QCheckBox>(form, QStringLiteral("cbListenOnly"))->isVisibleTo(&form));
    QVERIFY(!fixture::control<QCheckBox>(form, QStringLiteral("cbListenOnly"))->isEnabled());
  }

  // The voice's engine starts only once the first question is on screen, so that its start
  // does not slow the window's. Ticked in an earlier run, the box is ticked from the start and
  // can be used as soon as the engine answers. A voice given later starts at once.
  void engineStartsAfterTheFirstQuestion() {
    QSettings(QStringLiteral("Teldo"), QStringLiteral("P2_Vantor"))
        .setValue(QStringLiteral("speech/speak"), true);
    TForm71 form;
    ScriptedVoice *voice = giveVoice(form, false, speech::reasons::engineStarting());
    QCheckBox *box = fixture::control<QCheckBox>(form, QStringLiteral("cbSpeak"));
    QVERIFY(box->isChecked());
    QVERIFY(!box->isEnabled());
    int startsAtFirstQuestion = -1;
    QObject::connect(fixture::practice(form).timNext, &Timer::OnTimer, &form, [&] {
      if (startsAtFirstQuestion < 0) startsAtFirstQuestion = voice->starts;
    });
    QVERIFY(fixture::openWindow(form));
    QCOMPARE(startsAtFirstQuestion, 0);
    QTRY_COMPARE(voice->starts, 1);
    voice->becomeAvailable(true);
    QVERIFY(box->isEnabled());
    QVERIFY(box->isChecked());
    QVERIFY(fixture::practice(form).spoken().speaking());

    ScriptedVoice *later = giveVoice(form);
    QCOMPARE(later->starts, 1);
    QCOMPARE(voice->starts, 1);
  }

  // The box starts off; it is enabled, with its own tooltip, once the voice can speak and
  // disabled with the reason when it no longer can. Alt+S ticks it.
  void availability() {
    TForm71 form;
    ScriptedVoice *voice = giveVoice(form, false, speech::reasons::engineStarting());
    QCheckBox *box = fixture::control<QCheckBox>(form, QStringLiteral("cbSpeak"));
    QVERIFY(!box->isChecked());
    QVERIFY(!box->isEnabled());
    QCOMPARE(box->toolTip(), speech::reasons::engineStarting());
    voice->becomeAvailable(true);
    QVERIFY(box->isEnabled());
    QVERIFY(box->toolTip().contains(QStringLiteral("Alt+S")));
    QVERIFY(fixture::openAt(form, 3, 40));
    QTest::keyClick(fixture::ansHour(form), Qt::Key_S, Qt::AltModifier);
    QVERIFY(box->isChecked());
    QVERIFY(fixture::control<QPushButton>(form, QStringLiteral("btnSay"))->isVisibleTo(&form));
    voice->becomeAvailable(false, speech::reasons::noMandarinVoice());
    QVERIFY(!box->isEnabled());
    QCOMPARE(box->toolTip(), speech::reasons::noMandarinVoice());
    QVERIFY(!fixture::practice(form).spoken().speaking());
    QVERIFY(!fixture::control<QPushButton>(form, QStringLiteral("btnSay"))->isVisibleTo(&form));
  }

  // The new controls stand in free space: inside the client area, over no other control.
  void placed() {
    TForm71 form;
    giveVoice(form);
    fixture::control<QCheckBox>(form, QStringLiteral("cbSpeak"))->setChecked(true);
    fixture::choosePractice(form, QStringLiteral("撥鐘"));
    QVERIFY(fixture::openWindow(form));
    const QRect client(0, 0, TForm71::ClientWidth, 596);
    const QList<QWidget *> ours = {
        fixture::control<QCheckBox>(form, QStringLiteral("cbSpeak")),
        fixture::control<QCheckBox>(form, QStringLiteral("cbListenOnly")),
        fixture::control<QPushButton>(form, QStringLiteral("btnSay"))};
    for (QWidget *w : ours) {
      QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
      QVERIFY2(client.contains(w->geometry()), qPrintable(w->objectName()));
      for (QWidget *other : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other == w || !other->isVisible() ||
            other->objectName() == QLatin1String("txtResult1") ||
            other->objectName() == QLatin1String("txtResult2"))
          continue;
        QVERIFY2(!w->geometry().intersects(other->geometry()),
                 qPrintable(w->objectName() + QStringLiteral(" covers ") + other->objectName()));
      }
    }
  }

  // Reading the clock: after each check the right time, and 答對了 when both answers were right;
  // half past as the level says it.
  void readingCheck_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("hourAnswer");
    QTest::addColumn<QString>("minuteAnswer");
    QTest::addColumn<QString>("said");
    QTest::newRow("right") << 4 << 3 << 40 << "3"
                           << "40"
                           << "三點四十分，答對了";
    QTest::newRow("hour wrong") << 4 << 3 << 40 << "4"
                                << "40"
                                << "三點四十分";
    QTest::newRow("twelve, minute wrong") << 4 << 12 << 5 << "12"
                                          << "50"
                                          << "十二點零五分";
    QTest::newRow("half past, minutes") << 4 << 2 << 30 << "2"
                                        << "30"
                                        << "兩點三十分，答對了";
    QTest::newRow("half past, 半點") << 1 << 2 << 30 << "2"
                                     << "30"
                                     << "兩點半，答對了";
  }
  void readingCheck() {
    QFETCH(int, level);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, hourAnswer);
    QFETCH(QString, minuteAnswer);
    QFETCH(QString, said);
    TForm71 form;
    ScriptedVoice *voice = giveVoice(form);
    fixture::control<QCheckBox>(form, QStringLiteral("cbSpeak"))->setChecked(true);
    fixture::cbLevel(form)->setCurrentIndex(level);
    QVERIFY(fixture::openAt(form, hour, minute));
    QVERIFY(voice->said.isEmpty());  // a reading question is not said: it would tell the answer
    QTest::keyClicks(fixture::ansHour(form), hourAnswer);
    fixture::answer(fixture::ansMinute(form), minuteAnswer);
    QCOMPARE(voice->said, QStringList{said});
  }

  // With speech on, the pause lasts until the words end, however the two come: the minimum
  // pause first, or the words' end first. F5 in the pause says the words again and is waited
  // for too.
  void pauseWaitsForWords() {
    TForm71 form;
    ScriptedVoice *voice = giveVoice(form);
    fixture::control<QCheckBox>(form, QStringLiteral("cbSpeak"))->setChecked(true);
    QVERIFY(fixture::openAt(form, 3, 40));
    QTest::keyClicks(fixture::ansHour(form), QStringLiteral("3"));
    fixture::answer(fixture::ansMinute(form), QStringLiteral("40"));
    QCOMPARE(fixture::practice(form).timNext->Interval(), 500);  // the minimum pause is the same
    QVERIFY(fixture::practice(form).spoken().wordsPending());
    fixture::fire(fixture::practice(form).timNext);
    QVERIFY(answerStands(form));  // the words go on: no new question yet
    QTest::keyClick(fixture::ansHour(form), Qt::Key_F5);
    QCOMPARE(voice->said.size(), 2);
    QCOMPARE(voice->said.last(), voice->said.first());
    voice->endWords();
    QVERIFY(answerStands(form));  // the words of F5 still go on
    voice->endWords();
    QVERIFY(!answerStands(form));  // then the next question comes at once
    QVERIFY(!fixture::practice(form).timNext->Enabled());

    // The words end before the minimum pause: the pause is not cut short.
    fixture::practice(form).timNext->setEnabled(false);
    fixture::practice(form).state().Hr = 5;
    fixture::practice(form).state().Mn = 0;
    fixture::practice(form).timDrawTimer();
    QTest::keyClicks(fixture::ansHour(form), QStringLiteral("5"));
    fixture::answer(fixture::ansMinute(form), QStringLiteral("1"));
    QCOMPARE(voice->said.last(), QStringLiteral("五點整"));
    voice->endWords();
    QVERIFY(answerStands(form));
    QVERIFY(fixture::practice(form).timNext->Enabled());
    QCOMPARE(fixture::practice(form).timNext->Interval(), 2150);
    fixture::fire(fixture::practice(form).timNext);
    QVERIFY(!answerStands(form));

    // Switched off while words are said: they are stopped, and their end lets the question come.
    QTest::keyClicks(fixture::ansHour(form), QStringLiteral("1"));
    fixture::answer(fixture::ansMinute(form), QStringLiteral("1"));
    fixture::fire(fixture::practice(form).timNext);
    QVERIFY(answerStands(form));
    fixture::control<QCheckBox>(form, QStringLiteral("cbSpeak"))->click();
    QVERIFY(voice->stops > 0);
    voice->endWords();
    QVERIFY(!answerStands(form));
  }

  // Setting the clock: the question is said when it is posed, the check says the time set and
  // whether it is right; F5 and the speaker button say the last words again.
  void settingTheClock() {
    TForm71 form;
    ScriptedVoice *voice = giveVoice(form);
    fixture::control<QCheckBox>(form, QStringLiteral("cbSpeak"))->setChecked(true);
    QVERIFY(fixture::openWindow(form));
    poseSetting(form, 3, 40);
    QCOMPARE(voice->said, QStringList{QStringLiteral("請把時鐘撥到三點四十分")});
    QCOMPARE(fixture::ansHour(form)->text(), QStringLiteral("3"));  // also shown, by default
    voice->endWords();
    QTest::keyClick(fixture::img(form), Qt::Key_F5);
    QCOMPARE(voice->said.last(), QStringLiteral("請把時鐘撥到三點四十分"));
    voice->endWords();

    setHandsAndCheck(form, 3, 45);
    QCOMPARE(voice->said.last(), QStringLiteral("你撥的是三點四十五分，不對喔"));
    voice->endWords();
    QTest::mouseClick(fixture::control<QPushButton>(form, QStringLiteral("btnSay")),
                      Qt::LeftButton);
    QCOMPARE(voice->said.last(), QStringLiteral("你撥的是三點四十五分，不對喔"));
    voice->endWords();
    while (fixture::practice(form).glide().running())
      fixture::fire(fixture::practice(form).glide().timGlide);
    fixture::fire(fixture::practice(form).timNext);
    QCOMPARE(voice->said.last(), QStringLiteral("請把時鐘撥到三點四十分"));  // the target stays
    voice->endWords();
    setHandsAndCheck(form, 3, 40);
    QCOMPARE(voice->said.last(), QStringLiteral("你撥的是三點四十分，答對了"));
  }

  // Listening only: the boxes stay empty and the question is only heard; unticked, the target
  // shows again at once. Remembered with the speech box between runs.
  void listeningOnly() {
    {
      TForm71 form;
      ScriptedVoice *voice = giveVoice(form);
      QVERIFY(!fixture::control<QCheckBox>(form, QStringLiteral("cbListenOnly"))
                   ->isVisibleTo(&form));  // only with the practice
      QVERIFY(fixture::openWindow(form));
      fixture::control<QCheckBox>(form, QStringLiteral("cbSpeak"))->setChecked(true);
      poseSetting(form, 8, 45);
      QVERIFY(
          fixture::control<QCheckBox>(form, QStringLiteral("cbListenOnly"))->isVisibleTo(&form));
      QVERIFY(fixture::control<QCheckBox>(form, QStringLiteral("cbListenOnly"))->isEnabled());
      QVERIFY(!fixture::control<QCheckBox>(form, QStringLiteral("cbListenOnly"))->isChecked());
      fixture::control<QCheckBox>(form, QStringLiteral("cbListenOnly"))->click();
      QCOMPARE(fixture::ansHour(form)->text(), QString());
      QCOMPARE(fixture::ansMinute(form)->text(), QString());
      voice->endWords();
      setHandsAndCheck(form, 8, 45);  // checked as ever, against the target heard
      QCOMPARE(fixture::markShown(fixture::txtResult1(form)), fixture::Shown::Check);
      QCOMPARE(fixture::markShown(fixture::txtResult2(form)), fixture::Shown::Check);
      QCOMPARE(fixture::ansMinute(form)->text(), QString());
    }
    TForm71 again;
    ScriptedVoice *voice = giveVoice(again);
    QVERIFY(fixture::control<QCheckBox>(again, QStringLiteral("cbSpeak"))->isChecked());
    QVERIFY(fixture::control<QCheckBox>(again, QStringLiteral("cbListenOnly"))->isChecked());
    QVERIFY(fixture::openWindow(again));
    poseSetting(again, 6, 15);
    QCOMPARE(voice->said.last(), QStringLiteral("請把時鐘撥到六點十五分"));
    QCOMPARE(fixture::ansHour(again)->text(), QString());
    fixture::control<QCheckBox>(again, QStringLiteral("cbListenOnly"))->click();
    QCOMPARE(fixture::ansHour(again)->text(), QStringLiteral("6"));
    QCOMPARE(fixture::ansMinute(again)->text(), QStringLiteral("15"));
  }

  // After a wrong setting the hands glide from the pupil's time to the target, the short way
  // round, in 15 steps of 40 ms (0.6 s), each asking for a redraw; the last lands exactly on the
  // target. The next question waits for the landing. With speech off.
  void glide_data() {
    QTest::addColumn<int>("targetHour");
    QTest::addColumn<int>("targetMinute");
    QTest::addColumn<int>("setHour");
    QTest::addColumn<int>("setMinute");
    QTest::addColumn<int>("way");  // minutes the hands travel, signed
    QTest::newRow("forward") << 3 << 40 << 3 << 10 << 30;
    QTest::newRow("backward") << 3 << 40 << 4 << 0 << -20;
    QTest::newRow("over twelve") << 12 << 10 << 11 << 50 << 20;
    QTest::newRow("half round") << 6 << 0 << 12 << 0 << 360;
  }
  void glide() {
    QFETCH(int, targetHour);
    QFETCH(int, targetMinute);
    QFETCH(int, setHour);
    QFETCH(int, setMinute);
    QFETCH(int, way);
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    poseSetting(form, targetHour, targetMinute);
    fixture::RedrawWatch redraws(form);
    setHandsAndCheck(form, setHour, setMinute);
    QCOMPARE(fixture::markShown(fixture::txtResult1(form)) == fixture::Shown::Check &&
                 fixture::markShown(fixture::txtResult2(form)) == fixture::Shown::Check,
             false);
    QVERIFY(fixture::practice(form).glide().running());
    QCOMPARE(fixture::practice(form).glide().timGlide->Interval(), HandGlide::frameMs);
    QCOMPARE(shownTime(fixture::practice(form).state()).hour * 60 +
                 shownTime(fixture::practice(form).state()).minute,
             (setHour % 12 == 0 ? 12 : setHour) * 60 + setMinute);  // starts at the pupil's time

    const int start = (setHour % 12) * 60 + setMinute;
    int steps = 0;
    int travelled = 0;
    while (fixture::practice(form).glide().running() && steps < 100) {
      redraws.settle();
      fixture::fire(fixture::practice(form).glide().timGlide);
      ++steps;
      QVERIFY(fixture::practice(form).timDraw->Enabled());  // each step asks for a redraw
      const int now =
          (fixture::practice(form).state().Hr % 12) * 60 + fixture::practice(form).state().Mn;
      const int moved = ((now - start) % 720 + 720) % 720;
      const int signedMoved = way < 0 ? moved - 720 : (moved == 0 && steps > 1 ? 720 : moved);
      QVERIFY2(std::abs(signedMoved) >= std::abs(travelled),
               qPrintable(QStringLiteral("step %1 went back").arg(steps)));
      travelled = signedMoved;
    }
    QCOMPARE(steps * HandGlide::frameMs, 600);
    QCOMPARE(fixture::practice(form).state().Hr, targetHour);
    QCOMPARE(fixture::practice(form).state().Mn, targetMinute);
    QCOMPARE(travelled % 720, way % 720);
  }

  // The glide never fights the pupil: a press on the face or a hand key stops it where it is.
  // The next question waits for a glide still going, and comes when it lands.
  void glideGivesWay() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    poseSetting(form, 3, 40);
    setHandsAndCheck(form, 3, 10);
    fixture::fire(fixture::practice(form).glide().timGlide);
    fixture::fire(fixture::practice(form).timNext);
    QVERIFY(answerStands(form));  // the hands are still on their way
    while (fixture::practice(form).glide().running())
      fixture::fire(fixture::practice(form).glide().timGlide);
    QVERIFY(!answerStands(form));  // landed: the next question came

    // Checked wrong again; the pupil takes a hand mid-way.
    fixture::practice(form).timNext->setEnabled(false);
    setHandsAndCheck(form, 9, 10);
    fixture::fire(fixture::practice(form).glide().timGlide);
    fixture::fire(fixture::practice(form).glide().timGlide);
    const ClockState midway = fixture::practice(form).state();
    QTest::mousePress(fixture::img(form), Qt::LeftButton, {}, QPoint(500, 500));
    QVERIFY(!fixture::practice(form).glide().running());
    fixture::fire(
        fixture::practice(form).glide().timGlide);  // a tick already on its way does nothing
    QCOMPARE(fixture::practice(form).state().Hr, midway.Hr);
    QCOMPARE(fixture::practice(form).state().Mn, midway.Mn);
    QTest::mouseRelease(fixture::img(form), Qt::LeftButton, {}, QPoint(500, 500));

    fixture::practice(form).timNext->setEnabled(false);
    fixture::fire(fixture::practice(form).timNext);
    setHandsAndCheck(form, 9, 10);
    QVERIFY(fixture::practice(form).glide().running());
    QTest::keyClick(fixture::img(form), Qt::Key_Right);
    QVERIFY(!fixture::practice(form).glide().running());
  }

  // The glide in real time: the hands land on the target about 0.6 s after the check.
  void glideInRealTime() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    poseSetting(form, 7, 20);
    setHandsAndCheck(form, 7, 50);
    QVERIFY(fixture::practice(form).state().Mn != 20);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture::practice(form).glide().running(), 10000);
    QCOMPARE(fixture::practice(form).state().Hr, 7);
    QCOMPARE(fixture::practice(form).state().Mn, 20);
    fixture::practice(form).timDrawTimer();
    const QPoint tip = fixture::pointerAtMinute(20);
    QCOMPARE(fixture::pixel(form, tip.x(), tip.y()), fixture::practice(form).state().MnArmColor);
  }
};

QTEST_MAIN(SpeechTest)
#include "tst_speech.moc"
