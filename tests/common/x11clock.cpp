/*
 * Drives the built clock on a real X server. X11Clock owns a working folder and a runtime folder,
 * writes a 260-pixel test skin, starts the clock with clock.conf and finds its window through
 * xdotool; its destructor kills a clock still running. The free helpers run outside tools with
 * time limits and parse what they print.
 */
#include "tests/common/x11clock.h"

#include "tests/common/clockprocess.h"
#include "tests/common/testskin.h"

#include <QRegularExpression>

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start gives an empty text, since it prints nothing.
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QPoint windowPosition(const QString& window) {
    const QString geometry = runTool("xdotool", {"getwindowgeometry", window});
    const QRegularExpressionMatch match =
        QRegularExpression("Position: (-?\\d+),(-?\\d+)").match(geometry);
    return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt())
                            : QPoint(-9999, -9999);
}

X11Clock::X11Clock() = default;

X11Clock::~X11Clock() {
    // Only a clock still running is killed, and waiting for it is limited to five seconds.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void X11Clock::startAgain(QProcess& other, const QStringList& arguments) {
    other.setWorkingDirectory(m_folder.path());
    other.setProcessEnvironment(privateRuntimeEnvironment(m_runtime.path()));
    other.start(ZORVI_RUNDIR "/zorviclock", arguments);
}

QString X11Clock::start() {
    if (!m_folder.isValid() || !m_runtime.isValid())
        return QString();
    TestSkinOptions options;
    // Face and dot at 260x260, calendar at 260x320.
    options.face = options.dot = QSize(260, 260);
    options.cal = QSize(260, 320);
    writeTestSkin(m_folder.filePath("skin/flower"), options);
    m_process.setWorkingDirectory(m_folder.path());
    m_process.setProcessEnvironment(privateRuntimeEnvironment(m_runtime.path()));
    // The clock's output goes straight to the test's own output.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(ZORVI_RUNDIR "/zorviclock", {"clock.conf"});
    if (!m_process.waitForStarted())
        return QString();
    // --sync makes xdotool wait until a visible window named exactly "zorviclock" exists; when
    // several match, only the first id is kept.
    return runTool("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^zorviclock$"})
        .section('\n', 0, 0);
}

QString xprop(WId window, const QString& property) {
    QProcess process;
    process.start("xprop", {"-id", QString::number(window), property});
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// 2026-06-01 at 3 o'clock and the given second, local time.
time_t threeOClock(int second) {
    struct tm time = {};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 5 are 2026 and June; tm_isdst -1 lets
    // mktime decide on daylight saving.
    time.tm_year = 126;
    time.tm_mon = 5;
    time.tm_mday = 1;
    time.tm_hour = 3;
    time.tm_sec = second;
    time.tm_isdst = -1;
    return mktime(&time);
}
