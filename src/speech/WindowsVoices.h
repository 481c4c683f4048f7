#pragma once

#include <QList>
#include <QLocale>
#include <QString>

// Windows' voices as the registry lists them. Qt's SAPI engine lists the SAPI 5 voices
// (HKLM\SOFTWARE\Microsoft\Speech\Voices: on Windows 10 and 11 with the Chinese (Taiwan) speech
// pack, "Microsoft Hanhan Desktop"); the newer voices (Hanhan, Yating and Zhiwei of Taiwan) are
// registered only under HKLM\SOFTWARE\Microsoft\Speech_OneCore\Voices. SAPI takes any voice
// token by its registry path, so the speaker offers those too, by their tokens' paths.
namespace speech {

struct VoiceToken {
  QString id;  // the token's registry path, as SAPI names tokens
  QString name;
  QLocale locale;
};

// The locale of a token's Language attribute: Windows language identifiers in hexadecimal,
// several separated by semicolons ("404", "804;404"); the first counts. QLocale::c() when it
// names none.
QLocale localeOfLanguageAttribute(const QString &attribute);

// The voice tokens under HKLM\SOFTWARE\Microsoft\Speech_OneCore\Voices\Tokens; none elsewhere
// than on Windows.
QList<VoiceToken> oneCoreVoiceTokens();

}  // namespace speech
