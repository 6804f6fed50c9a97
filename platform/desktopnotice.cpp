/*
 * Sends each notice as an asynchronous Notify call and reports the service's answer through
 * answered. m_loggedError holds the last failure logged, so a repeated failure logs once, and a
 * success clears it so that the next failure logs again.
 */
#include "platform/desktopnotice.h"

#include "platform/log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

DesktopNotices::DesktopNotices(QObject* parent)
    : QObject(parent), m_bus(QDBusConnection::sessionBus()) {}

bool DesktopNotices::show(const QString& summary, const QString& body, const QString& icon) {
    if (!m_bus.isConnected()) {
        // "no bus" shares the field with D-Bus error names, so a missing bus logs once until
        // another outcome replaces it.
        if (m_loggedError != QLatin1String("no bus")) {
            m_loggedError = QStringLiteral("no bus");
            zlog("no session bus: reminders are not shown on the desktop");
        }
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("zorviclock"));
    hints.insert(QStringLiteral("category"), QStringLiteral("x-zorviclock.reminder"));
    // A name of the service's own and no replaced notice; -1 leaves how long it shows to the
    // desktop.
    call << QStringLiteral("zorviclock") << 0u << icon << summary << body << QStringList() << hints
         << -1;
    // The call is sent without waiting for the answer: a service that hangs keeps nobody.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kReplyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                // Deleted later, not at once, because the watcher is still emitting this signal.
                finished->deleteLater();
                // The reply holds the new notice's id as an unsigned integer.
                const QDBusPendingReply<uint> reply = *finished;
                if (!reply.isError()) {
                    m_loggedError.clear();
                    emit answered(QString());
                    return;
                }
                const QString name = reply.error().name();
                if (name != m_loggedError) {
                    m_loggedError = name;
                    zlog("a reminder could not be shown on the desktop: %s: %s",
                         qUtf8Printable(name), qUtf8Printable(reply.error().message()));
                }
                // Emitted on every failure, logged or not, so listeners see each one.
                emit answered(name);
            });
    return true;
}
