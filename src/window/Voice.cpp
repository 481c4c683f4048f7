/*
 * Two Voice implementations behind factory functions. SpeakerVoice hands every call to a
 * speech::Speaker it owns as a child and forwards that speaker's availabilityChanged and finished
 * signals. SilentVoice is never available and reports the no-engine reason.
 */
#include "window/Voice.h"

#include <QTimer>

#include "speech/Speaker.h"

namespace {

class SpeakerVoice : public Voice {
 public:
  explicit SpeakerVoice(const QString &engineName)
      : speaker_(engineName.isEmpty() ? new speech::Speaker(this)
                                      : new speech::Speaker(engineName, this)) {
    connect(speaker_, &speech::Speaker::availabilityChanged, this, &Voice::availabilityChanged);
    connect(speaker_, &speech::Speaker::finished, this, &Voice::finished);
  }
  bool available() const override { return speaker_->available(); }
  QString unavailableReason() const override { return speaker_->unavailableReason(); }
  void say(const speech::Words &words) override { speaker_->say(words); }
  void stop() override { speaker_->stop(); }

 private:
  speech::Speaker *speaker_;
};

class SilentVoice : public Voice {
 public:
  bool available() const override { return false; }
  QString unavailableReason() const override { return speech::reasons::noEngine(); }
  // finished is queued for the event loop, so a caller still gets it, only after say has returned.
  void say(const speech::Words &) override { QTimer::singleShot(0, this, &Voice::finished); }
  void stop() override {}
};

}  // namespace

std::unique_ptr<Voice> makeSpeakerVoice(const QString &engineName) {
  return std::make_unique<SpeakerVoice>(engineName);
}

std::unique_ptr<Voice> makeSilentVoice() {
  return std::make_unique<SilentVoice>();
}
