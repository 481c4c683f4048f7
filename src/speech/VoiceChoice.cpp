#include "speech/VoiceChoice.h"

namespace speech {
namespace {

bool isPinyinVoice(const QString &name) {
  const bool byName = name.contains(QLatin1String("Mandarin"), Qt::CaseInsensitive) &&
                      name.contains(QLatin1String("Pinyin"), Qt::CaseInsensitive);
  return byName || name.contains(QLatin1String("cmn-latn-pinyin"), Qt::CaseInsensitive);
}

// Higher is better; 0 is not a Chinese voice.
int chineseRank(const QLocale &locale) {
  if (locale.language() != QLocale::Chinese) return 0;
  if (locale.territory() == QLocale::Taiwan) return 3;
  if (locale.script() == QLocale::TraditionalChineseScript ||
      locale.territory() == QLocale::HongKong || locale.territory() == QLocale::Macao)
    return 2;
  return 1;
}

}  // namespace

VoiceChoice chooseVoice(const QList<VoiceOffer> &offers) {
  VoiceChoice choice;
  for (int i = 0; i < offers.size(); ++i) {
    if (isPinyinVoice(offers[i].name)) return {i, VoiceForm::Pinyin};
  }
  int bestRank = 0;
  for (int i = 0; i < offers.size(); ++i) {
    const int rank = chineseRank(offers[i].locale);
    if (rank > bestRank) {
      bestRank = rank;
      choice = {i, VoiceForm::Characters};
    }
  }
  return choice;
}

}  // namespace speech
