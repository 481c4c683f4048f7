#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "speech/TimeWords.h"

// What the window needs of a voice. The program's is the speaker over Qt's speech module
// (makeSpeakerVoice); a window test gives one of its own and sends finished() when it likes.
//
// The promise the window relies on: every say() is answered by exactly one finished(), later,
// from the event loop; availabilityChanged() comes whenever available() or the reason changes.
class Voice : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual bool available() const = 0;
  // Empty while available; otherwise what is missing, for a tooltip.
  virtual QString unavailableReason() const = 0;
  virtual void say(const speech::Words &words) = 0;
  // Silences the words being said; their finished() still comes.
  virtual void stop() = 0;
  // Starts the engine behind the voice, where it has one that waits for this (the speaker's):
  // until then it is not available. The practice calls it once its first question is on screen.
  virtual void start() {}

 signals:
  void availabilityChanged(bool available);
  void finished();
};

// The speaker over Qt's speech module with the system's default engine, or with the engine of
// that plugin name ("none" or any unknown name: a voice that is never available). Its engine
// starts with start().
std::unique_ptr<Voice> makeSpeakerVoice(const QString &engineName = QString());

// A voice that is never available and says nothing: the window's voice until it is given one.
std::unique_ptr<Voice> makeSilentVoice();
