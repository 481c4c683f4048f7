/*
 * Makes the window's Voice: makeSpeakerVoice wraps a Speaker, or gives a silent voice when the
 * machine has no sound output, and makeSilentVoice always gives a silent one. Both kinds answer
 * each say() with one later finished(). The speaker voice passes its Speaker's signals on
 * unchanged, and the silent one queues finished() on the event loop.
 */
#include "speech/Voice.h"

#include <QTimer>

#include "speech/SoundOutput.h"
#include "speech/Speaker.h"

namespace {

class SpeakerVoice : public Voice {
 public:
  explicit SpeakerVoice(const QString &engineName)
      : speaker_(new speech::Speaker(engineName, speech::Speaker::Start::OnRequest, this)) {
    connect(speaker_, &speech::Speaker::availabilityChanged, this, &Voice::availabilityChanged);
    connect(speaker_, &speech::Speaker::finished, this, &Voice::finished);
  }
  bool available() const override { return speaker_->available(); }
  QString unavailableReason() const override { return speaker_->unavailableReason(); }
  void say(const speech::Words &words) override { speaker_->say(words); }
  void stop() override { speaker_->stop(); }
  void start() override { speaker_->start(); }

 private:
  speech::Speaker *speaker_;
};

// Never available, for the reason given.
class SilentVoice : public Voice {
 public:
  explicit SilentVoice(const QString &reason = speech::reasons::noEngine()) : reason_(reason) {}
  bool available() const override { return false; }
  QString unavailableReason() const override { return reason_; }
  // A zero-delay single shot sends finished() from the event loop, never from inside say().
  void say(const speech::Words &) override { QTimer::singleShot(0, this, &Voice::finished); }
  void stop() override {}

 private:
  QString reason_;
};

}  // namespace

std::unique_ptr<Voice> makeSpeakerVoice(const QString &engineName) {
  // With nowhere to play sound the words would end unheard: the box says what is missing.
  if (!speech::soundOutputOnThisMachine())
    return std::make_unique<SilentVoice>(speech::reasons::noSoundDevice());
  return std::make_unique<SpeakerVoice>(engineName);
}

std::unique_ptr<Voice> makeSilentVoice() {
  return std::make_unique<SilentVoice>();
}
