#pragma once
// The settings store of the program family, as the runtime's GetSetting/SaveSetting:
// one INI file per application, KAVELOR.ini for "KAVELOR", with a group per section
// ("Extras") and a key per value ("Datenbankpfad").
//
// Where the files live:
//   1. the folder given to setSettingsFolder() (tests), else
//   2. the folder in the environment variable TARNO_SETTINGS_DIR (tests, the demo
//      workspace of scripts/run), else
//   3. the user's configuration folder (QStandardPaths::GenericConfigLocation).
#include <QString>

namespace vb {

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value);
void DeleteSetting(const QString& appName, const QString& section, const QString& key);

// The INI file of an application.
QString settingsFile(const QString& appName);
// Overrides the folder; an empty text goes back to the environment or the default.
void setSettingsFolder(const QString& folder);

} // namespace vb
