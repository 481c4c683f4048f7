/*
 * Speaks words through a replaceable `Voice` only while speech is on and the voice is available.
 * It keeps the last words for `sayAgain` and counts words in flight, so `wordsEnded` fires when
 * that count returns to zero.
 */
#include "practice/SpokenWords.h"

namespace practice {

SpokenWords::SpokenWords(QObject *parent) : QObject(parent), voice_(makeSilentVoice()) {
  connect(voice_.get(), &Voice::finished, this, &SpokenWords::voiceFinished);
}

SpokenWords::~SpokenWords() = default;

void SpokenWords::setVoice(std::unique_ptr<Voice> voice) {
  voice_->stop();
  // Only `availabilityChanged` is cut. `finished` stays connected, so the end of the stopped words
  // still lowers `pending_`.
  disconnect(voice_.get(), &Voice::availabilityChanged, this, nullptr);
  // The old voice still answers its words with finished(): keep it until the practice goes.
  retired_.push_back(std::move(voice_));
  voice_ = std::move(voice);
  connect(voice_.get(), &Voice::finished, this, &SpokenWords::voiceFinished);
  connect(voice_.get(), &Voice::availabilityChanged, this, [this] {
    emit availabilityChanged();
    emit listeningChanged();
  });
  emit availabilityChanged();
  emit listeningChanged();
  // A voice set after `startVoice` starts at once; before it, the voice waits for `startVoice`.
  if (voiceStarted_) voice_->start();
}

void SpokenWords::startVoice() {
  voiceStarted_ = true;
  voice_->start();
}

bool SpokenWords::voiceAvailable() const {
  return voice_->available();
}

QString SpokenWords::unavailableReason() const {
  return voice_->unavailableReason();
}

void SpokenWords::setSpeakOn(bool on) {
  if (on == speakOn_) return;
  speakOn_ = on;
  if (!on) voice_->stop();
  emit availabilityChanged();
  emit listeningChanged();
}

void SpokenWords::setListenOnly(bool on) {
  if (on == listenOnly_) return;
  listenOnly_ = on;
  emit listeningChanged();
}

bool SpokenWords::speaking() const {
  return speakOn_ && voice_->available();
}

bool SpokenWords::listeningOnly() const {
  return speaking() && listenOnly_;
}

void SpokenWords::say(const speech::Words &words) {
  // The words are kept even when not speaking, so `sayAgain` after speech is switched on repeats
  // them.
  kept_ = words;
  if (!speaking() || words.isEmpty()) return;
  ++pending_;
  voice_->say(words);
}

void SpokenWords::sayAgain() {
  if (kept_.isEmpty()) return;
  say(kept_);
}

void SpokenWords::forgetWords() {
  kept_ = {};
}

void SpokenWords::voiceFinished() {
  // A `finished` with nothing pending is ignored, so the count never goes below zero.
  if (pending_ == 0) return;
  // E.g. two `say` calls make `pending_` 2: the first end leaves 1 and no signal, the second emits
  // `wordsEnded`.
  if (--pending_ == 0) emit wordsEnded();
}

}  // namespace practice
