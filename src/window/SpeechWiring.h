#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "exercise/Levels.h"
#include "speech/TimeWords.h"
#include "speech/Voice.h"

class QCheckBox;
class QPushButton;
class QWidget;

// The window's spoken words: the box "說出時間" (Alt+S), the box "只用聽的" shown with the
// set-the-clock practice, the speaker button beside the question and F5, which say the words
// again. Both boxes are remembered between runs. A box is off at start unless it was ticked in
// an earlier run; "說出時間" is disabled, with the reason as its tooltip, while the voice cannot
// speak.
//
// It counts the words said and not yet finished, so that the window can hold the next question
// until they end (wordsPending(), wordsEnded()).
class SpeechWiring : public QObject {
  Q_OBJECT

 public:
  // Makes the controls on the form, with a voice that never speaks until setVoice().
  explicit SpeechWiring(QWidget *form);
  ~SpeechWiring() override;

  // Takes the voice to speak with; the words of the old one are stopped (their end still counts).
  void setVoice(std::unique_ptr<Voice> voice);

  // The box is ticked and the voice can speak.
  bool speaking() const;
  // Speaking, and the pupil chose to hear the set-the-clock question rather than read it.
  bool listeningOnly() const;

  // Says the words when speaking, and keeps them for F5 and the speaker button.
  void say(const speech::Words &words);
  // Says the kept words again (nothing when there are none or when not speaking).
  void sayAgain();
  // A new question: words of the last one are no longer said again.
  void forgetWords();

  bool wordsPending() const { return pending_ > 0; }

  // The "只用聽的" box is shown while the set-the-clock practice is chosen.
  void setPracticeShown(bool shown);

  QCheckBox *cbSpeak = nullptr;       // 說出時間
  QCheckBox *cbListenOnly = nullptr;  // 只用聽的
  QPushButton *btnSay = nullptr;      // the speaker button

 signals:
  // The last words said have ended: nothing is being said any more.
  void wordsEnded();
  // What listeningOnly() gives may have changed.
  void listeningChanged();

 private:
  void voiceFinished();
  void showAvailability();
  void remember() const;

  std::unique_ptr<Voice> voice_;
  std::vector<std::unique_ptr<Voice>> retired_;  // old voices whose words may still end
  speech::Words kept_;
  int pending_ = 0;
};

// How half past is said at a level: 三點半 where the level counts hours, halves and quarters,
// 三點三十分 where it counts minutes, the number the pupil types.
speech::HalfPast halfPastAt(exercise::Level level);
