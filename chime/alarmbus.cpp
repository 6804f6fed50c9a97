#include "chime/alarmbus.h"

#include "platform/log.h"

#include <QByteArray>
#include <QDBusConnectionInterface>
#include <QDateTime>

AlarmBus::AlarmBus(QObject* target, QObject* parent) : QObject(parent), m_target(target) {}

bool AlarmBus::exportOn(QDBusConnection bus) {
    if (!bus.isConnected()) {
        zlog("no session bus, alarm hook not on D-Bus");
        return false;
    }
    if (!bus.registerObject(QLatin1String(objectPath), this,
                            QDBusConnection::ExportScriptableSlots)) {
        zlog("D-Bus path %s taken, alarm hook not on D-Bus", objectPath);
        return false;
    }
    if (!bus.registerService(QLatin1String(serviceName))) {
        bus.unregisterObject(QLatin1String(objectPath));
        zlog("D-Bus name %s taken, alarm hook not on D-Bus", serviceName);
        return false;
    }
    return true;
}

bool AlarmBus::exportOnSessionBus() {
    return exportOn(QDBusConnection::sessionBus());
}

void AlarmBus::AlarmTrigged(const QString& when, const QString& first, const QString& second,
                            int value) {
    if (!m_target)
        return;
    const bool delivered = QMetaObject::invokeMethod(
        m_target, "slotAlarmTrigged", Qt::DirectConnection,
        Q_ARG(QDateTime, QDateTime::fromString(when, Qt::ISODate)),
        Q_ARG(QByteArray, first.toUtf8()), Q_ARG(QByteArray, second.toUtf8()), Q_ARG(int, value));
    if (!delivered)
        zlog("alarm hook: %s has no slotAlarmTrigged", m_target->metaObject()->className());
}
