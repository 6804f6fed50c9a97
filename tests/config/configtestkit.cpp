#include "configtestkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
QString settingsLine(const QString& skin, int size, bool chime, bool calMode, bool sticky,
                     QPoint home, bool monthPage, bool autoHide, int hideEdge, qint32 savedTime,
                     bool plainMask, const QString& soundDir, int volume) {
    return QStringLiteral("skin=%1 size=%2 chime=%3 calMode=%4 sticky=%5 home=%6,%7 "
                          "monthPage=%8 autoHide=%9 ")
               .arg(skin)
               .arg(size)
               .arg(chime)
               .arg(calMode)
               .arg(sticky)
               .arg(home.x())
               .arg(home.y())
               .arg(monthPage)
               .arg(autoHide) +
           QStringLiteral("hideEdge=%1 savedTime=%2 plainMask=%3 soundDir=%4 volume=%5")
               .arg(hideEdge)
               .arg(savedTime)
               .arg(plainMask)
               .arg(soundDir)
               .arg(volume);
}

QImage filledImage(QSize size, QColor colour, bool round) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (round)
        painter.drawEllipse(QRect(QPoint(0, 0), size));
    else
        painter.drawRect(QRect(QPoint(0, 0), size));
    return image;
}
} // namespace

QString MyClockProbe::describe(const MyClock& c) {
    return settingsLine(skin(c), c.m_size, c.m_chime, c.m_calMode, c.m_sticky, home(c),
                        c.m_monthPage, c.m_autoHide, c.m_hideEdge, c.m_savedTime, c.m_plainMask,
                        soundDir(c), c.m_volume);
}

QString describeSettings(const ConfigRecord& expected) {
    const QString soundDir = expected.soundDir.isNull()
                                 ? QDir::current().absoluteFilePath(QStringLiteral("sound"))
                                 : QString::fromUtf8(expected.soundDir);
    return settingsLine(QString::fromUtf8(expected.skin), expected.size, expected.chime,
                        expected.calMode, expected.sticky, QPoint(expected.homeX, expected.homeY),
                        expected.monthPage, expected.autoHide, expected.hideEdge,
                        expected.savedTime, expected.plainMask, soundDir, expected.volume);
}

ClockSeams FakeMachine::seams(const QString& folder) {
    ClockSeams seams;
    seams.now = [this] { return now; };
    seams.setSystemTime = [this](time_t t) {
        timesSet.append(t);
        if (setResult != 0)
            errno = EPERM;
        return setResult;
    };
    seams.festivalCache = folder + QStringLiteral("/zorviclock_calendar");
    seams.players.localPlayer = folder + QStringLiteral("/play");
    seams.players.alertPlayers = {folder + QStringLiteral("/alertprocess")};
    return seams;
}

void writeTestSkin(const QString& base, QSize faceSize, QSize calendarSize) {
    QDir().mkpath(QFileInfo(base).path());
    // Every image is at least 9 pixels on each side, so that no size code shrinks it to nothing.
    filledImage(faceSize, QColor(40, 90, 160), true).save(base + QStringLiteral(".png"));
    filledImage(calendarSize, QColor(240, 230, 200), false).save(base + QStringLiteral("_cal.png"));
    filledImage(QSize(9, 36), Qt::black, false).save(base + QStringLiteral("_h.png"));
    filledImage(QSize(9, 45), Qt::darkGray, false).save(base + QStringLiteral("_m.png"));
    filledImage(QSize(9, 54), Qt::red, false).save(base + QStringLiteral("_s.png"));
    filledImage(QSize(9, 9), Qt::yellow, true).save(base + QStringLiteral("_dot.png"));
}

void writeTestSkins() {
    writeTestSkin(QStringLiteral("skin/flower"), kFlowerFace, kFlowerCalendar);
    writeTestSkin(QStringLiteral("skin/probe"), kProbeFace, kProbeCalendar);
}

ConfigRecord distinctiveRecord() {
    ConfigRecord record;
    record.skin = "skin/probe";
    record.soundDir = "/srv/chimes";
    record.size = 2;
    record.chime = 0;
    record.calMode = 1;
    record.sticky = 0;
    record.homeX = 123;
    record.homeY = 45;
    record.monthPage = 1;
    record.autoHide = 0;
    record.hideEdge = 1;
    record.savedTime = 1600000000;
    record.plainMask = 1;
    record.volume = 5;
    return record;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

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

FileSizeLimit::FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit lowered = m_saved;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
}
