#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "speech/TimeWords.h"
#include "speech/Voice.h"

// The words the practice says: through a voice, while speaking is switched on and the voice can
// speak. It keeps the last words for saying again, and counts the words said and not yet
// finished, so that the next question can wait until they end (wordsPending(), wordsEnded()).
namespace practice {

class SpokenWords : public QObject {
  Q_OBJECT

 public:
  // With a voice that never speaks until setVoice().
  explicit SpokenWords(QObject *parent = nullptr);
  ~SpokenWords() override;

  // Takes the voice to speak with; the words of the old one are stopped (their end still counts).
  // After startVoice() a new voice is started at once.
  void setVoice(std::unique_ptr<Voice> voice);
  // Starts the voice's engine (the practice calls it once its first question is on screen).
  void startVoice();
  bool voiceAvailable() const;
  // Empty while the voice can speak; otherwise what is missing.
  QString unavailableReason() const;

  // The pupil's choices: to hear the time at all, and to hear the set-the-clock question
  // rather than read it. Switching speech off silences the words being said.
  void setSpeakOn(bool on);
  void setListenOnly(bool on);

  // Speaking is on and the voice can speak.
  bool speaking() const;
  // Speaking, and the pupil chose to hear the question rather than read it.
  bool listeningOnly() const;

  // Says the words when speaking, and keeps them for sayAgain().
  void say(const speech::Words &words);
  // Says the kept words again (nothing when there are none or when not speaking).
  void sayAgain();
  // A new question: words of the last one are no longer said again.
  void forgetWords();
  bool wordsPending() const { return pending_ > 0; }

 signals:
  // The last words said have ended: nothing is being said any more.
  void wordsEnded();
  // What voiceAvailable(), unavailableReason() or speaking() give may have changed.
  void availabilityChanged();
  // What listeningOnly() gives may have changed.
  void listeningChanged();

 private:
  void voiceFinished();

  std::unique_ptr<Voice> voice_;
  std::vector<std::unique_ptr<Voice>> retired_;  // old voices whose words may still end
  speech::Words kept_;
  int pending_ = 0;
  bool speakOn_ = false;
  bool listenOnly_ = false;
  bool voiceStarted_ = false;
};

}  // namespace practice
