#include "speech/Speaker.h"

#include "speech/VoiceChoice.h"
#include "speech/WindowsVoices.h"

#ifdef VANTOR_HAVE_TEXTTOSPEECH
#include <QAtomicInteger>
#include <QDataStream>
#include <QIODevice>
#include <QMutex>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>
#include <algorithm>
#include <memory>
#include <vector>
#endif

namespace speech {

namespace reasons {
QString noSpeechModule() {
  return QStringLiteral("這個版本沒有語音功能");
}
QString noEngine() {
  return QStringLiteral("找不到語音引擎");
}
QString engineStarting() {
  return QStringLiteral("語音引擎正在啟動");
}
QString engineFailedOn(Platform platform) {
  return platform == Platform::Windows
             ? QStringLiteral("語音引擎無法啟動")
             : QStringLiteral("語音引擎無法啟動（請確認已安裝 speech-dispatcher）");
}
QString noMandarinVoiceOn(Platform platform) {
  return platform == Platform::Windows
             ? QStringLiteral("沒有國語語音（請在 Windows 的「語音」設定加裝中文（台灣）語音）")
             : QStringLiteral("沒有國語語音");
}
QString engineFailed() {
  return engineFailedOn(thisPlatform);
}
QString noMandarinVoice() {
  return noMandarinVoiceOn(thisPlatform);
}
QString engineNoAnswer() {
  return QStringLiteral("沒有可用的語音：語音引擎沒有回應");
}
QString noSoundDevice() {
  return QStringLiteral("沒有音效裝置");
}
}  // namespace reasons

#ifdef VANTOR_HAVE_TEXTTOSPEECH

// The engine runs in a thread of its own: starting speech-dispatcher's engine connects to (and
// may first start) the speech-dispatcher server, which takes seconds and, with a server that is
// stuck, may never end; the window must wait for none of it. The engine thread owns the
// QTextToSpeech. The Speaker talks to it only by queued calls both ways, each utterance carrying
// a serial number so that the end of words already cut off is not taken for the end of the words
// now said.
//
// What the engine thread uses is shared, so that it outlives a Speaker destroyed while the
// engine is stuck: that Speaker leaves the thread behind rather than wait for it.
struct EngineCore {
  QMutex mutex;
  Speaker *speaker = nullptr;  // null once the Speaker is gone; under the mutex

  // Set once the engine's construction returned (on Wine, SAPI's never does).
  QAtomicInteger<int> constructed = 0;

  // Engine thread only:
  QTextToSpeech *tts = nullptr;
  bool voiceChosen = false;
  quint64 serialNow = 0;       // the utterance the engine is on
  bool heardSpeaking = false;  // the engine has started on it

  // Runs fn(speaker) later on the Speaker's thread, unless the Speaker is gone by then.
  template <typename Fn>
  void toSpeaker(Fn fn) {
    QMutexLocker lock(&mutex);
    if (!speaker) return;
    Speaker *target = speaker;
    QMetaObject::invokeMethod(
        target, [target, fn] { fn(target); }, Qt::QueuedConnection);
  }

  void start(QObject *context, const QString &engineName) {
    tts =
        engineName.isEmpty() ? new QTextToSpeech(context) : new QTextToSpeech(engineName, context);
    constructed.storeRelease(1);
    QObject::connect(tts, &QTextToSpeech::stateChanged, context,
                     [this](QTextToSpeech::State state) { stateChanged(state); });
    QObject::connect(tts, &QTextToSpeech::errorOccurred, context,
                     [this](QTextToSpeech::ErrorReason reason, const QString &) {
                       const quint64 serial = serialNow;
                       const bool noDevice = reason == QTextToSpeech::ErrorReason::Playback;
                       toSpeaker([serial, noDevice](Speaker *s) {
                         if (noDevice) s->setUnavailable(reasons::noSoundDevice());
                         s->engineEnded(serial);
                       });
                     });
    stateChanged(tts->state());
  }

