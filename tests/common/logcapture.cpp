#include "tests/common/logcapture.h"

#include <QtGlobal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

LogCapture::LogCapture() {
    std::fflush(stdout);
    if (pipe(m_pipe) != 0)
        qFatal("no pipe for the log capture");
    // Room for far more than a test prints, so that printing never blocks.
    fcntl(m_pipe[1], F_SETPIPE_SZ, 1 << 20);
    fcntl(m_pipe[0], F_SETFL, O_NONBLOCK);
    m_savedStdout = dup(STDOUT_FILENO);
    dup2(m_pipe[1], STDOUT_FILENO);
}

LogCapture::~LogCapture() {
    finish();
}

void LogCapture::finish() {
    if (!m_open)
        return;
    m_open = false;
    std::fflush(stdout);
    dup2(m_savedStdout, STDOUT_FILENO);
    close(m_savedStdout);
    close(m_pipe[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(m_pipe[0], buffer, sizeof buffer)) > 0)
        m_text.append(buffer, n);
    close(m_pipe[0]);
}

QStringList LogCapture::lines() {
    finish();
    QStringList result;
    for (const QByteArray& line : m_text.split('\n')) {
        if (!line.startsWith("[log]"))
            continue;
        // Every log line ends in CR LF; one that does not shows up as a mismatch.
        result.append(line.endsWith('\r') ? QString::fromUtf8(line.chopped(1))
                                          : QString::fromUtf8(line) + QStringLiteral("<no CR>"));
    }
    return result;
}
