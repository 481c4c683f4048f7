// --practice NAME and --level NAME: the choice the window starts with, and the message for a name
// no practice or level has; and the built program, which opens no window then.
#include <QProcess>
#include <QTest>

#include "entry/StartChoice.h"

class StartChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void choice_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("practice");  // records::Practice, -1: none asked for
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("error");  // a part of the message; empty: none
    QTest::newRow("nothing asked") << QStringList{} << -1 << 0 << "";
    QTest::newRow("a practice at its start level")
        << QStringList{"--practice", "撥鐘"} << 1 << 4 << "";
    QTest::newRow("practice and level")
        << QStringList{"--practice", "24小時制", "--level", "撥全天"} << 3 << 5 << "";
    QTest::newRow("a level alone is reading's") << QStringList{"--level", "半點"} << 0 << 1 << "";
    QTest::newRow("the = form") << QStringList{"--practice=一天的時間", "--level=五分"} << 2 << 2
                                << "";
    QTest::newRow("unknown practice") << QStringList{"--practice", "下棋"} << -1 << 0
                                      << "沒有「下棋」這個練習。練習有：\n  讀鐘\n  撥鐘\n";
    QTest::newRow("empty practice")
        << QStringList{"--practice", ""} << -1 << 0 << "沒有「」這個練習";
    QTest::newRow("a level of another practice")
        << QStringList{"--practice", "一天的時間", "--level", "一刻"} << -1 << 0
        << "「一天的時間」沒有「一刻」這個程度。程度有：\n  整點\n  半點\n  五分";
  }
  void choice() {
    QFETCH(QStringList, args);
    QFETCH(int, practice);
    QFETCH(int, level);
    QFETCH(QString, error);
    const StartChoiceResult result = readStartChoice(QStringList{"P2_Vantor"} + args);
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
    QCOMPARE(result.error.isEmpty(), error.isEmpty());
    QCOMPARE(result.choice.has_value(), practice >= 0);
    if (result.choice) {
      QCOMPARE(static_cast<int>(result.choice->practice), practice);
      QCOMPARE(result.choice->level, level);
    }
  }

  // The built program: a wrong name says so on standard error and exits non-zero, without a
  // display (no window is made).
  void programRefusesWithoutAWindow() {
    QProcess program;
#ifndef Q_OS_WIN
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));  // would fail to open
    program.setProcessEnvironment(env);
#endif
    program.start(QStringLiteral(VANTOR_PROGRAM), {"--practice", "撥鐘", "--level", "下午"});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    QString err = QString::fromUtf8(program.readAllStandardError());
    err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));  // as Windows ends its lines
    QVERIFY2(err.contains(QStringLiteral("程度有：\n  整點")), qPrintable(err));
  }
};

QTEST_GUILESS_MAIN(StartChoiceTest)
#include "tst_startchoice.moc"
