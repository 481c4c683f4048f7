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
  int index = -1;  // into the offered list; -1 when no voice says Chinese
  VoiceForm form = VoiceForm::Characters;
  bool found() const { return index >= 0; }
};

// espeak-ng's Mandarin pinyin voice first, found by its name ("Chinese (Mandarin, latin as
// Pinyin)", or its identifier cmn-latn-pinyin), whatever locale the engine files it under: it
// is given the pinyin, because espeak-ng's character voice misreads many characters. Otherwise a
// Chinese voice, given the characters: Taiwan's (zh-TW) first, then another Mandarin voice
// (Traditional script before Simplified: zh-Hant, then zh-CN, zh-SG ...), and a Cantonese voice
// (zh-HK, zh-MO: Windows' Tracy and Danny speak Cantonese) last.
//
// A voice's name counts before its locale where it tells the place: Windows' SAPI engine gives
// Qt only the language of a voice ("zh" for Hanhan of Taiwan and Huihui of China alike), while
// its names say "Microsoft Hanhan Desktop - Chinese (Taiwan)", and the newer voices are known by
// name (Hanhan, Yating, Zhiwei of Taiwan; Huihui, Yaoyao, Kangkang of China; Tracy, Danny,
// HiuGaai, HiuMaan of Hong Kong).
VoiceChoice chooseVoice(const QList<VoiceOffer> &offers);

// The place a Windows voice's name tells (a Chinese locale), or QLocale::c() when it tells none.
QLocale localeOfVoiceName(const QString &name);

}  // namespace speech
