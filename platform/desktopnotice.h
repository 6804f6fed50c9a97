#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Notices on the desktop through its notification service (org.freedesktop.Notifications on
// the session bus). The call is sent and not waited for, so that a service that is missing,
// refuses or hangs never stops the clock; each kind of failure is logged once.
class DesktopNotices : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotices(QObject* parent = nullptr);
    // The bus the notices go to; the session bus unless a test gives its own.
    void useBus(const QDBusConnection& bus) { m_bus = bus; }

    // Sends a notice; returns false when there is no bus to send it on.
    bool show(const QString& summary, const QString& body, const QString& icon);

    static constexpr int kReplyTimeoutMs = 10000;

signals:
    // The service's answer came: its notice id, or the error's name ("" on success).
    void answered(const QString& error);

private:
    QDBusConnection m_bus;
    QString m_loggedError; // the last failure logged, so that it is logged once
};