  void stateChanged(QTextToSpeech::State state) {
    if (!voiceChosen) {
      // Still starting: Ready means up, Error means it will not come up.
      if (state == QTextToSpeech::Ready) chooseVoice();
      if (state == QTextToSpeech::Error)
        toSpeaker([](Speaker *s) { s->setUnavailable(reasons::engineFailed()); });
      return;
    }
    if (state == QTextToSpeech::Speaking) heardSpeaking = true;
    const bool ended =
        state == QTextToSpeech::Error || (state == QTextToSpeech::Ready && heardSpeaking);
    if (!ended) return;
    heardSpeaking = false;
    const quint64 serial = serialNow;
    toSpeaker([serial](Speaker *s) { s->engineEnded(serial); });
  }

  // Looks through the voices of every locale the engine offers: speech-dispatcher files
  // espeak-ng's pinyin voice under the locale "C", not under Chinese.
  void chooseVoice() {
    voiceChosen = true;
    QList<QVoice> voices;
    QList<VoiceOffer> offers;
    const QLocale startLocale = tts->locale();
    for (const QLocale &locale : tts->availableLocales()) {
      tts->setLocale(locale);
      for (const QVoice &voice : tts->availableVoices()) {
        voices << voice;
        offers << VoiceOffer{voice.name(), voice.locale()};
      }
    }
    // Windows' newer voices, which SAPI does not list but takes by their tokens.
    if (tts->engine() == QLatin1String("sapi")) {
      for (const VoiceToken &token : oneCoreVoiceTokens()) {
        const bool listed = std::any_of(offers.cbegin(), offers.cend(),
                                        [&](const VoiceOffer &o) { return o.name == token.name; });
        if (listed) continue;
        voices << voiceOfToken(token);
        offers << VoiceOffer{token.name, token.locale};
      }
    }
    const VoiceChoice choice = speech::chooseVoice(offers);
    if (!choice.found()) {
      tts->setLocale(startLocale);
      toSpeaker([](Speaker *s) { s->setUnavailable(reasons::noMandarinVoice()); });
      return;
    }
    const QVoice voice = voices[choice.index];
    tts->setLocale(voice.locale());
    tts->setVoice(voice);
    const bool pinyin = choice.form == VoiceForm::Pinyin;
    toSpeaker([name = voice.name(), pinyin](Speaker *s) { s->setAvailable(name, pinyin); });
  }

  // A voice for a SAPI token by its registry path (the engine keeps the path as the voice's
  // data). QVoice has no public constructor: it is read from the stream form Qt writes.
  static QVoice voiceOfToken(const VoiceToken &token) {
    QByteArray bytes;
    {
      QDataStream out(&bytes, QIODevice::WriteOnly);
      out << token.name << token.locale << int(QVoice::Unknown) << int(QVoice::Other)
          << QVariant(token.id);
    }
    QDataStream in(bytes);
    QVoice voice;
    in >> voice;
    return voice;
  }

  void say(quint64 serial, const QString &text) {
    serialNow = serial;
    heardSpeaking = false;
    if (tts) tts->say(text);
  }

  void stop() {
    heardSpeaking = false;
    if (tts) tts->stop();
  }
};

// Engine threads left behind stuck in their start. They stay listed, so that their memory is
// still known, until a later look finds them finished.
void leaveBehind(QThread *thread) {
  static auto *left = new std::vector<QThread *>;
  const auto finished = std::remove_if(left->begin(), left->end(), [](QThread *t) {
    if (!t->isFinished()) return false;
    delete t;
    return true;
  });
  left->erase(finished, left->end());
  left->push_back(thread);
}

// The Speaker's side of the engine.
struct Speaker::Engine {
  std::shared_ptr<EngineCore> core = std::make_shared<EngineCore>();
  QString name;                // of the engine to start
  bool startable = false;      // there is an engine, not started yet
  QThread *thread = nullptr;   // none until the engine starts, or when there is none
  QObject *context = nullptr;  // lives in the engine thread

  Engine(Speaker *owner, const QString &engineName) {
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty() || (!engineName.isEmpty() && !engines.contains(engineName))) {
      owner->setUnavailable(reasons::noEngine());
      return;
    }
    owner->setUnavailable(reasons::engineStarting());
    core->speaker = owner;
    name = engineName;
    startable = true;
  }

  void start() {
    if (!startable) return;
    startable = false;
    thread = new QThread;
    thread->setObjectName(QStringLiteral("speech engine"));
    context = new QObject;
    context->moveToThread(thread);
    thread->start();
    QMetaObject::invokeMethod(context, [core = core, context = context, engineName = name] {
      core->start(context, engineName);
    });
  }

