/*
 * Sets the real-time clock in whole seconds, and tells from the first CapEff line of a status text
 * whether CAP_SYS_TIME is among the effective capabilities.
 */
#include "platform/systemclock.h"

#include <QFile>
#include <linux/capability.h>

int setSystemClock(time_t time) {
    timespec ts{};
    ts.tv_sec = time;
    return clock_settime(CLOCK_REALTIME, &ts);
}

bool statusAllowsSettingTheClock(const QByteArray& status) {
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("CapEff:"))
            continue;
        bool ok = false;
        // The set is hexadecimal after the seven characters of the field name; a value that does
        // not parse counts as not allowed.
        const quint64 effective = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (effective & (quint64(1) << CAP_SYS_TIME)) != 0;
    }
    return false;
}

bool maySetSystemClock() {
    QFile status(QStringLiteral("/proc/self/status"));
    // The status is a few hundred bytes; nothing more is read.
    return status.open(QIODevice::ReadOnly) && statusAllowsSettingTheClock(status.read(16384));
}
