/*
 * Puts the alarm hook on a D-Bus connection and turns each AlarmTrigged call into a direct call of
 * the target's slotAlarmTrigged, once parseAlarmRequest has bounded the texts and converted them
 * to bytes and a date.
 */
#include "chime/alarmbus.h"

#include "chime/alarmrequest.h"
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
    // The object is registered before the name; when the name is taken it is unregistered again,
    // so the bus keeps no half-exported hook.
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
    QString refusal;
    const std::optional<AlarmRequest> request =
        parseAlarmRequest(when, first, second, value, &refusal);
    if (!request) {
        // An error reply goes out only for a call that came over D-Bus; a direct C++ call just
        // returns.
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs, refusal);
        return;
    }
    // m_target is a QPointer, so a target destroyed since construction makes the call do nothing.
    if (!m_target)
        return;
    // DirectConnection runs the slot in this thread before the method returns; invokeMethod fails
    // when the target has no slot of that name and signature.
    const bool delivered = QMetaObject::invokeMethod(
        m_target, "slotAlarmTrigged", Qt::DirectConnection, Q_ARG(QDateTime, request->when),
        Q_ARG(QByteArray, request->first), Q_ARG(QByteArray, request->second),
        Q_ARG(int, request->value));
    if (!delivered)
        zlog("alarm hook: %s has no slotAlarmTrigged", m_target->metaObject()->className());
}
