/*
 * Gives the broken-down local time of a moment, first calling the settings reader when the watched
 * folder reported a change, when the minute of now differs from the last reading's, or when TZ no
 * longer matches the value kept then.
 */
#include "platform/localzone.h"

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>

// An unset TZ counts as changed only if it was set at the last reading; a set one counts when it
// was unset then or its text differs.
bool LocalZone::tzChanged() const {
    const char* tz = std::getenv("TZ");
    if (!tz)
        return m_hasTz;
    return !m_hasTz || std::strcmp(tz, m_tz.constData()) != 0;
}

struct tm LocalZone::localTime(time_t now) {
    if (!m_watcher && QCoreApplication::instance()) {
        m_watcher = std::make_unique<QFileSystemWatcher>();
        m_watcher->addPath(m_folder);
        QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_watcher.get(),
                         [this] { m_stale = true; });
    }
    const time_t minute = now / 60;
    if (m_stale || minute != m_readMinute || tzChanged()) {
        m_readSettings();
        const char* tz = std::getenv("TZ");
        m_hasTz = tz != nullptr;
        m_tz = tz ? QByteArray(tz) : QByteArray();
        m_readMinute = minute;
        m_stale = false;
    }
    struct tm local;
    localtime_r(&now, &local);
    return local;
}
