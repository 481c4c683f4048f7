/*
 * Binds two check boxes, a say-again button and two shortcuts to a practice::SpokenWords. The
 * constructor reads the saved ticks and hands them to the words before any signal is connected.
 * After that, each toggle writes both boxes back to the program settings. availabilityChanged from
 * the words runs showAvailability again, which enables and shows the controls to match what the
 * voice can do.
 */
#include "window/SpeechWiring.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStyle>

#include "look/ProgramSettings.h"
#include "practice/SpokenWords.h"

namespace {
// Settings keys under which the two boxes are kept between runs; both default to false.
const QString speakKey = QStringLiteral("speech/speak");
const QString listenOnlyKey = QStringLiteral("speech/listenOnly");
}  // namespace

SpeechWiring::SpeechWiring(QWidget *form, QCheckBox *speak, QCheckBox *listenOnly,
                           QPushButton *sayAgain, practice::SpokenWords &words)
    : QObject(form), speak_(speak), listenOnly_(listenOnly), sayAgain_(sayAgain), words_(words) {
  const QSettings settings = look::programSettings();
  speak_->setChecked(settings.value(speakKey, false).toBool());
  listenOnly_->setChecked(settings.value(listenOnlyKey, false).toBool());
  // The words get the stored state directly, because the toggled handlers are not connected yet.
  words_.setSpeakOn(speak_->isChecked());
  words_.setListenOnly(listenOnly_->isChecked());

  // Each toggle first saves both boxes, then passes the new state on.
  connect(speak_, &QCheckBox::toggled, this, [this](bool on) {
    remember();
    words_.setSpeakOn(on);
  });
  connect(listenOnly_, &QCheckBox::toggled, this, [this](bool on) {
    remember();
    words_.setListenOnly(on);
  });
  connect(sayAgain_, &QPushButton::clicked, &words_, &practice::SpokenWords::sayAgain);
  connect(&words_, &practice::SpokenWords::availabilityChanged, this,
          &SpeechWiring::showAvailability);

  auto *speakShortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), form);
  // The shortcut clicks the box instead of setting it, so toggled fires and the change is saved
  // and passed on, as with the mouse.
  connect(speakShortcut, &QShortcut::activated, speak_, [box = speak_] { box->click(); });
  auto *againKey = new QShortcut(QKeySequence(Qt::Key_F5), form);
  connect(againKey, &QShortcut::activated, &words_, &practice::SpokenWords::sayAgain);
  // Runs once at start, so the controls match the voice before any availabilityChanged arrives.
  showAvailability();
}

void SpeechWiring::setPracticeShown(bool shown) {
  listenOnly_->setVisible(shown);
}

void SpeechWiring::showAvailability() {
  const bool available = words_.voiceAvailable();
  speak_->setEnabled(available);
  // When the voice is available the tooltip is the box's accessible description; otherwise it is
  // the words' reason.
  speak_->setToolTip(available ? speak_->accessibleDescription() : words_.unavailableReason());
  // "只用聽的" and the say-again button work only while the words are speaking.
  listenOnly_->setEnabled(words_.speaking());
  // The speaker's picture is read when the button first shows, not at start: reading the
  // style's picture file has Qt load every image-format plugin.
  if (words_.speaking() && sayAgain_->icon().isNull())
    sayAgain_->setIcon(sayAgain_->style()->standardIcon(QStyle::SP_MediaVolume));
  sayAgain_->setVisible(words_.speaking());
}

// Writes both keys, even when only one box changed.
void SpeechWiring::remember() const {
  QSettings settings = look::programSettings();
  settings.setValue(speakKey, speak_->isChecked());
  settings.setValue(listenOnlyKey, listenOnly_->isChecked());
}
