// While a question stands open and the pupil thinks, the program sleeps: no timer of its own or
// of its controls wakes it. Checked after the first question, after a marked answer has led to
// the next question, and after each kind of hand drag has ended.
//
// Two things Qt does on its own are not the program waking:
// - Windows' native style fades a control into its new state (here the check box that the setup
//   switches off) with a short animation that ends by itself; idleness is counted once the
//   window's style animations have ended. Qt's animation driver then ticks once more, finds
//   nothing to animate and stops.
// - Windows' event dispatcher hands a short precise timer's tick to its object through a timer
//   event of its own; the object is what is counted.
// - Qt's pixmap cache (class QPMCache), once anything is in it, trims itself on a timer of its own
//   every 30 s, on every platform.
#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QStyleHints>
#include <typeinfo>

#include "FormFixture.h"

namespace {

// Counts the timer events that reach any object of the application, but for those left out
// above; the animation driver's ticks on their own.
class TimerEventCounter : public QObject {
 public:
  TimerEventCounter() { qApp->installEventFilter(this); }
  ~TimerEventCounter() override { qApp->removeEventFilter(this); }
  QStringList receivers;
  int animationDriverTicks = 0;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::Timer || watched->inherits("QPMCache") ||
        qobject_cast<QAbstractEventDispatcher *>(watched))
      return false;
    if (qobject_cast<QAnimationDriver *>(watched)) {
      ++animationDriverTicks;
    } else {
      // A class without its own meta-object shows as QObject: name its C++ type then.
      const char *className = watched->metaObject()->className();
      receivers << QStringLiteral("%1 '%2'").arg(
          QString::fromLatin1(qstrcmp(className, "QObject") ? className : typeid(*watched).name()),
          watched->objectName());
    }
    return false;
  }
};

// The style's animations (state fades of a control) live as children of the control they animate.
bool styleAnimationRunning(const TForm71 &form) {
  for (const QAbstractAnimation *animation : form.findChildren<QAbstractAnimation *>()) {
    if (animation->state() == QAbstractAnimation::Running) return true;
  }
  return false;
}

enum class Before { FirstQuestion, MarkedAnswer, HourDrag, MinuteDrag, DayStrip };

}  // namespace

Q_DECLARE_METATYPE(Before)

class IdleTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // As the program's entry sets it: a steady caret in the answer box.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
  }

  void openQuestionRunsNoTimer_data() {
    QTest::addColumn<Before>("before");
    QTest::newRow("first question") << Before::FirstQuestion;
    QTest::newRow("after a marked answer") << Before::MarkedAnswer;
    QTest::newRow("after an hour drag") << Before::HourDrag;
    QTest::newRow("after a minute drag") << Before::MinuteDrag;
    QTest::newRow("the day strip and the readout, after a wrong part") << Before::DayStrip;
  }

  void openQuestionRunsNoTimer() {
    QFETCH(Before, before);
    TForm71 form;
    if (before == Before::DayStrip) form.startWith(records::Practice::TimeOfDay, 0);
    QVERIFY(fixture::showActive(form));
    QTRY_VERIFY(look::tagOf(&form) == 1 && !fixture::anyTimerOn(form));

    switch (before) {
      case Before::FirstQuestion:
        break;
      case Before::MarkedAnswer:
        QTest::keyClicks(fixture::ansHour(form), QStringLiteral("99"));
        fixture::answer(fixture::ansMinute(form), QStringLiteral("99"));
        QVERIFY(fixture::ansHour(form)->isReadOnly());
        QTRY_VERIFY_WITH_TIMEOUT(
            !fixture::ansHour(form)->isReadOnly() && !fixture::anyTimerOn(form), 30000);
        break;
      case Before::HourDrag:
        // 3 o'clock: the hour hand lies along the row through the centre, to the right.
        fixture::poseQuestion(form, 3, 0);
        QCOMPARE(fixture::pixel(form, 400, 299), fixture::practice(form).state().HrArmColor);
        QTest::mousePress(fixture::img(form), Qt::LeftButton, {}, {400, 299});
        QTest::mouseMove(fixture::img(form), {300, 450});
        QTRY_COMPARE(fixture::practice(form).state().Hr, 6);
        QTest::mouseRelease(fixture::img(form), Qt::LeftButton, {}, {300, 450});
        QTRY_VERIFY(!fixture::anyTimerOn(form));
        break;
      case Before::MinuteDrag:
        // On the hour the minute hand points straight up, beyond the hour hand's reach.
        fixture::poseQuestion(form, 3, 0);
        QCOMPARE(fixture::pixel(form, 299, 110), fixture::practice(form).state().MnArmColor);
        QTest::mousePress(fixture::img(form), Qt::LeftButton, {}, {299, 110});
        QTest::mouseMove(fixture::img(form), {500, 300});
        QTRY_COMPARE(fixture::practice(form).state().Mn, 15);
        QTest::mouseRelease(fixture::img(form), Qt::LeftButton, {}, {500, 300});
        QTRY_VERIFY(!fixture::anyTimerOn(form));
        break;
      case Before::DayStrip: {
        // The readout on, a wrong part (the strip's marker pulses), then the next question.
        form.findChild<QCheckBox *>(QStringLiteral("cbReadout"))->setChecked(true);
        auto *morning = form.findChild<QPushButton *>(QStringLiteral("btnPart1"));
        auto *evening = form.findChild<QPushButton *>(QStringLiteral("btnPart4"));
        const bool isMorning =
            fixture::practice(form).state().Hr >= 6 && fixture::practice(form).state().Hr <= 11;
        QTest::mouseClick(isMorning ? evening : morning, Qt::LeftButton);
        QTest::keyClicks(fixture::ansHour(form), QStringLiteral("99"));
        fixture::answer(fixture::ansMinute(form), QStringLiteral("99"));
        QVERIFY(fixture::ansHour(form)->isReadOnly());
        QTRY_VERIFY_WITH_TIMEOUT(
            !fixture::ansHour(form)->isReadOnly() && !fixture::anyTimerOn(form), 30000);
        QTRY_VERIFY(!form.findChild<QWidget *>(QStringLiteral("dayStrip"))
                         ->findChild<Timer *>()
                         ->Enabled());
        break;
      }
    }

    // The question stands open and nobody touches anything: count what wakes the program.
    QVERIFY(!fixture::ansHour(form)->isReadOnly());
    QTRY_VERIFY(!styleAnimationRunning(form));
    TimerEventCounter counter;
    QTest::qWait(2000);
    QVERIFY2(counter.receivers.isEmpty(), qPrintable(QStringLiteral("timer events while idle: ") +
                                                     counter.receivers.join(QStringLiteral(", "))));
    QVERIFY2(counter.animationDriverTicks <= 1,
             qPrintable(QString::number(counter.animationDriverTicks)));
  }
};

QTEST_MAIN(IdleTest)
#include "tst_idle.moc"
