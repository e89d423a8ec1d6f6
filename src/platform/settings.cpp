/*
 * Stores string settings in one INI file per application name. Each read, write or delete opens
 * its own QSettings on the file that settingsFile names, so a folder given to setSettingsFolder
 * applies from the next call on, while files already written stay where they are.
 */
#include "platform/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace vb {

namespace {
QString& folderOverride()
{
    static QString f;
    return f;
}

QString settingsFolder()
{
    // The override wins over the environment variable; an empty value counts as unset for both.
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString env = qEnvironmentVariable("TARNO_SETTINGS_DIR");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The slash makes the section an INI group: Grid and Rows give the entry Rows under [Grid].
QString keyOf(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }
} // namespace

QString settingsFile(const QString& appName)
{
    return QDir(settingsFolder()).filePath(appName + QStringLiteral(".ini"));
}

void setSettingsFolder(const QString& folder) { folderOverride() = folder; }

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    QSettings s(settingsFile(appName), QSettings::IniFormat);
    return s.value(keyOf(section, key), defaultValue).toString();
}

void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value)
{
    QDir().mkpath(settingsFolder());
    QSettings s(settingsFile(appName), QSettings::IniFormat);
    s.setValue(keyOf(section, key), value);
    s.sync();
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key)
{
    QSettings s(settingsFile(appName), QSettings::IniFormat);
    // An empty key leaves just the section's path, so the whole section goes.
    s.remove(keyOf(section, key));
    s.sync();
}

} // namespace vb
