/*
 * Reads, writes and removes single values in an application's INI file. Each call opens its own
 * QSettings on the path that settingsFile builds, so the folder override is the one piece of state
 * kept between calls. A read lets QSettings decide whether the key exists, then looks at the raw
 * line for a value QSettings would break up, and otherwise takes the value QSettings decoded.
 */
#include "platform/vb/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace vb {

namespace {
// The static is built at its first use, so the override can be set or read at any point of the
// start-up.
QString& folderOverride()
{
    static QString f;
    return f;
}

QString settingsFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    // A variable that is set but empty counts as not set.
    const QString env = qEnvironmentVariable("TARNO_SETTINGS_DIR");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString keyOf(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

// A value written into the file by hand, without quotes, may hold "," or ";", which
// QSettings would split into a list or cut off as a comment (a folder such as
// "/srv/Daten, alt"). Such a value is taken as the line has it.
std::optional<QString> unquotedValue(const QString& file, const QString& section, const QString& key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // Stays empty until the first header, so lines above it match an empty section only.
    QString group;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        // The first "=" divides the line, so a value may hold more of them. A line without one, or
        // with nothing ahead of it, is skipped; section and key must match in upper and lower
        // case.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || group != section || line.left(eq).trimmed() != key)
            continue;
        const QString value = line.mid(eq + 1).trimmed();
        // The first matching line decides. A quoted value, or one without "," and ";", is left to
        // QSettings, which also undoes quotes and escapes; the line Datenbankpfad=/srv/Daten, alt
        // gives "/srv/Daten, alt" whole.
        if (value.startsWith(QLatin1Char('"')) || (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char(';'))))
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}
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
    // The default stands in for an absent key only; a key that is there with an empty value gives
    // the empty text.
    if (!s.contains(keyOf(section, key)))
        return defaultValue;
    if (const auto raw = unquotedValue(settingsFile(appName), section, key))
        return *raw;
    return s.value(keyOf(section, key)).toString();
}

void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value)
{
    QDir().mkpath(settingsFolder());
    QSettings s(settingsFile(appName), QSettings::IniFormat);
    s.setValue(keyOf(section, key), value);
    // unquotedValue reads the file itself, so the value must be in the file and not just held by
    // QSettings.
    s.sync();
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key)
{
    QSettings s(settingsFile(appName), QSettings::IniFormat);
    s.remove(keyOf(section, key));
    s.sync();
}

} // namespace vb
