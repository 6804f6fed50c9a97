#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QPointer>
#include <QString>

// The clock's alarm hook on the D-Bus session bus, so that other programs of the desktop can
// make it play an hour's sound. Each call of the method AlarmTrigged(s when, s first,
// s second, i value) reaches the target's slotAlarmTrigged(QDateTime,QByteArray,QByteArray,int);
// `when` is an ISO-8601 date and time, the two texts arrive as their UTF-8 bytes. A text longer
// than alarmTextLimit bytes is refused with the error org.freedesktop.DBus.Error.InvalidArgs.
// The call returns at once: the clock starts its player and never waits for it, and drops
// the call while a chime plays.
class AlarmBus : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.zorviclock.Alarm")

public:
    static constexpr const char* serviceName = "org.zorviclock.Clock";
    static constexpr const char* objectPath = "/Clock";

    explicit AlarmBus(QObject* target, QObject* parent = nullptr);

    // Takes the service name and offers the method on the bus. Without a bus, or with the
    // name held by another clock, says so in a log line and returns false; the clock then
    // runs without the hook.
    bool exportOn(QDBusConnection bus);
    bool exportOnSessionBus();

public slots:
    Q_SCRIPTABLE void AlarmTrigged(const QString& when, const QString& first, const QString& second,
                                   int value);

private:
    QPointer<QObject> m_target;
};
