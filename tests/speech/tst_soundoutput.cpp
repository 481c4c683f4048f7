// Where sound can go on a Linux machine: a sound server named in the environment, a PulseAudio
// or PipeWire socket in the runtime folder, or an ALSA playback device; otherwise nowhere.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "speech/SoundOutput.h"

using speech::SoundPlaces;

// Each row builds its runtime and ALSA folders in fresh temporary directories, so whether sound
// can go somewhere depends on the row alone and not on the machine running the test.
class SoundOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void places_data() {
    QTest::addColumn<QString>("pulseServer");
    QTest::addColumn<QStringList>("runtimeFiles");
    QTest::addColumn<QStringList>("alsaFiles");
    QTest::addColumn<bool>("present");
    QTest::newRow("nothing") << QString() << QStringList() << QStringList() << false;
    QTest::newRow("a server named")
        << QStringLiteral("unix:/run/x/native") << QStringList() << QStringList() << true;
    QTest::newRow("PulseAudio socket")
        << QString() << QStringList{QStringLiteral("pulse/native")} << QStringList() << true;
    QTest::newRow("PipeWire socket")
        << QString() << QStringList{QStringLiteral("pipewire-0")} << QStringList() << true;
    QTest::newRow("ALSA playback device")
        << QString() << QStringList()
        << QStringList{QStringLiteral("controlC0"), QStringLiteral("pcmC0D0p")} << true;
    // This row differs from the playback row only by the capture name pcmC0D0c and by an unrelated
    // runtime file, and expects false: a control file, a capture device or other runtime files
    // must not count.
    QTest::newRow("ALSA capture and control only")
        << QString() << QStringList{QStringLiteral("dconf/user")}
        << QStringList{QStringLiteral("controlC0"), QStringLiteral("pcmC0D0c")} << false;
  }
  void places() {
    QFETCH(QString, pulseServer);
    QFETCH(QStringList, runtimeFiles);
    QFETCH(QStringList, alsaFiles);
    QFETCH(bool, present);
    // Both directories start empty and are removed when the row ends; rows with no files leave
    // them empty.
    QTemporaryDir runtime, alsa;
    for (const QString &name : runtimeFiles) make(runtime.filePath(name));
    for (const QString &name : alsaFiles) make(alsa.filePath(name));
    // The three values are the named server, the runtime folder and the ALSA folder, in that
    // order; rows without a server pass a null QString.
    QCOMPARE(speech::soundOutputPresent({pulseServer, runtime.path(), alsa.path()}), present);
  }

 private:
  // Creates the parent folders first, such as pulse for pulse/native, then an empty file. A failed
  // QVERIFY here is recorded but returns only from make, so places() still runs its comparison.
  static void make(const QString &path) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
};

QTEST_GUILESS_MAIN(SoundOutputTest)
#include "tst_soundoutput.moc"
