#include "window/SpeechWiring.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStyle>

#include "look/FormLook.h"

namespace {

const QString speakKey = QStringLiteral("speech/speak");
const QString listenOnlyKey = QStringLiteral("speech/listenOnly");
const QString speakTip = QStringLiteral("說出時間：答題後和出題時用國語說出時間（Alt+S）");

QSettings programSettings() {
  return QSettings(QStringLiteral("Teldo"), QStringLiteral("P2_Vantor"));
}

// The window's face and colour for texts, a size that fits the strip they stand in.
void kaiText(QWidget *widget, int pixelSize) {
  QFont font = widget->font();
  font.setFamilies(look::familyFallbacks(QStringLiteral("標楷體")));
  font.setPixelSize(pixelSize);
  widget->setFont(font);
  look::setFontColour(widget, colors::clNavy);
}

// Reached by mouse and shortcuts, not by Tab (the window keeps its Tab chain), as the other
// practice controls.
void place(QWidget *widget, int left, int top, const QString &tip) {
  widget->setFocusPolicy(Qt::ClickFocus);
  widget->setToolTip(tip);
  widget->setAccessibleDescription(tip);
  widget->move(left, top);
  widget->resize(widget->sizeHint());
}

}  // namespace

SpeechWiring::SpeechWiring(QWidget *form) : QObject(form), voice_(makeSilentVoice()) {
  // The strip between the mode box and the hour palette's heading.
  cbSpeak = new QCheckBox(QStringLiteral("說出時間"), form);
  cbSpeak->setObjectName(QStringLiteral("cbSpeak"));
  kaiText(cbSpeak, 20);
  place(cbSpeak, 780, 66, speakTip);

  cbListenOnly = new QCheckBox(QStringLiteral("只用聽的"), form);
  cbListenOnly->setObjectName(QStringLiteral("cbListenOnly"));
  kaiText(cbListenOnly, 20);
  place(cbListenOnly, 900, 66,
        QStringLiteral("撥鐘練習只用聽的：不顯示題目的時間，只說出來（需要「說出時間」）"));
  cbListenOnly->hide();

  // Beside the question text, right of its longest caption.
  btnSay = new QPushButton(form);
  btnSay->setObjectName(QStringLiteral("btnSay"));
  btnSay->setIcon(form->style()->standardIcon(QStyle::SP_MediaVolume));
  btnSay->setIconSize(QSize(24, 24));
  btnSay->setAccessibleName(QStringLiteral("再說一次"));
  place(btnSay, 950, 304, QStringLiteral("再說一次（F5）"));
  btnSay->resize(40, 38);
  btnSay->hide();

  const QSettings settings = programSettings();
  cbSpeak->setChecked(settings.value(speakKey, false).toBool());
  cbListenOnly->setChecked(settings.value(listenOnlyKey, false).toBool());

  connect(cbSpeak, &QCheckBox::toggled, this, [this](bool on) {
    remember();
    if (!on) voice_->stop();
    showAvailability();
    emit listeningChanged();
  });
  connect(cbListenOnly, &QCheckBox::toggled, this, [this] {
    remember();
    emit listeningChanged();
  });
  connect(btnSay, &QPushButton::clicked, this, &SpeechWiring::sayAgain);

  auto *speakKeyShortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), form);
  connect(speakKeyShortcut, &QShortcut::activated, cbSpeak, [box = cbSpeak] { box->click(); });
  auto *againKey = new QShortcut(QKeySequence(Qt::Key_F5), form);
  connect(againKey, &QShortcut::activated, this, &SpeechWiring::sayAgain);

  connect(voice_.get(), &Voice::finished, this, &SpeechWiring::voiceFinished);
  showAvailability();
}

SpeechWiring::~SpeechWiring() = default;

void SpeechWiring::setVoice(std::unique_ptr<Voice> voice) {
  voice_->stop();
  disconnect(voice_.get(), &Voice::availabilityChanged, this, nullptr);
  // The old voice still answers its words with finished(): keep it until the window goes.
  retired_.push_back(std::move(voice_));
  voice_ = std::move(voice);
  connect(voice_.get(), &Voice::finished, this, &SpeechWiring::voiceFinished);
  connect(voice_.get(), &Voice::availabilityChanged, this, [this] {
    showAvailability();
    emit listeningChanged();
  });
  showAvailability();
  emit listeningChanged();
}

bool SpeechWiring::speaking() const {
  return cbSpeak->isChecked() && voice_->available();
}

bool SpeechWiring::listeningOnly() const {
  return speaking() && cbListenOnly->isChecked();
}

void SpeechWiring::say(const speech::Words &words) {
  kept_ = words;
  if (!speaking() || words.isEmpty()) return;
  ++pending_;
  voice_->say(words);
}

void SpeechWiring::sayAgain() {
  if (kept_.isEmpty()) return;
  say(kept_);
}

void SpeechWiring::forgetWords() {
  kept_ = {};
}

void SpeechWiring::voiceFinished() {
  if (pending_ == 0) return;
  if (--pending_ == 0) emit wordsEnded();
}

void SpeechWiring::setPracticeShown(bool shown) {
  cbListenOnly->setVisible(shown);
}

void SpeechWiring::showAvailability() {
  const bool available = voice_->available();
  cbSpeak->setEnabled(available);
  cbSpeak->setToolTip(available ? speakTip : voice_->unavailableReason());
  cbListenOnly->setEnabled(speaking());
  btnSay->setVisible(speaking());
}

void SpeechWiring::remember() const {
  QSettings settings = programSettings();
  settings.setValue(speakKey, cbSpeak->isChecked());
  settings.setValue(listenOnlyKey, cbListenOnly->isChecked());
}

speech::HalfPast halfPastAt(exercise::Level level) {
  switch (level) {
    case exercise::Level::OClock:
    case exercise::Level::HalfHour:
    case exercise::Level::Quarter:
      return speech::HalfPast::Ban;
    case exercise::Level::FiveMinutes:
    case exercise::Level::AnyMinute:
      break;
  }
  return speech::HalfPast::Minutes;
}
