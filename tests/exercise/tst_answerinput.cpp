// What an answer box takes, and the words a screen reader speaks for the window's controls.
#include <QSet>
#include <QTest>

#include "clock/Colors.h"
#include "exercise/AnswerInput.h"
#include "exercise/Spoken.h"

// Checks the answer-box filter and the words a screen reader speaks, without any window.
class AnswerInputTest : public QObject {
  Q_OBJECT

 private slots:
  // A box takes at most two digits, plain or full-width, and full-width digits come back as plain
  // ones. A leading zero is kept as typed.
  void acceptedText_data() {
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("one digit") << "7" << true << "7";
    QTest::newRow("two digits") << "12" << true << "12";
    QTest::newRow("a leading zero is the pupil's to make") << "05" << true << "05";
    QTest::newRow("full-width 12") << QString::fromUtf8("１２") << true << "12";
    QTest::newRow("full-width 0 and 9") << QString::fromUtf8("０９") << true << "09";
    QTest::newRow("full-width and plain mixed") << QString::fromUtf8("5９") << true << "59";
    // A third digit is refused as a whole edit, not cut down to two.
    QTest::newRow("a third digit") << "123" << false << "";
    QTest::newRow("a third full-width digit") << QString::fromUtf8("１２３") << false << "";
    QTest::newRow("a letter") << "1a" << false << "";
    QTest::newRow("a sign") << "-5" << false << "";
    QTest::newRow("a space") << " 5" << false << "";
    QTest::newRow("a full-width letter") << QString::fromUtf8("１Ａ") << false << "";
    // U+FF0F and U+FF1A sit just before full-width 0 (U+FF10) and just after full-width 9
    // (U+FF19), so these rows test both ends of that range.
    QTest::newRow("the character before full-width 0") << QString(QChar(0xFF0F)) << false << "";
    QTest::newRow("the character after full-width 9") << QString(QChar(0xFF1A)) << false << "";
    // U+0663 is a decimal digit in Unicode, but only plain and full-width digits are taken.
    QTest::newRow("another script's digit") << QString(QChar(0x0663)) << false << "";
  }
  void acceptedText() {
    QFETCH(QString, edited);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    // An empty optional means the edit is refused; otherwise it holds the text the box keeps.
    const std::optional<QString> result = exercise::acceptedAnswerText(edited);
    QCOMPARE(result.has_value(), accepted);
    if (accepted) QCOMPARE(*result, text);
  }

  // A right mark says only the box and that it is right. A wrong mark adds the right answer as
  // given.
  void markWords_data() {
    QTest::addColumn<bool>("hour");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("rightText");
    QTest::addColumn<QString>("words");
    QTest::newRow("hour right") << true << true << "4" << QString::fromUtf8("時：答對");
    QTest::newRow("hour wrong") << true << false << "12"
                                << QString::fromUtf8("時：答錯，正確是 12");
    QTest::newRow("minute right") << false << true << "0" << QString::fromUtf8("分：答對");
    QTest::newRow("minute wrong") << false << false << "40"
                                  << QString::fromUtf8("分：答錯，正確是 40");
  }
  void markWords() {
    QFETCH(bool, hour);
    QFETCH(bool, right);
    QFETCH(QString, rightText);
    QFETCH(QString, words);
    QCOMPARE(spoken::markAnnouncement(hour ? AnswerBox::Hour : AnswerBox::Minute, right, rightText),
             words);
  }

  // Every colour a hand can take has its own short name; a swatch says its palette too.
  void colourNames() {
    QSet<QString> names;
    // Putting the names into a set drops any repeats, so a count of eight shows that these colours
    // have eight different names.
    for (TColor colour : colors::palette) names << spoken::colourName(colour);
    names << spoken::colourName(colors::clFuchsia);
    QCOMPARE(names.size(), 8);
    for (const QString &name : names) QVERIFY2(name.endsWith(QChar(u'色')), qPrintable(name));
    // A swatch's name is its hand's label, then the colour's name.
    QCOMPARE(spoken::swatchName(AnswerBox::Hour, colors::clBlue),
             QString::fromUtf8("時針顏色：藍色"));
    QCOMPARE(spoken::swatchName(AnswerBox::Minute, colors::clRed),
             QString::fromUtf8("分針顏色：紅色"));
  }
};

QTEST_GUILESS_MAIN(AnswerInputTest)
#include "tst_answerinput.moc"
