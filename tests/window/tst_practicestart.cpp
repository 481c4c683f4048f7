// The switch to the set-the-clock practice as it lands on a busy machine, with real keys: while
// the pupil is typing the reading answer, and just before the pupil's keys meant for the reading
// question arrive. No answer is ever charged to a question the pupil has not seen.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "FormFixture.h"

namespace {

template <class T>
T *control(const TForm71 &form, const char *name) {
  T *found = form.findChild<T *>(QLatin1String(name));
  if (!found) qFatal("no control %s", name);
  return found;
}

QString tally(const TForm71 &form) {
  return control<QLabel>(form, "txtTally")->text();
}

}  // namespace

class PracticeStartTest : public QObject {
  Q_OBJECT

 private slots:
  // The practice box is ticked and the next-question step runs while the hour box holds the
  // pupil's digit: the reading question stays, the pupil finishes and checks it, and it counts;
  // the set-the-clock question comes next.
  void switchWhileTyping() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    auto *hour = control<QLineEdit>(form, "ansHour");
    auto *minute = control<QLineEdit>(form, "ansMinute");
    auto *question = control<QLabel>(form, "Label9");
    const QString reading = question->text();
    QTest::keyClicks(hour, QStringLiteral("4"));
    fixture::choosePractice(form, QStringLiteral("撥鐘"));
    fixture::fire(fixture::practice(form).timNext);

    QCOMPARE(question->text(), reading);
    QCOMPARE(hour->text(), QStringLiteral("4"));
    QVERIFY(!hour->isReadOnly());
    QVERIFY(!control<QPushButton>(form, "btnCheck")->isVisible());
    QTest::keyClicks(hour, QStringLiteral("2"));  // the digits still go in
    fixture::answer(minute, QStringLiteral("30"));
    QVERIFY(fixture::markShown(control<QLabel>(form, "txtResult1")) != fixture::Shown::Nothing);
    QVERIFY2(tally(form).endsWith(QStringLiteral("共 1 題")), qPrintable(tally(form)));

    fixture::fire(fixture::practice(form).timNext);
    QCOMPARE(question->text(), QStringLiteral("請把時鐘撥到"));
  }

  // The set-the-clock question opens just before the pupil's digits and Enter for the reading
  // question are handled: they land on the face and in the locked box and mark nothing, count
  // nothing and arm nothing. The pupil's first move of a hand makes the check work.
  void keysMeantForTheReadingQuestion() {
    TForm71 form;
    QVERIFY(fixture::openWindow(form));
    auto *hour = control<QLineEdit>(form, "ansHour");
    auto *mark = control<QLabel>(form, "txtResult1");
    auto *face = control<QWidget>(form, "img");
    fixture::choosePractice(form, QStringLiteral("撥鐘"));
    fixture::fire(fixture::practice(form).timNext);
    QCOMPARE(QApplication::focusWidget(), face);
    const QString target = hour->text();

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("47"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(hour, Qt::Key_Return);
    control<QPushButton>(form, "btnCheck")->click();
    QCOMPARE(fixture::markShown(mark), fixture::Shown::Nothing);
    QCOMPARE(tally(form), QStringLiteral("撥鐘：答對 0 題／共 0 題"));
    QVERIFY(!fixture::practice(form).timNext->Enabled());
    QCOMPARE(hour->text(), target);

    QTest::keyClick(face, Qt::Key_PageUp);
    QTest::keyClick(face, Qt::Key_Return);
    QVERIFY(fixture::markShown(mark) != fixture::Shown::Nothing);
    QVERIFY2(tally(form).endsWith(QStringLiteral("共 1 題")), qPrintable(tally(form)));
    QVERIFY(fixture::practice(form).timNext->Enabled());
  }
};

QTEST_MAIN(PracticeStartTest)
#include "tst_practicestart.moc"
