#pragma once

#include <QList>
#include <QLocale>
#include <QString>

// Which of an engine's voices says the program's words, and in which form.
namespace speech {

// What a voice is given: tone-numbered pinyin or Chinese characters.
enum class VoiceForm { Pinyin, Characters };

struct VoiceOffer {
  QString name;
  QLocale locale;
};

struct VoiceChoice {
  int index = -1;  // into the offered list; -1 when no voice says Mandarin
  VoiceForm form = VoiceForm::Characters;
  bool found() const { return index >= 0; }
};

// espeak-ng's Mandarin pinyin voice first, found by its name ("Chinese (Mandarin, latin as
// Pinyin)", or its identifier cmn-latn-pinyin), whatever locale the engine files it under: it
// is given the pinyin, because espeak-ng's character voice misreads many characters. Otherwise a
// Chinese voice, given the characters: Taiwan's (zh_TW) before another Traditional Chinese one
// (zh_HK ...) before any other Mandarin (zh_CN ...).
VoiceChoice chooseVoice(const QList<VoiceOffer> &offers);

}  // namespace speech
