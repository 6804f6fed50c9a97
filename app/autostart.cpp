/*
 * Works out where the user's autostart desktop entry lives, builds the entry's text with an Exec
 * line that runs the launcher, and writes or removes that file. desktopExecArgument escapes the
 * launcher path, autostartEntryText refuses a launcher that is not absolute or cannot be escaped,
 * and writeAutostartEntry makes the folder and replaces the file whole. Each failure is logged and
 * returned as false.
 */
#include "app/autostart.h"

#include "platform/configfolder.h"
#include "platform/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const char kEntryName[] = "org.zorviclock.Clock.desktop";

// Only a leading slash counts, so an empty path or one starting with a tilde is refused.
bool isAbsolute(const QString& path) {
    return path.startsWith(QLatin1Char('/'));
}
} // namespace

QString autostartEntryPath(const QString& configHome, const QString& home) {
    const QString base = userConfigHome(configHome, home);
    // No usable base folder gives an empty path, which writeAutostartEntry logs and refuses.
    if (base.isEmpty())
        return QString();
    return QDir::cleanPath(base + QStringLiteral("/autostart/") + QLatin1String(kEntryName));
}

QString autostartEntryPath() {
    return autostartEntryPath(qEnvironmentVariable("XDG_CONFIG_HOME"),
                              qEnvironmentVariable("HOME"));
}

QString desktopExecArgument(const QString& argument) {
    if (argument.isEmpty())
        return QString();
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    QString quoted;
    for (const QChar c : argument) {
        // A control character makes the whole argument unusable, and the empty result makes
        // autostartEntryText refuse the launcher.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
        if (reserved.contains(c))
            quote = true;
        // Inside the quotes ", `, $ and \ take a backslash; the entry's string escapes then
        // double every backslash. A percent sign alone would start a field code.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    // Quotes wrap the argument only when some reserved character was seen: "/opt/my clock" comes
    // out quoted, while "/opt/a%b" comes out bare as "/opt/a%%b".
    return quote ? QLatin1Char('"') + quoted + QLatin1Char('"') : quoted;
}

QByteArray autostartEntryText(const QString& launcher) {
    const QString exec = desktopExecArgument(launcher);
    // The absolute check looks at the raw launcher, since the escaped form may begin with a quote.
    if (!isAbsolute(launcher) || exec.isEmpty())
        return QByteArray();
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=zorviclock\n"
                          "Comment=Skinnable analog clock with a Chinese calendar page\n"
                          "Exec=%1\n"
                          "Icon=org.zorviclock.Clock\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(exec)
        .toUtf8();
}

QString installedLauncher() {
    const QString launcher = qEnvironmentVariable("ZORVICLOCK_LAUNCHER");
    const QFileInfo info(launcher);
    // An unset variable gives an empty string, which fails the absolute check before the file is
    // looked at.
    if (!isAbsolute(launcher) || !info.isFile() || !info.isExecutable())
        return QString();
    return launcher;
}

bool writeAutostartEntry(const QString& path, const QString& launcher) {
    if (path.isEmpty()) {
        zlog("no start at login: neither XDG_CONFIG_HOME nor HOME names a folder");
        return false;
    }
    const QByteArray text = autostartEntryText(launcher);
    if (text.isEmpty()) {
        zlog("no start at login: the launcher %s cannot stand in a desktop entry",
             launcher.toUtf8().constData());
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).path())) {
        zlog("no start at login: cannot make the folder of %s", path.toUtf8().constData());
        return false;
    }
    QSaveFile file(path);
    // The write count is checked before commit, so a short write is never renamed over the old
    // entry.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        zlog("no start at login: cannot write %s: %s", path.toUtf8().constData(),
             file.errorString().toUtf8().constData());
        return false;
    }
    return true;
}

bool removeAutostartEntry(const QString& path) {
    QFile file(path);
    // A missing entry counts as removed, so turning start at login off twice succeeds; an empty
    // path also lands here.
    if (!file.exists() || file.remove())
        return true;
    zlog("start at login stays on: cannot remove %s: %s", path.toUtf8().constData(),
         file.errorString().toUtf8().constData());
    return false;
}
