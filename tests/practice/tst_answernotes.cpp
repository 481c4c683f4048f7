// What is noted of a question until its check, and the answer it makes for the records with what
// each practice keeps of it.
#include <QTest>

#include "practice/AnswerNotes.h"
#include "practice/ReadingPractice.h"
#include "practice/SettingPractice.h"

using practice::AnswerNotes;
using practice::KeptAnswer;

// Drives AnswerNotes through rows of events played as the window would report them, then builds
// one answer record and compares each of its fields with the row. record_data gives each row a
// script of words and the expected record. record turns each word into one notes call, in order,
// and builds the kept answer with keptReading or keptSetting, chosen by the practice column.
// eachAnswerItsOwnId records twice from the same notes and expects two different, non-null ids.
class AnswerNotesTest : public QObject {
  Q_OBJECT

 private slots:
  void record_data();
  void record();
  void eachAnswerItsOwnId();
};

// Each row plays what the window tells the notes, in order, as words:
//   pose:L     a question of level L (0..4) is posed      frame:MS  a frame is drawn at MS
//   hint:h/m   the hour or minute hint                    moved     the hands were turned
//   mark:h1/h0/m1/m0   the check's mark for a hand        check:MS  the check, at MS
void AnswerNotesTest::record_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<int>("practice");  // 0 reading, 1 setting
  QTest::addColumn<QString>("asked");
  QTest::addColumn<QString>("typedOrSet");  // "H|M" typed, or "H:M" the hands' time
  QTest::addColumn<QString>("level");
  QTest::addColumn<double>("seconds");
  QTest::addColumn<QString>("answer");  // hour|minute as kept
  QTest::addColumn<QString>("marks");   // 對錯 per hand
  QTest::addColumn<QString>("hints");   // "", 時, 分, 時分
  QTest::addColumn<bool>("movedHands");
  QTest::addColumn<QString>("mistake");

  // Seconds count from the first frame after the pose: frame:1000 then check:4500 gives 3.5; the
  // later frame:2000 does not move the start.
  QTest::newRow("right, timed from the first frame")
      << "pose:4 frame:1000 frame:2000 mark:h1 mark:m1 check:4500" << 0 << "3:40"
      << "3|40"
      << "任意" << 3.5 << "3|40"
      << "對對"
      << "" << false << "";
  // frame:100 comes before pose:3, so time starts at frame:800, and check:2000 gives 1.2 seconds.
  QTest::newRow("a frame before the question does not start its time")
      << "frame:100 pose:3 frame:800 mark:h1 mark:m1 check:2000" << 0 << "2:05"
      << "2|5"
      << "五分" << 1.2 << "2|5"
      << "對對"
      << "" << false << "";
  QTest::newRow("hands swapped, kept as typed")
      << "pose:4 frame:0 mark:h0 mark:m0 check:6000" << 0 << "3:40"
      << "8|15"
      << "任意" << 6.0 << "8|15"
      << "錯錯"
      << "" << false << "長短針弄反";
  QTest::newRow("typed with a leading zero stays as typed")
      << "pose:4 frame:0 mark:h1 mark:m0 check:1000" << 0 << "3:05"
      << "03|05"
      << "任意" << 1.0 << "03|05"
      << "對錯"
      << "" << false << "其他";
  QTest::newRow("both hints, hands moved while reading")
      << "pose:1 frame:0 hint:h hint:m moved mark:h1 mark:m1 check:500" << 0 << "6:30"
      << "6|30"
      << "半點" << 0.5 << "6|30"
      << "對對"
      << "時分" << true << "";
  // The hour hint and the hand move come before the second pose, so only 分 and movedHands false
  // are expected.
  QTest::newRow("a hint of the last question is forgotten")
      << "pose:0 hint:h moved pose:0 frame:0 hint:m mark:h1 mark:m0 check:2000" << 0 << "9:00"
      << "9|5"
      << "整點" << 2.0 << "9|5"
      << "對錯"
      << "分" << false << "差五分";
  QTest::newRow("setting: the hands' time is the answer, moving them is no mark")
      << "pose:4 frame:0 moved mark:h1 mark:m0 check:7250" << 1 << "3:40"
      << "3:20"
      << "任意" << 7.25 << "3|20"
      << "對錯"
      << "" << false << "分針撥到數字";
  // Hands at 0:00 must come back as the answer 12|0.
  QTest::newRow("setting: twelve o'clock kept as 12")
      << "pose:0 frame:0 moved mark:h1 mark:m1 check:1000" << 1 << "12:00"
      << "0:00"
      << "整點" << 1.0 << "12|0"
      << "對對"
      << "" << false << "";
}