  ~Engine() {
    if (!thread) return;
    {
      QMutexLocker lock(&core->mutex);
      core->speaker = nullptr;
    }
    QMetaObject::invokeMethod(context, [core = core, context = context] {
      delete core->tts;
      core->tts = nullptr;
      context->deleteLater();  // when the thread ends
      QThread::currentThread()->quit();
    });
    // An engine stuck in its start (a speech-dispatcher that does not answer, SAPI under Wine)
    // would hold the window open: it is left behind at once, to end with the process; one that
    // started gets a moment to stop.
    if (thread->wait(core->constructed.loadAcquire() ? 2000 : 50))
      delete thread;
    else
      leaveBehind(thread);
  }

  void say(quint64 serial, const QString &text) {
    if (!thread) return;
    QMetaObject::invokeMethod(context, [core = core, serial, text] { core->say(serial, text); });
  }

  void stop() {
    if (!thread) return;
    QMetaObject::invokeMethod(context, [core = core] { core->stop(); });
  }
};

#else

// Built without Qt's speech module: nothing to start.
struct Speaker::Engine {
  Engine(Speaker *speaker, const QString &) { speaker->setUnavailable(reasons::noSpeechModule()); }
  void start() {}
  void say(quint64, const QString &) {}
  void stop() {}
};

#endif

bool Speaker::builtWithSpeech() {
#ifdef VANTOR_HAVE_TEXTTOSPEECH
  return true;
#else
  return false;
#endif
}

Speaker::Speaker(QObject *parent) : Speaker(QString(), parent) {}

Speaker::Speaker(const QString &engineName, QObject *parent)
    : Speaker(engineName, Start::AtOnce, parent) {}

Speaker::Speaker(const QString &engineName, Start start, QObject *parent) : QObject(parent) {
  m_guard.setSingleShot(true);
  m_guard.setInterval(defaultGuardMs);
  connect(&m_guard, &QTimer::timeout, this, [this] {
    if (m_engine) m_engine->stop();
    wordsEnded();
  });
  // An engine that never finishes starting: the box says that there is no voice.
  m_startWait.setSingleShot(true);
  m_startWait.setInterval(defaultStartWaitMs);
  connect(&m_startWait, &QTimer::timeout, this, [this] {
    if (m_reason == reasons::engineStarting()) setUnavailable(reasons::engineNoAnswer());
  });
  m_engine = std::make_unique<Engine>(this, engineName);
  if (start == Start::AtOnce) this->start();
}

Speaker::~Speaker() = default;

void Speaker::start() {
  if (m_startRequested) return;
  m_startRequested = true;
  m_engine->start();
  if (m_reason == reasons::engineStarting()) m_startWait.start();
}

void Speaker::say(const Words &words) {
  if (m_speaking) {
    m_engine->stop();
    wordsEnded();
  }
  m_speaking = true;
  m_guard.start();
  if (!m_available || words.isEmpty()) {
    wordsEnded();
    return;
  }
  m_engine->say(++m_serial, m_usesPinyin ? words.pinyin : words.characters);
}

void Speaker::stop() {
  if (!m_speaking) return;
  m_engine->stop();
  wordsEnded();
}

void Speaker::engineEnded(quint64 serial) {
  if (serial == m_serial) wordsEnded();
}

void Speaker::wordsEnded() {
  if (!m_speaking) return;
  m_speaking = false;
  m_guard.stop();
  // Later, from the event loop: whoever waits may call say() again from its slot.
  QMetaObject::invokeMethod(this, &Speaker::finished, Qt::QueuedConnection);
}

void Speaker::setUnavailable(const QString &reason) {
  if (!m_available && m_reason == reason) return;
  m_available = false;
  m_reason = reason;
  emit availabilityChanged(false);
}

void Speaker::setAvailable(const QString &voiceName, bool usesPinyin) {
  m_startWait.stop();
  m_voiceName = voiceName;
  m_usesPinyin = usesPinyin;
  if (m_available) return;
  m_available = true;
  m_reason.clear();
  emit availabilityChanged(true);
}

}  // namespace speech
