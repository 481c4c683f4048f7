// The speaker where no voice can be had: it says so, in words for a tooltip, and still answers
// every say() with one finished(), later and never from inside say(). Also which voice it takes.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "speech/Speaker.h"
#include "speech/VoiceChoice.h"
#include "speech/WindowsVoices.h"

using speech::Speaker;
using speech::VoiceForm;
using speech::VoiceOffer;

Q_DECLARE_METATYPE(VoiceForm)

namespace {

// Points speech-dispatcher's clients at a socket where no server listens, for one test. The
// client library would start a server of its own there; a user configuration that forbids that
// keeps the test from leaving a real speech-dispatcher running on the machine.
class UnreachableSpeechDispatcher {
 public:
  QString socketPath() const { return m_dir.filePath(QStringLiteral("absent/speechd.sock")); }

  UnreachableSpeechDispatcher() {
    QDir(m_dir.path()).mkpath(QStringLiteral("config/speech-dispatcher"));
    QFile config(m_dir.filePath(QStringLiteral("config/speech-dispatcher/speechd.conf")));
    if (config.open(QIODevice::WriteOnly)) config.write("DisableAutoSpawn\n");
    m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + socketPath().toLocal8Bit());
  }
  ~UnreachableSpeechDispatcher() {
    qunsetenv("SPEECHD_ADDRESS");
    if (m_oldConfigHome.isNull())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
  }

 private:
  QTemporaryDir m_dir;
  QByteArray m_oldConfigHome;
};

// Three says in a row, a stop() and one more say: five finished(), none of them inside a call.
void everySayIsAnswered(Speaker &speaker) {
  QSignalSpy finished(&speaker, &Speaker::finished);
  for (int i = 0; i < 3; ++i) {
    speaker.say(speech::timeWords(3, 40));
    QCOMPARE(finished.count(), i);  // not yet: the answer comes from the event loop
    QTRY_COMPARE(finished.count(), i + 1);
  }
  speaker.say(speech::rightAnswer());
  speaker.stop();
  speaker.say(speech::rightAnswer());
  QTRY_COMPARE(finished.count(), 5);
  QCoreApplication::processEvents();
  QCOMPARE(finished.count(), 5);
  QVERIFY(!speaker.speaking());
}

}  // namespace

class SpeakerTest : public QObject {
  Q_OBJECT

