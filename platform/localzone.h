#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QString>
#include <ctime>
#include <memory>

// The local time in the clock's zone. Looking at the zone settings costs a walk through the
// file system, so they are read again only when they may have changed: when TZ changes, when
// the folder of the system zone changes (another zone chosen in the desktop's settings), and
// otherwise once a minute, which also brings in an updated zone database.
class LocalZone {
public:
    // folder is where the system zone is chosen: a new zone replaces "localtime" in it.
    // readSettings looks at the zone settings (TZ, else the system zone).
    explicit LocalZone(QString folder = QStringLiteral("/etc"), void (*readSettings)() = ::tzset)
        : m_folder(std::move(folder)), m_readSettings(readSettings) {}
    struct tm localTime(time_t now);

private:
    bool tzChanged() const;

    QString m_folder;
    void (*m_readSettings)();

    std::unique_ptr<QFileSystemWatcher>
        m_watcher; // made at the first reading, in the event loop's thread
    QByteArray m_tz;
    bool m_hasTz = false;
    bool m_stale = true;
    time_t m_readMinute = 0;
};
