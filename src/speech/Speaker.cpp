#include "speech/Speaker.h"

#include "speech/VoiceChoice.h"

#ifdef VANTOR_HAVE_TEXTTOSPEECH
#include <QTextToSpeech>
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

// The engine and what the Speaker knows of its state.
struct Speaker::Engine {
  Speaker *speaker;
  QTextToSpeech *tts = nullptr;  // owned by the Speaker as its child
  bool voiceChosen = false;
  bool heardSpeaking = false;  // the engine has started on the words now pending

  // The engine goes before the Speaker's other members, so none of its signals reaches them.
  ~Engine() { delete tts; }

  Engine(Speaker *owner, const QString &engineName) : speaker(owner) {
    if (QTextToSpeech::availableEngines().isEmpty() ||
        (!engineName.isEmpty() && !QTextToSpeech::availableEngines().contains(engineName))) {
      speaker->setUnavailable(reasons::noEngine());
      return;
    }
    tts =
        engineName.isEmpty() ? new QTextToSpeech(speaker) : new QTextToSpeech(engineName, speaker);
    QObject::connect(tts, &QTextToSpeech::stateChanged, speaker,
                     [this](QTextToSpeech::State state) { stateChanged(state); });
    QObject::connect(tts, &QTextToSpeech::errorOccurred, speaker,
                     [this](QTextToSpeech::ErrorReason reason, const QString &) {
                       if (reason == QTextToSpeech::ErrorReason::Playback)
                         speaker->setUnavailable(reasons::noSoundDevice());
                       if (speaker->m_speaking) speaker->wordsEnded();
                     });
    speaker->setUnavailable(reasons::engineStarting());
    stateChanged(tts->state());
  }

  void stateChanged(QTextToSpeech::State state) {
    if (state == QTextToSpeech::Error) {
      if (!voiceChosen) speaker->setUnavailable(reasons::engineFailed());
      if (speaker->m_speaking) speaker->wordsEnded();
      return;
    }
    if (!voiceChosen && state == QTextToSpeech::Ready) chooseVoice();
    if (!speaker->m_speaking) return;
    if (state == QTextToSpeech::Speaking) heardSpeaking = true;
    if (state == QTextToSpeech::Ready && heardSpeaking) speaker->wordsEnded();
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
    const VoiceChoice choice = speech::chooseVoice(offers);
    if (!choice.found()) {
      tts->setLocale(startLocale);
      speaker->setUnavailable(reasons::noMandarinVoice());
      return;
    }
    const QVoice &voice = voices[choice.index];
    tts->setLocale(voice.locale());
    tts->setVoice(voice);
    speaker->setAvailable(voice.name(), choice.form == VoiceForm::Pinyin);
  }

  void say(const QString &text) {
    heardSpeaking = tts->state() == QTextToSpeech::Speaking;
    tts->say(text);
  }

  void stop() {
    if (tts) tts->stop();
  }
};

#else

// Built without Qt's speech module: nothing to start.
struct Speaker::Engine {
  Engine(Speaker *speaker, const QString &) { speaker->setUnavailable(reasons::noSpeechModule()); }
  void say(const QString &) {}
  void stop() {}
};

#endif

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
  m_engine->say(m_usesPinyin ? words.pinyin : words.characters);
}

void Speaker::stop() {
  if (!m_speaking) return;
  m_engine->stop();
  wordsEnded();
}

void Speaker::wordsEnded() {
  if (!m_speaking) return;
  m_speaking = false;
  m_guard.stop();
  // Later, from the event loop: whoever waits may call say() again from its slot.
  QMetaObject::invokeMethod(this, &Speaker::finished, Qt::QueuedConnection);
}

void Speaker::setUnavailable(const QString &reason) {
  const bool changed = m_available;
  m_available = false;
  m_reason = reason;
  if (changed) emit availableChanged(false);
}

void Speaker::setAvailable(const QString &voiceName, bool usesPinyin) {
  m_voiceName = voiceName;
  m_usesPinyin = usesPinyin;
  m_reason.clear();
  if (!m_available) {
    m_available = true;
    emit availableChanged(true);
  }
}

}  // namespace speech
