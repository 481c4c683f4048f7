/*
 * Chooses which of an engine's voices speaks and in which form. chooseVoice takes the first pinyin
 * voice by name. Failing that, it ranks each offer with chineseRank, which prefers the place told
 * by the voice's name (localeOfVoiceName) over the engine's locale, and keeps the earliest offer
 * of the highest rank.
 */
#include "speech/VoiceChoice.h"

#include <QRegularExpression>

namespace speech {
namespace {

bool isPinyinVoice(const QString &name) {
  const bool byName = name.contains(QLatin1String("Mandarin"), Qt::CaseInsensitive) &&
                      name.contains(QLatin1String("Pinyin"), Qt::CaseInsensitive);
  // Either both words in the name, as in "Chinese (Mandarin, latin as Pinyin)", or the identifier
  // matches, in any letter case.
  return byName || name.contains(QLatin1String("cmn-latn-pinyin"), Qt::CaseInsensitive);
}

bool nameHas(const QString &name, const char *pattern) {
  return QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption)
      .match(name)
      .hasMatch();
}

// Higher is better; 0 is not a Chinese voice.
int chineseRank(const VoiceOffer &offer) {
  QLocale locale = localeOfVoiceName(offer.name);
  // A name that tells no place falls back to the locale the engine filed the voice under.
  if (locale == QLocale::c()) locale = offer.locale;
  if (locale.language() == QLocale::Cantonese) return 1;
  if (locale.language() != QLocale::Chinese) return 0;
  // Ranks: Taiwan 4, other Traditional script 3, other Mandarin 2, Cantonese, Hong Kong or Macao
  // 1.
  if (locale.territory() == QLocale::Taiwan) return 4;
  if (locale.territory() == QLocale::HongKong || locale.territory() == QLocale::Macao) return 1;
  if (locale.script() == QLocale::TraditionalChineseScript) return 3;
  return 2;
}

}  // namespace

QLocale localeOfVoiceName(const QString &name) {
  if (nameHas(name, "Taiwan|\\b(Hanhan|Yating|Zhiwei|HsiaoChen|HsiaoYu|YunJhe)\\b"))
    return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
  if (nameHas(name, "Hong *Kong|Macao|\\b(Tracy|Danny|HiuGaai|HiuMaan|WanLung)\\b"))
    return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::HongKong);
  if (nameHas(name, "Chinese *\\((Simplified|PRC|China)|\\b(Huihui|Yaoyao|Kangkang|Xiaoxiao)\\b"))
    return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
  return QLocale::c();
}

VoiceChoice chooseVoice(const QList<VoiceOffer> &offers) {
  VoiceChoice choice;
  for (int i = 0; i < offers.size(); ++i) {
    if (isPinyinVoice(offers[i].name)) return {i, VoiceForm::Pinyin};
  }
  int bestRank = 0;
  for (int i = 0; i < offers.size(); ++i) {
    const int rank = chineseRank(offers[i]);
    // Strictly greater, so the earliest offer wins among equal ranks; offers of rank 0 are never
    // chosen, leaving index -1.
    if (rank > bestRank) {
      bestRank = rank;
      choice = {i, VoiceForm::Characters};
    }
  }
  return choice;
}

}  // namespace speech
