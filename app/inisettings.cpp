/*
 * Finds the INI file beside the settings record and reads and writes four settings in it through
 * QSettings. Reading keeps a default for any key that is missing or holds other text than the
 * clock writes; writing sets each key, or removes it when its value is none, then syncs and turns
 * the status into a message.
 */
#include "app/inisettings.h"

#include "i18n/homezones.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString kAllWorkspaces = QStringLiteral("window/allWorkspaces");
const QString kWeekStartsMonday = QStringLiteral("calendar/weekStartsMonday");
const QString kHomeZone = QStringLiteral("calendar/homeZone");
const QString kQuietNight = QStringLiteral("chime/quietNight");

// Only "true" and "false", as the clock writes them, count.
std::optional<bool> boolean(const QSettings& ini, const QString& key) {
    // A missing key reads as an empty string, and "True" or "1" count as absent too.
    const QString value = ini.value(key).toString();
    if (value == QLatin1String("true") || value == QLatin1String("false"))
        return value == QLatin1String("true");
    return std::nullopt;
}
} // namespace

QString iniSettingsPath(const QString& recordPath) {
    const QFileInfo record(recordPath);
    const QString name = record.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot is no suffix: ".conf" gives ".conf.ini", while "a.b.conf" gives "a.b.ini".
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString folder =
        recordPath.contains(QLatin1Char('/')) ? record.path() + QLatin1Char('/') : QString();
    return folder + base + QStringLiteral(".ini");
}

IniSettings readIniSettings(const QString& path) {
    IniSettings settings;
    const QSettings ini(path, QSettings::IniFormat);
    // Only what the clock writes counts; anything else keeps the default.
    settings.allWorkspaces = boolean(ini, kAllWorkspaces).value_or(settings.allWorkspaces);
    settings.weekStartsMonday = boolean(ini, kWeekStartsMonday);
    settings.quietNight = boolean(ini, kQuietNight).value_or(settings.quietNight);
    // A zone the menu does not offer (an edited file) is none.
    const QString zone = ini.value(kHomeZone).toString();
    settings.homeZone = homeZoneIndex(zone) > 0 ? zone : QString();
    return settings;
}

bool writeIniSettings(const QString& path, const IniSettings& settings, QString* error) {
    // QSettings loads the existing file, so keys other than these four survive the write.
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(kAllWorkspaces, settings.allWorkspaces);
    ini.setValue(kQuietNight, settings.quietNight);
    if (settings.weekStartsMonday)
        ini.setValue(kWeekStartsMonday, *settings.weekStartsMonday);
    else
        ini.remove(kWeekStartsMonday);
    if (!settings.homeZone.isEmpty())
        ini.setValue(kHomeZone, settings.homeZone);
    else
        ini.remove(kHomeZone);
    // The settings are written through a temporary file renamed over the old one.
    ini.sync();
    if (ini.status() == QSettings::NoError)
        return true;
    // Any status other than an access error is reported as a format error.
    if (error)
        *error = ini.status() == QSettings::AccessError
                     ? QStringLiteral("cannot write %1").arg(path)
                     : QStringLiteral("bad format");
    return false;
}
