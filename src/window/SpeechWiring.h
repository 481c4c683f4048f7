#pragma once

#include <QObject>

class QCheckBox;
class QPushButton;
class QWidget;
namespace practice {
class SpokenWords;
}

// The window's boxes and keys for the spoken words: "說出時間" (Alt+S), "只用聽的" (shown with
// the set-the-clock practice), the speaker button beside the question and F5, which say the words
// again. Both boxes are remembered between runs: a box is off at start unless it was ticked in an
// earlier run. "說出時間" is disabled, with the reason as its tooltip, while the voice cannot
// speak.
class SpeechWiring : public QObject {
  Q_OBJECT

 public:
  SpeechWiring(QWidget *form, QCheckBox *speak, QCheckBox *listenOnly, QPushButton *sayAgain,
               practice::SpokenWords &words);

  // "只用聽的" is shown while the set-the-clock practice is chosen.
  void setPracticeShown(bool shown);

 private:
  void showAvailability();
  void remember() const;

  QCheckBox *speak_;
  QCheckBox *listenOnly_;
  QPushButton *sayAgain_;
  practice::SpokenWords &words_;
};
