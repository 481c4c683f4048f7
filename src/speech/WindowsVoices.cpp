/*
 * Reads Windows voice data. localeOfLanguageAttribute turns a token's Language attribute into a
 * QLocale. oneCoreVoiceTokens walks the OneCore voice tokens in the 64-bit registry view and gives
 * each token its registry path as id, a name, and that locale. Off Windows the walk is compiled
 * out and the list is empty.
 */
#include "speech/WindowsVoices.h"

#include <QSettings>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#endif

namespace speech {

QLocale localeOfLanguageAttribute(const QString &attribute) {
  bool number = false;
  // Only the first semicolon-separated entry is read, as hexadecimal: "804;404" gives 0x804; a
  // value that does not parse, or zero, gives QLocale::c().
  const uint id = attribute.section(QLatin1Char(';'), 0, 0).trimmed().toUInt(&number, 16);
  if (!number || id == 0) return QLocale::c();
  // The Chinese ones by table, so that the choice is the same on every system.
  switch (id) {
    case 0x0404:
      return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    case 0x0804:
      return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    case 0x0c04:
      return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::HongKong);
    case 0x1004:
      return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::Singapore);
    case 0x1404:
      return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Macao);
    default:
      break;
  }
#ifdef _WIN32
  // Other identifiers take Windows' own locale name; if the conversion returns 0 characters,
  // QLocale::c() follows.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (LCIDToLocaleName(id, name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
    return QLocale(QString::fromWCharArray(name));
#endif
  return QLocale::c();
}

QList<VoiceToken> oneCoreVoiceTokens() {
  QList<VoiceToken> tokens;
#ifdef _WIN32
  const QString root =
      QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices\\Tokens");
  QSettings registry(root, QSettings::Registry64Format);
  for (const QString &key : registry.childGroups()) {
    registry.beginGroup(key);
    VoiceToken token;
    token.id = root + QLatin1Char('\\') + key;
    token.name = registry.value(QStringLiteral("Attributes/Name")).toString();
    // A token without Attributes/Name is named by its default value; one still nameless is
    // skipped.
    if (token.name.isEmpty()) token.name = registry.value(QStringLiteral("Default")).toString();
    token.locale =
        localeOfLanguageAttribute(registry.value(QStringLiteral("Attributes/Language")).toString());
    registry.endGroup();
    if (!token.name.isEmpty()) tokens << token;
  }
#endif
  return tokens;
}

}  // namespace speech