 private slots:
  void choosesTheVoice_data() {
    QTest::addColumn<QList<VoiceOffer>>("offers");
    QTest::addColumn<int>("index");
    QTest::addColumn<VoiceForm>("form");
    const VoiceOffer english{"English (Great Britain)", QLocale(QLocale::English)};
    const VoiceOffer pinyin{"Chinese (Mandarin, latin as Pinyin)", QLocale::c()};
    const VoiceOffer mainland{"Huihui", QLocale(QLocale::Chinese, QLocale::China)};
    const VoiceOffer taiwan{"Hanhan", QLocale(QLocale::Chinese, QLocale::Taiwan)};
    const VoiceOffer hongKong{"Tracy", QLocale(QLocale::Chinese, QLocale::HongKong)};
    QTest::newRow("espeak-ng's pinyin voice, under locale C")
        << QList<VoiceOffer>{english, mainland, pinyin} << 2 << VoiceForm::Pinyin;
    QTest::newRow("pinyin voice by its identifier")
        << QList<VoiceOffer>{english, {"cmn-latn-pinyin", QLocale::c()}} << 1 << VoiceForm::Pinyin;
    QTest::newRow("Taiwan's voice before others")
        << QList<VoiceOffer>{mainland, hongKong, taiwan, english} << 2 << VoiceForm::Characters;
    // Hong Kong's voices (Windows' Tracy and Danny) speak Cantonese: any Mandarin voice first.
    QTest::newRow("Mandarin before Cantonese")
        << QList<VoiceOffer>{hongKong, mainland} << 1 << VoiceForm::Characters;
    QTest::newRow("Traditional Mandarin before Simplified")
        << QList<VoiceOffer>{mainland,
                             {"Chinese (Traditional)",
                              QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript,
                                      QLocale::AnyTerritory)}}
        << 1 << VoiceForm::Characters;
    QTest::newRow("a Cantonese voice rather than none")
        << QList<VoiceOffer>{english, hongKong} << 1 << VoiceForm::Characters;
    QTest::newRow("any Mandarin voice")
        << QList<VoiceOffer>{english, mainland} << 1 << VoiceForm::Characters;
    QTest::newRow("no Mandarin voice") << QList<VoiceOffer>{english} << -1 << VoiceForm::Characters;
    QTest::newRow("no voice at all") << QList<VoiceOffer>{} << -1 << VoiceForm::Characters;
  }
  void choosesTheVoice() {
    QFETCH(QList<VoiceOffer>, offers);
    QFETCH(int, index);
    QFETCH(VoiceForm, form);
    const speech::VoiceChoice choice = speech::chooseVoice(offers);
    QCOMPARE(choice.index, index);
    if (choice.found()) QCOMPARE(choice.form, form);
  }

  // Windows' voices as Qt's SAPI engine offers them: the locale carries only the language ("zh"
  // for Taiwan's and China's voices alike), the name tells the place.
  void choosesAWindowsVoice_data() {
    QTest::addColumn<QList<VoiceOffer>>("offers");
    QTest::addColumn<QString>("chosen");
    const QLocale zh(QLocale::Chinese);
    const QLocale en(QLocale::English);
    const VoiceOffer hanhan{"Microsoft Hanhan Desktop - Chinese (Taiwan)", zh};
    const VoiceOffer huihui{"Microsoft Huihui Desktop - Chinese (Simplified)", zh};
    const VoiceOffer tracy{"Microsoft Tracy Desktop - Chinese(Traditional, HongKong SAR)", zh};
    const VoiceOffer zira{"Microsoft Zira Desktop - English (United States)", en};
    QTest::newRow("Hanhan among China's and Hong Kong's")
        << QList<VoiceOffer>{huihui, tracy, hanhan, zira} << hanhan.name;
    QTest::newRow("OneCore's Yating by name")
        << QList<VoiceOffer>{huihui, {"Microsoft Yating", zh}} << "Microsoft Yating";
    QTest::newRow("OneCore's Zhiwei by its token's locale")
        << QList<VoiceOffer>{zira,
                             {"Microsoft Zhiwei", speech::localeOfLanguageAttribute("404")},
                             tracy}
        << "Microsoft Zhiwei";
    QTest::newRow("China's before Hong Kong's") << QList<VoiceOffer>{tracy, huihui} << huihui.name;
    QTest::newRow("Hong Kong's Danny rather than none")
        << QList<VoiceOffer>{zira, {"Microsoft Danny Desktop", zh}} << "Microsoft Danny Desktop";
    QTest::newRow("English only") << QList<VoiceOffer>{zira, {"Microsoft David Desktop", en}}
                                  << QString();
  }
  void choosesAWindowsVoice() {
    QFETCH(QList<VoiceOffer>, offers);
    QFETCH(QString, chosen);
    const speech::VoiceChoice choice = speech::chooseVoice(offers);
    QCOMPARE(choice.found() ? offers.at(choice.index).name : QString(), chosen);
    if (choice.found()) QCOMPARE(choice.form, VoiceForm::Characters);
  }

  // The Language attribute of a voice token: hexadecimal identifiers, the first one counts.
  void languageAttribute_data() {
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QLocale>("locale");
    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    QTest::newRow("Taiwan") << "404" << taiwan;
    QTest::newRow("Taiwan, then China") << "404;804" << taiwan;
    QTest::newRow("China") << "804"
                           << QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript,
                                      QLocale::China);
    QTest::newRow("Hong Kong") << "C04"
                               << QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript,
                                          QLocale::HongKong);
    QTest::newRow("not a number") << "zh-TW" << QLocale::c();
    QTest::newRow("empty") << "" << QLocale::c();
  }
  void languageAttribute() {
    QFETCH(QString, attribute);
    QFETCH(QLocale, locale);
    QCOMPARE(speech::localeOfLanguageAttribute(attribute), locale);
  }

  // An engine that does not exist (or a build without Qt's speech module).
  void withoutEngine() {
    Speaker speaker(QStringLiteral("none"));
    QVERIFY(!speaker.available());
    QCOMPARE(speaker.unavailableReason(), Speaker::builtWithSpeech()
                                              ? speech::reasons::noEngine()
                                              : speech::reasons::noSpeechModule());
    everySayIsAnswered(speaker);
  }

  // speech-dispatcher's engine where its server cannot be reached: the engine starts in its own
  // thread (the speaker is still starting when constructed), then fails, and says so. Made to
  // start on request, it stays starting, and starts nothing, until start().
  void speechDispatcherUnreachable_data() {
    QTest::addColumn<bool>("onRequest");
    QTest::newRow("starting at once") << false;
    QTest::newRow("starting on request") << true;
  }
  void speechDispatcherUnreachable() {
    QFETCH(bool, onRequest);
    if (!Speaker::builtWithSpeech()) QSKIP("built without Qt's speech module");
    UnreachableSpeechDispatcher unreachable;
    Speaker speaker(QStringLiteral("speechd"),
                    onRequest ? Speaker::Start::OnRequest : Speaker::Start::AtOnce);
    if (speaker.unavailableReason() == speech::reasons::noEngine())
      QSKIP("Qt's speech-dispatcher plugin is not installed (qt6-speech-speechd-plugin)");
    QSignalSpy availability(&speaker, &Speaker::availabilityChanged);
    QCOMPARE(speaker.unavailableReason(), speech::reasons::engineStarting());
    everySayIsAnswered(speaker);  // while the engine starts
    if (onRequest) {
      QVERIFY(availability.isEmpty());
      QCOMPARE(speaker.unavailableReason(), speech::reasons::engineStarting());
      speaker.start();
    }
    QTRY_COMPARE_WITH_TIMEOUT(speaker.unavailableReason(), speech::reasons::engineFailed(), 20000);
    QVERIFY(!speaker.available());
    QVERIFY(!availability.isEmpty());
    QCOMPARE(availability.last().at(0).toBool(), false);
    everySayIsAnswered(speaker);  // after it failed
  }

  // Closing the window while the engine is still starting: no hang, no crash, nothing after.
  void destroyedWhileStarting() {
    if (!Speaker::builtWithSpeech()) QSKIP("built without Qt's speech module");
    UnreachableSpeechDispatcher unreachable;
    int finishedAfter = 0;
    {
      Speaker speaker(QStringLiteral("speechd"));
      speaker.say(speech::rightAnswer());
      QObject::connect(&speaker, &Speaker::finished, [&] { ++finishedAfter; });
    }
    QCoreApplication::processEvents();
    QCOMPARE(finishedAfter, 0);
  }

