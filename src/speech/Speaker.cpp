#include "speech/Speaker.h"

#include "speech/VoiceChoice.h"

#ifdef VANTOR_HAVE_TEXTTOSPEECH
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>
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
QString engineFailed() {
  return QStringLiteral("語音引擎無法啟動（請確認已安裝 speech-dispatcher）");
}
QString noMandarinVoice() {
  return QStringLiteral("沒有國語語音");
}
QString noSoundDevice() {
  return QStringLiteral("沒有音效裝置");
}
}  // namespace reasons

#ifdef VANTOR_HAVE_TEXTTOSPEECH

// The engine runs in a thread of its own: starting speech-dispatcher's engine connects to (and
// may first start) the speech-dispatcher server, which takes seconds, and the window must not
// wait for it. The engine thread owns the QTextToSpeech; the Speaker talks to it only by queued
// calls both ways, each spoken utterance carrying a serial number so that the end of words
// already cut off is not taken for the end of the words now said.
struct Speaker::Engine {
  Speaker *speaker;
  QThread thread;
  QObject *context;  // lives in the engine thread; the QTextToSpeech is its child
  QTextToSpeech *tts = nullptr;
  // Engine thread only:
  quint64 serialNow = 0;       // the utterance the engine is on
  bool heardSpeaking = false;  // the engine has started on it

  Engine(Speaker *owner, const QString &engineName) : speaker(owner), context(new QObject) {
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty() || (!engineName.isEmpty() && !engines.contains(engineName))) {
      speaker->setUnavailable(reasons::noEngine());
      return;
    }
    speaker->setUnavailable(reasons::engineStarting());
    context->moveToThread(&thread);
    thread.setObjectName(QStringLiteral("speech engine"));
    thread.start();
    QMetaObject::invokeMethod(context, [this, engineName] { startEngine(engineName); });
  }

  ~Engine() {
    if (thread.isRunning()) {
      QMetaObject::invokeMethod(
          context,
          [this] {
            delete tts;
            tts = nullptr;
          },
          Qt::BlockingQueuedConnection);
      thread.quit();
      thread.wait();
    }
    delete context;
  }

  // Speaker side: runs fn on the Speaker's thread, unless the Speaker is gone by then.
  template <typename Fn>
  void toSpeaker(Fn fn) {
    QMetaObject::invokeMethod(speaker, fn, Qt::QueuedConnection);
  }

  // Engine thread from here to the end of the engine's calls.
  void startEngine(const QString &engineName) {
    tts =
        engineName.isEmpty() ? new QTextToSpeech(context) : new QTextToSpeech(engineName, context);
    QObject::connect(tts, &QTextToSpeech::stateChanged, context,
                     [this](QTextToSpeech::State state) { stateChanged(state); });
    QObject::connect(tts, &QTextToSpeech::errorOccurred, context,
                     [this](QTextToSpeech::ErrorReason reason, const QString &) {
                       const quint64 serial = serialNow;
                       const bool noDevice = reason == QTextToSpeech::ErrorReason::Playback;
                       toSpeaker([this, serial, noDevice] {
                         if (noDevice) speaker->setUnavailable(reasons::noSoundDevice());
                         speaker->engineEnded(serial);
                       });
                     });
    if (tts->state() == QTextToSpeech::Ready) {
      chooseVoice();
    } else if (tts->state() == QTextToSpeech::Error) {
      toSpeaker([this] { speaker->setUnavailable(reasons::engineFailed()); });
    }
    // Otherwise the engine is still starting: stateChanged() carries on.
  }

  void stateChanged(QTextToSpeech::State state) {
    if (!voiceChosen) {
      if (state == QTextToSpeech::Ready) chooseVoice();
      if (state == QTextToSpeech::Error)
        toSpeaker([this] { speaker->setUnavailable(reasons::engineFailed()); });
      return;
    }
    if (state == QTextToSpeech::Speaking) heardSpeaking = true;
    const bool ended =
        state == QTextToSpeech::Error || (state == QTextToSpeech::Ready && heardSpeaking);
    if (!ended) return;
    heardSpeaking = false;
    const quint64 serial = serialNow;
    toSpeaker([this, serial] { speaker->engineEnded(serial); });
  }

  bool voiceChosen = false;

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
    const VoiceChoice choice = speech::chooseVoice(offers);
    if (!choice.found()) {
      tts->setLocale(startLocale);
      toSpeaker([this] { speaker->setUnavailable(reasons::noMandarinVoice()); });
      return;
    }
    const QVoice voice = voices[choice.index];
    tts->setLocale(voice.locale());
    tts->setVoice(voice);
    const bool pinyin = choice.form == VoiceForm::Pinyin;
    toSpeaker([this, name = voice.name(), pinyin] { speaker->setAvailable(name, pinyin); });
  }

  // Speaker side: hands the words to the engine thread.
  void say(quint64 serial, const QString &text) {
    QMetaObject::invokeMethod(context, [this, serial, text] {
      serialNow = serial;
      heardSpeaking = false;
      if (tts) tts->say(text);
    });
  }

  void stop() {
    QMetaObject::invokeMethod(context, [this] {
      heardSpeaking = false;
      if (tts) tts->stop();
    });
  }
};

#else

// Built without Qt's speech module: nothing to start.
struct Speaker::Engine {
  Engine(Speaker *speaker, const QString &) { speaker->setUnavailable(reasons::noSpeechModule()); }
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

Speaker::Speaker(const QString &engineName, QObject *parent) : QObject(parent) {
  m_guard.setSingleShot(true);
  m_guard.setInterval(defaultGuardMs);
  connect(&m_guard, &QTimer::timeout, this, [this] {
    if (m_engine) m_engine->stop();
    wordsEnded();
  });
  m_engine = std::make_unique<Engine>(this, engineName);
}

Speaker::~Speaker() = default;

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
  m_voiceName = voiceName;
  m_usesPinyin = usesPinyin;
  if (m_available) return;
  m_available = true;
  m_reason.clear();
  emit availabilityChanged(true);
}

}  // namespace speech
