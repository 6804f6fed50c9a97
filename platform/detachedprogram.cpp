#include "platform/detachedprogram.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

DetachedProgram::DetachedProgram(std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), m_limit(limit) {}

DetachedProgram::~DetachedProgram() {
    release();
}

bool DetachedProgram::start(const QString& program, const QStringList& arguments) {
    if (running())
        return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return QProcess::startDetached(program, arguments);
    // Only the write end goes to the program. The clock starts programs from this thread
    // alone, so no other child can inherit it in the moment it is open across exec.
    ::fcntl(ends[1], F_SETFD, 0);
    const bool started = QProcess::startDetached(program, arguments);
    ::close(ends[1]);
    if (!started) {
        ::close(ends[0]);
        return false;
    }
    m_end = ends[0];
    m_notifier = new QSocketNotifier(m_end, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DetachedProgram::readEnd);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        release();
        emit finished();
    });
    m_timer->start(m_limit);
    return true;
}

void DetachedProgram::readEnd() {
    // Whatever a program writes into its end is thrown away, a little at each wake-up.
    char bytes[256];
    const ssize_t got = ::read(m_end, bytes, sizeof bytes);
    if (got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR)))
        return;
    release();
    emit finished();
}

void DetachedProgram::release() {
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
    }
    m_timer = nullptr;
    m_notifier = nullptr;
    if (m_end >= 0)
        ::close(m_end);
    m_end = -1;
}