#ifdef Q_OS_UNIX
  // A speech-dispatcher that takes the connection and never answers: the engine hangs in its
  // start. The speaker stays unavailable, answers every say(), and its destruction does not hang
  // (the stuck engine thread is left behind).
  void speechDispatcherNeverAnswers() {
    if (!Speaker::builtWithSpeech()) QSKIP("built without Qt's speech module");
    UnreachableSpeechDispatcher server;
    QVERIFY(QDir().mkpath(QFileInfo(server.socketPath()).path()));
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = server.socketPath().toLocal8Bit();
    QVERIFY(size_t(path.size()) < sizeof(address.sun_path));
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    QCOMPARE(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    QCOMPARE(listen(listener, 4), 0);
    {
      Speaker speaker(QStringLiteral("speechd"));
      if (speaker.unavailableReason() == speech::reasons::noEngine()) {
        close(listener);
        QSKIP("Qt's speech-dispatcher plugin is not installed (qt6-speech-speechd-plugin)");
      }
      everySayIsAnswered(speaker);
      QCOMPARE(speaker.unavailableReason(), speech::reasons::engineStarting());
    }
    // As Windows' SAPI engine under Wine: after the wait the box says that there is no voice,
    // words are still answered, and the speaker goes at once.
    QElapsedTimer gone;
    {
      Speaker speaker(QStringLiteral("speechd"));
      speaker.setStartWait(200);
      QSignalSpy availability(&speaker, &Speaker::availabilityChanged);
      QTRY_COMPARE(speaker.unavailableReason(), speech::reasons::engineNoAnswer());
      QVERIFY(!speaker.available());
      QCOMPARE(availability.count(), 1);
      everySayIsAnswered(speaker);
      gone.start();
    }
    QVERIFY2(gone.elapsed() < 1000, qPrintable(QString::number(gone.elapsed())));
    close(listener);
  }
#endif

#ifdef Q_OS_WIN
  // Windows' own engine, as the program makes it. Under Wine, which has no speech engine, its
  // start never returns: the speaker then says that there is no voice, answers every say() and
  // goes at once. On a real Windows it finds a voice or says why not.
  void windowsEngine() {
    if (!Speaker::builtWithSpeech()) QSKIP("built without Qt's speech module");
    const bool underWine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    QElapsedTimer gone;
    {
      Speaker speaker(QStringLiteral("sapi"));
      QVERIFY2(speaker.unavailableReason() != speech::reasons::noEngine(),
               "qtexttospeech_sapi.dll is not beside Qt's plug-ins");
      speaker.setStartWait(1000);
      QTRY_VERIFY_WITH_TIMEOUT(speaker.unavailableReason() != speech::reasons::engineStarting(),
                               15000);
      if (underWine) QCOMPARE(speaker.unavailableReason(), speech::reasons::engineNoAnswer());
      everySayIsAnswered(speaker);
      gone.start();
    }
    QVERIFY2(gone.elapsed() < 3000, qPrintable(QString::number(gone.elapsed())));
  }
#endif
};

QTEST_GUILESS_MAIN(SpeakerTest)
#include "tst_speaker.moc"
