/*
 * Picks the clock's configuration folder from XDG_CONFIG_HOME, else HOME, taking only absolute
 * paths.
 */
#include "platform/configfolder.h"

#include <QDir>

QString userConfigHome(const QString& configHome, const QString& home) {
    // A relative XDG_CONFIG_HOME is ignored; cleanPath turns "/a//b/" into "/a/b".
    if (configHome.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(configHome);
    if (home.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(home + QStringLiteral("/.config"));
    return QString();
}

QString clockFolderPath() {
    const QString base =
        userConfigHome(qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("HOME"));
    return base.isEmpty() ? QString() : base + QStringLiteral("/zorviclock");
}
