/*
 * Both the lock file's name and the bus name come from identityKey, so a second start that spells
 * the settings path differently still meets the same lock and the same bus name. The lock is taken
 * first; a start that is refused the lock asks over the bus, and the first clock answers there. A
 * bus call to Show emits showRequested.
 */
#include "app/singleclock.h"

#include "platform/log.h"
#include "platform/runtimefolder.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr const char* kObjectPath = "/Window";
// Must match the header's D-Bus Interface class info, or the Show call reaches no method.
constexpr const char* kInterface = "org.zorviclock.Window";
constexpr int kAnswerTimeoutMs = 5000;

// The settings file as one text, however the command line named it: a link, "./", a
// relative path and the full path of one file give the same.
QString settingsIdentity(const QString& path) {
    // canonicalFilePath is empty for a file that does not exist yet; its folder is then made
    // canonical and the file name added, falling back to the absolute path.
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName();
}

QString identityKey(const QString& path) {
    // SHA-1 gives 40 hex digits; the first 20 are kept.
    return QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(settingsIdentity(path)),
                                                        QCryptographicHash::Sha1)
                                   .toHex()
                                   .left(20));
}
} // namespace

SingleClock::SingleClock(const QString& settingsPath, QObject* parent)
    : QObject(parent), m_settingsPath(settingsPath) {}

SingleClock::~SingleClock() {
    // Closing the descriptor releases the flock.
    if (m_lock >= 0)
        ::close(m_lock);
}

QString SingleClock::busName(const QString& settingsPath) {
    return QStringLiteral("org.zorviclock.Clock.f") + identityKey(settingsPath);
}

bool SingleClock::lock() {
    const QString folder = clockRuntimeFolder();
    // Without a folder the lock is skipped and true lets this start run as a clock.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        zlog("no runtime folder for the clock's lock, not checking for a running clock");
        return true;
    }
    const QString path =
        folder + QStringLiteral("/clock-") + identityKey(m_settingsPath) + QStringLiteral(".lock");
    // O_NOFOLLOW refuses a link at the lock's path, and O_CLOEXEC keeps the descriptor out of
    // child processes.
    m_lock = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                    0600);
    if (m_lock < 0) {
        zlog("cannot open the clock's lock %s, not checking for a running clock",
             QFile::encodeName(path).constData());
        return true;
    }
    // LOCK_NB answers at once instead of waiting; the descriptor stays open so that the lock is
    // held for as long as the object lives.
    return ::flock(m_lock, LOCK_EX | LOCK_NB) == 0;
}

bool SingleClock::askRunningClockToShow() const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(busName(m_settingsPath), QLatin1String(kObjectPath),
                                       QLatin1String(kInterface), QStringLiteral("Show"));
    // Only a reply counts: an error or no answer within five seconds gives false.
    return bus.call(call, QDBus::Block, kAnswerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void SingleClock::answerOnSessionBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // ExportScriptableSlots exports only Q_SCRIPTABLE slots, here Show. A failure is only logged,
    // and the clock keeps running.
    if (!bus.registerObject(QLatin1String(kObjectPath), this,
                            QDBusConnection::ExportScriptableSlots) ||
        !bus.registerService(busName(m_settingsPath)))
        zlog("D-Bus name %s taken, a second start cannot show this clock",
             busName(m_settingsPath).toLatin1().constData());
}

void SingleClock::Show() {
    emit showRequested();
}
