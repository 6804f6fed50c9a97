#include "app/inisettings.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString kAllWorkspaces = QStringLiteral("window/allWorkspaces");
} // namespace

QString iniSettingsPath(const QString& recordPath) {
    const QFileInfo record(recordPath);
    const QString name = record.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString folder =
        recordPath.contains(QLatin1Char('/')) ? record.path() + QLatin1Char('/') : QString();
    return folder + base + QStringLiteral(".ini");
}

IniSettings readIniSettings(const QString& path) {
    IniSettings settings;
    const QSettings ini(path, QSettings::IniFormat);
    // Only what the clock writes counts; anything else keeps the default.
    const QString allWorkspaces = ini.value(kAllWorkspaces).toString();
    if (allWorkspaces == QLatin1String("true") || allWorkspaces == QLatin1String("false"))
        settings.allWorkspaces = allWorkspaces == QLatin1String("true");
    return settings;
}

bool writeIniSettings(const QString& path, const IniSettings& settings, QString* error) {
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(kAllWorkspaces, settings.allWorkspaces);
    // The settings are written through a temporary file renamed over the old one.
    ini.sync();
    if (ini.status() == QSettings::NoError)
        return true;
    if (error)
        *error = ini.status() == QSettings::AccessError
                     ? QStringLiteral("cannot write %1").arg(path)
                     : QStringLiteral("bad format");
    return false;
}
