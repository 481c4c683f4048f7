#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "speech/TimeWords.h"

// Says the program's words aloud through Qt's speech module (QTextToSpeech): on Linux through
// speech-dispatcher with espeak-ng's Mandarin pinyin voice, given the pinyin; where the system has
// a Chinese voice (Windows), given the characters. Built without Qt's speech module, a Speaker is
// simply never available.
//
// For the window:
// - Create one Speaker and keep it. The engine starts in a thread of its own after construction
//   (or, made with Start::OnRequest, after start()) and may take seconds (speech-dispatcher may
//   have to be started first); until then, and whenever it cannot speak, available() is false
//   and unavailableReason() says why, in words for a tooltip (the check box's). Where there is
//   no engine at all, the reason says so at once. availabilityChanged() comes whenever either
//   changes: the engine came up, failed to start, or found no sound device while speaking. Words
//   given before the engine is up are not said (their finished() comes at once).
// - An engine still starting defaultStartWaitMs (10 s) after it was started is taken for one
//   that never will (Windows' SAPI engine under Wine): unavailableReason() then says that there
//   is no voice.
// - Destroying the Speaker waits a moment (at most 2 s) for a started engine's thread to end; an
//   engine stuck in its start is left behind at once, to end with the process.
// - say(words) speaks the words and returns at once; it never blocks. Every say() is answered by
//   exactly one finished(), always later from the event loop (never from inside say()): when the
//   words end, when they are cut off by stop() or by the next say(), when they cannot be spoken
//   (no engine, no voice, an error), and at the latest after guardInterval() (6 s) in case the
//   engine never reports the end. So the window may wait for finished() before the next question.
// - stop() silences the words being spoken (their finished() still comes); it does nothing when
//   nothing is being said.
namespace speech {

struct EngineCore;

class Speaker : public QObject {
  Q_OBJECT

 public:
  // When the engine starts: with the Speaker, or when start() is called (the window starts it
  // once its first question is on screen, so that the engine's start does not compete with it).
  enum class Start { AtOnce, OnRequest };

  // The system's default engine (speech-dispatcher on Linux, the system's own on Windows).
  explicit Speaker(QObject *parent = nullptr);
  // An engine by its Qt plugin name ("speechd", "sapi", "winrt"...; empty: the default); an
  // unknown name gives a Speaker without engine.
  explicit Speaker(const QString &engineName, QObject *parent = nullptr);
  Speaker(const QString &engineName, Start start, QObject *parent = nullptr);
  ~Speaker() override;

  // Starts the engine of a Speaker made with Start::OnRequest; does nothing after the first call,
  // for a Speaker that started at once, or without an engine.
  void start();

  // Whether the program was built with Qt's speech module at all.
  static bool builtWithSpeech();

  bool available() const { return m_available; }
  // Empty while available; otherwise, in Traditional Chinese, what is missing.
  QString unavailableReason() const { return m_reason; }
  // Words were given and their finished() has not been sent yet.
  bool speaking() const { return m_speaking; }
  // The voice in use ("Chinese (Mandarin, latin as Pinyin)"), and whether it is given pinyin.
  QString voiceName() const { return m_voiceName; }
  bool usesPinyin() const { return m_usesPinyin; }

  void say(const Words &words);
  void stop();

  static constexpr int defaultGuardMs = 6000;
  int guardInterval() const { return m_guard.interval(); }
  void setGuardInterval(int ms) { m_guard.setInterval(ms); }
  // How long the engine may take to start before the speaker says that there is no voice
  // (engineNoAnswer); it still becomes available should the engine come up later.
  static constexpr int defaultStartWaitMs = 10000;
  void setStartWait(int ms) { m_startWait.setInterval(ms); }

 signals:
  void availabilityChanged(bool available);
  void finished();

 private:
  struct Engine;
  friend struct Engine;
  friend struct EngineCore;

  void setUnavailable(const QString &reason);
  void setAvailable(const QString &voiceName, bool usesPinyin);
  // The words now being said have ended, one way or another.
  void wordsEnded();
  // The engine reports the end of the words with this serial number.
  void engineEnded(quint64 serial);

  std::unique_ptr<Engine> m_engine;
  QTimer m_guard;
  QTimer m_startWait;
  bool m_startRequested = false;
  bool m_available = false;
  QString m_reason;
  QString m_voiceName;
  bool m_usesPinyin = false;
  bool m_speaking = false;
  quint64 m_serial = 0;  // of the words last handed to the engine
};

// The reasons unavailableReason() gives.
namespace reasons {
QString noSpeechModule();  // the program was built without Qt's speech module
QString noEngine();        // no speech engine plugin, or the named one does not exist
QString engineStarting();  // the engine has not finished starting yet
QString engineFailed();    // the engine could not start (speech-dispatcher not running ...)
QString noMandarinVoice();
// What those two say on each platform (the window's built-in face holds the characters of all).
enum class Platform { Windows, Other };
#ifdef Q_OS_WIN
constexpr Platform thisPlatform = Platform::Windows;
#else
constexpr Platform thisPlatform = Platform::Other;
#endif
QString engineFailedOn(Platform platform);
QString noMandarinVoiceOn(Platform platform);
QString noSoundDevice();
QString engineNoAnswer();  // the engine has not finished starting after defaultStartWaitMs
}  // namespace reasons

}  // namespace speech
