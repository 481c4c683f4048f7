// The teacher's PIN: which texts are PINs, the kept hash, and the lock after five wrong tries.
#include <QTest>

#include "records/Pin.h"
#include "records/PinLock.h"

using teacher::PinLock;

namespace {

// A clock the test moves by hand.
struct FakeClock {
  qint64 ms = 1'700'000'000'000;
  PinLock::Clock clock() {
    return [this] { return ms; };
  }
};

}  // namespace

class PinTest : public QObject {
  Q_OBJECT

  // One hash for the lock tests: making one takes a noticeable part of a second, on purpose.
  QString stored_;

 private slots:
  void initTestCase() {
    stored_ = teacher::hashPin(QStringLiteral("2468"));
    QVERIFY(!stored_.isEmpty());
  }

  void validation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("messagePart");

    QTest::newRow("four digits") << "0000" << true << "";
    QTest::newRow("eight digits") << "12345678" << true << "";
    QTest::newRow("full-width digits") << "１２３４" << true << "";
    QTest::newRow("three digits") << "123" << false << "4 到 8";
    QTest::newRow("nine digits") << "123456789" << false << "4 到 8";
    QTest::newRow("empty") << "" << false << "4 到 8";
    QTest::newRow("letter") << "12a4" << false << "數字";
    QTest::newRow("space") << "12 34" << false << "數字";
    QTest::newRow("sign") << "-1234" << false << "數字";
    QTest::newRow("Arabic-Indic digits") << "١٢٣٤" << false << "數字";
    QTest::newRow("Chinese numerals") << "一二三四" << false << "數字";
  }

  void validation() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, messagePart);
    const QString problem = teacher::pinProblem(text);
    QCOMPARE(problem.isEmpty(), accepted);
    QVERIFY2(problem.contains(messagePart), qPrintable(problem));
    // A text that is no PIN gets no hash at all.
    QCOMPARE(teacher::hashPin(text).isEmpty(), !accepted);
  }

  void hashVerifies() {
    const QString pin = QStringLiteral("73912846");
    const QString first = teacher::hashPin(pin);
    const QString second = teacher::hashPin(pin);
    QVERIFY(teacher::pinMatches(pin, first));
    QVERIFY(teacher::pinMatches(pin, second));
    // Salted: the same PIN never gives the same string.
    QVERIFY(first != second);
    // The PIN is nowhere in what is kept.
    QVERIFY(!first.contains(pin));
    QVERIFY(!second.contains(pin));
    QVERIFY(!teacher::pinMatches(QStringLiteral("73912847"), first));
    QVERIFY(!teacher::pinMatches(QStringLiteral("7391284"), first));
    // Full-width typing is the same PIN.
    QVERIFY(teacher::pinMatches(QStringLiteral("７３９１２８４６"), first));
#ifndef _WIN32
    QVERIFY(first.startsWith(QStringLiteral("$argon2id$")));
#endif
  }

  void damagedHashMatchesNothing_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << QString();
    QTest::newRow("the PIN itself") << "2468";
    QTest::newRow("cut short") << stored_.left(stored_.size() / 2);
    QString flipped = stored_;
    flipped[flipped.size() - 2] = flipped.at(flipped.size() - 2) == 'A' ? 'B' : 'A';
    QTest::newRow("one character changed") << flipped;
  }

  void damagedHashMatchesNothing() {
    QFETCH(QString, stored);
    QVERIFY(!teacher::pinMatches(QStringLiteral("2468"), stored));
  }

  void fiveWrongTriesLockForAMinute() {
    FakeClock time;
    PinLock lock(time.clock());
    for (int i = 1; i <= 4; ++i) {
      QCOMPARE(lock.attempt(QStringLiteral("1111"), stored_), PinLock::Attempt::Wrong);
      QVERIFY(!lock.locked());
      QCOMPARE(lock.triesLeft(), 5 - i);
    }
    QVERIFY(lock.message().contains(QStringLiteral("1 次")));
    QCOMPARE(lock.attempt(QStringLiteral("1111"), stored_), PinLock::Attempt::Wrong);
    QVERIFY(lock.locked());
    QCOMPARE(lock.secondsLeft(), 60);
    QVERIFY(lock.message().contains(QStringLiteral("60 秒")));

    // While locked even the right PIN does not open.
    time.ms += 59'001;
    QCOMPARE(lock.attempt(QStringLiteral("2468"), stored_), PinLock::Attempt::Locked);
    QCOMPARE(lock.secondsLeft(), 1);

    // After the minute: five fresh tries, and the right PIN opens.
    time.ms += 999;
    QVERIFY(!lock.locked());
    QCOMPARE(lock.triesLeft(), 5);
    QCOMPARE(lock.attempt(QStringLiteral("2468"), stored_), PinLock::Attempt::Opened);
  }

  void rightPinClearsTheCount() {
    FakeClock time;
    PinLock lock(time.clock());
    for (int i = 0; i < 4; ++i) lock.attempt(QStringLiteral("1111"), stored_);
    QCOMPARE(lock.attempt(QStringLiteral("2468"), stored_), PinLock::Attempt::Opened);
    QCOMPARE(lock.triesLeft(), 5);
    QCOMPARE(lock.attempt(QStringLiteral("1111"), stored_), PinLock::Attempt::Wrong);
    QVERIFY(!lock.locked());
  }

  // A restart of the program: a new lock loaded from the saved settings.
  void stateSurvivesARestart() {
    FakeClock time;
    QHash<QString, QString> saved;
    {
      PinLock lock(time.clock());
      for (int i = 0; i < 3; ++i) lock.attempt(QStringLiteral("1111"), stored_);
      saved = lock.settings();
    }
    {
      PinLock lock(time.clock());
      lock.load(saved);
      QCOMPARE(lock.triesLeft(), 2);
      lock.attempt(QStringLiteral("1111"), stored_);
      lock.attempt(QStringLiteral("1111"), stored_);
      QVERIFY(lock.locked());
      saved = lock.settings();
    }
    time.ms += 30'000;
    PinLock restarted(time.clock());
    restarted.load(saved);
    QVERIFY(restarted.locked());
    QCOMPARE(restarted.secondsLeft(), 30);
    QCOMPARE(restarted.attempt(QStringLiteral("2468"), stored_), PinLock::Attempt::Locked);
  }

  void badSettingsReadAsOpen_data() {
    QTest::addColumn<QString>("failures");
    QTest::addColumn<QString>("lockedUntil");
    QTest::addColumn<int>("triesLeft");
    QTest::newRow("missing") << QString() << QString() << 5;
    QTest::newRow("not numbers") << "x"
                                 << "soon" << 5;
    QTest::newRow("negative") << "-3"
                              << "-1" << 5;
    QTest::newRow("too many without a lock") << "99"
                                             << "0" << 1;
  }

  void badSettingsReadAsOpen() {
    QFETCH(QString, failures);
    QFETCH(QString, lockedUntil);
    QFETCH(int, triesLeft);
    FakeClock time;
    PinLock lock(time.clock());
    QHash<QString, QString> settings;
    if (!failures.isNull()) settings.insert(PinLock::failuresKey, failures);
    if (!lockedUntil.isNull()) settings.insert(PinLock::lockedUntilKey, lockedUntil);
    lock.load(settings);
    QVERIFY(!lock.locked());
    QCOMPARE(lock.triesLeft(), triesLeft);
  }

  // A lock saved while the computer's clock ran a day ahead still ends a minute later.
  void clockSetBackShortensTheLock() {
    FakeClock time;
    PinLock lock(time.clock());
    lock.load({{PinLock::failuresKey, QStringLiteral("5")},
               {PinLock::lockedUntilKey, QString::number(time.ms + 86'400'000)}});
    QVERIFY(lock.locked());
    QCOMPARE(lock.secondsLeft(), 60);
    time.ms += 60'000;
    QVERIFY(!lock.locked());
  }
};

QTEST_APPLESS_MAIN(PinTest)
#include "tst_pin.moc"
