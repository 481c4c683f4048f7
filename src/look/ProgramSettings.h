#pragma once

#include <QSettings>
#include <QString>

// The choices a pupil's window remembers between runs (speech, ...), in the user's settings of
// this program: one organisation and program name for all of them.
namespace look {

inline const QString settingsOrganisation = QStringLiteral("Teldo");
inline const QString settingsProgram = QStringLiteral("P2_Vantor");

inline QSettings programSettings() {
  return QSettings(settingsOrganisation, settingsProgram);
}

}  // namespace look