void AnswerNotesTest::record() {
  QFETCH(QString, script);
  QFETCH(int, practice);
  QFETCH(QString, asked);
  QFETCH(QString, typedOrSet);

  AnswerNotes notes;
  qint64 checkedAt = -1;
  for (const QString &word : script.split(' ')) {
    // Takes the text after the first colon, e.g. "frame:1000" gives "1000"; a bare word such as
    // "moved" gives an empty arg.
    const QString arg = word.section(':', 1);
    if (word.startsWith("pose:")) {
      // The number indexes allLevels, and the notes get that level's name; pose:4 must yield the
      // "任意" expected in the level column.
      notes.questionPosed(
          exercise::levelName(exercise::allLevels.at(static_cast<size_t>(arg.toInt()))));
    } else if (word.startsWith("frame:")) {
      notes.frameShown(arg.toLongLong());
    } else if (word.startsWith("hint:")) {
      notes.hintShown(arg == "h" ? AnswerBox::Hour : AnswerBox::Minute);
    } else if (word == "moved") {
      notes.handsMoved();
    } else if (word.startsWith("mark:")) {
      // The arg's first letter picks the hand and its second the mark, so "m0" is a wrong minute.
      notes.markSeen(arg[0] == 'h' ? AnswerBox::Hour : AnswerBox::Minute, arg[1] == '1');
    } else if (word.startsWith("check:")) {
      // The check word makes no notes call; its time is only passed to record below.
      checkedAt = arg.toLongLong();
    } else {
      QFAIL(qPrintable("unknown word " + word));
    }
  }
  // Every row marks both hands, so the notes must hold marks before a record is made.
  QVERIFY(notes.hasMarks());

  QFETCH(QString, marks);
  // Both hands count as right only when both marks are 對.
  const bool bothRight = marks == QStringLiteral("對對");
  const ClockTime askedTime{asked.section(':', 0, 0).toInt(), asked.section(':', 1).toInt()};
  // Reading rows split the typed text on '|' and pass strings; setting rows split the hands' time
  // on ':' and pass numbers.
  const KeptAnswer kept = practice == 0
                              ? practice::keptReading(askedTime, typedOrSet.section('|', 0, 0),
                                                      typedOrSet.section('|', 1), bothRight)
                              : practice::keptSetting(askedTime,
                                                      {typedOrSet.section(':', 0, 0).toInt(),
                                                       typedOrSet.section(':', 1).toInt()},
                                                      bothRight);
  const QDateTime at = QDateTime::currentDateTime();
  const records::AnswerRecord r = notes.record(
      QStringLiteral("王小明"),
      practice == 0 ? records::Practice::Reading : records::Practice::Setting, kept, checkedAt, at);

  QCOMPARE(r.pupil, QStringLiteral("王小明"));
  QCOMPARE(r.answeredAt, at);
  QCOMPARE(r.practice, practice == 0 ? records::Practice::Reading : records::Practice::Setting);
  QTEST(r.level, "level");
  // The minute is padded to two digits and the hour is not, so askedHour 2 and askedMinute 5
  // rebuild "2:05".
  QCOMPARE(QStringLiteral("%1:%2").arg(r.askedHour).arg(r.askedMinute, 2, 10, QChar('0')), asked);
  // The kept strings are joined unchanged, so a typed "03" and "05" must come back as "03|05".
  QTEST(r.answerHour + '|' + r.answerMinute, "answer");
  QCOMPARE(QString(r.hourRight ? "對" : "錯") + (r.minuteRight ? "對" : "錯"), marks);
  QFETCH(double, seconds);
  // Seconds is a double, so it is compared within 1e-9; on failure the message shows the value
  // found.
  QVERIFY2(qAbs(r.seconds - seconds) < 1e-9, qPrintable(QString::number(r.seconds)));
  QTEST(QString(r.hourHintShown ? "時" : "") + (r.minuteHintShown ? "分" : ""), "hints");
  QTEST(r.movedHands, "movedHands");
  QTEST(r.mistake, "mistake");
}

void AnswerNotesTest::eachAnswerItsOwnId() {
  AnswerNotes notes;
  notes.questionPosed(exercise::levelName(exercise::startLevel));
  notes.markSeen(AnswerBox::Hour, true);
  notes.markSeen(AnswerBox::Minute, true);
  // A default KeptAnswer is enough here, since only the ids are compared.
  const KeptAnswer kept;
  const QUuid first =
      notes.record("a", records::Practice::Reading, kept, 0, QDateTime::currentDateTime()).id;
  const QUuid second =
      notes.record("a", records::Practice::Reading, kept, 0, QDateTime::currentDateTime()).id;
  QVERIFY(!first.isNull());
  QVERIFY(first != second);
}

QTEST_GUILESS_MAIN(AnswerNotesTest)
#include "tst_answernotes.moc"
