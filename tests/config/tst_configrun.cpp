#include "configtestkit.h"
#include "tests/common/clockprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <ctime>
#include <sys/resource.h>

namespace {
const QString kClock = QStringLiteral(ZORVI_RUNDIR "/zorviclock");

ConfigRecord craftedRecord() {
    // Clock mode at double size, staying where it was put so that its place can be read.
    ConfigRecord r = distinctiveRecord();
    r.size = -2;
    r.calMode = 0;
    r.sticky = 1;
    r.plainMask = 0;
    r.volume = 6;
    return r;
}

// The signals whose handlers a process has installed, from its status in /proc.
quint64 caughtSignals(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return 0;
}

bool quitsOnSignals(qint64 pid) {
    const quint64 wanted =
        (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1)) | (1ull << (SIGHUP - 1));
    return (caughtSignals(pid) & wanted) == wanted;
}

// Where the window system has the clock's window, as the user would see it. The toolkit names
// a window of its own that is never shown after the program too: only a viewable one counts.
QRect windowOnScreen(const QString& display = QString()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess search;
    search.setProcessEnvironment(environment);
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), QStringLiteral("^zorviclock$")});
    if (!search.waitForFinished(5000) || search.exitCode() != 0)
        return QRect();
    const QStringList found =
        QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (found.size() != 1)
        return QRect();
    QProcess info;
    info.setProcessEnvironment(environment);
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), found.first()});
    if (!info.waitForFinished(5000) || info.exitCode() != 0)
        return QRect();
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    const auto number = [&text](const char* label) {
        const QRegularExpression pattern(QString::fromLatin1(label) +
                                         QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(text).captured(1).toInt();
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                 number("Height"));
}
// Presses a key in the clock's window as a user would, on the given display, once the window
// can take the focus: a window the server already knows may not be viewable yet.
bool pressKeyOnce(const QString& display, const QString& key) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), QStringLiteral("^zorviclock$"),
                   QStringLiteral("windowfocus"), QStringLiteral("--sync"), QStringLiteral("key"),
                   key});
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

bool pressKey(const QString& display, const QString& key) {
    // Not QTRY_VERIFY: it evaluates again after success, and a second press undoes the first.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (pressKeyOnce(display, key))
            return true;
        QTest::qWait(200);
    }
    return false;
}
} // namespace

class TestConfigRun : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    QProcess m_clock;

    void startClock(const QString& display = QString());
    QString startPrivateDisplay(QProcess& server);

private slots:
    void init();
    void cleanup();
    void signalSavesTheSettings_data();
    void signalSavesTheSettings();
    void sessionEndSavesTheChange_data();
    void sessionEndSavesTheChange();
    void lostDisplaySavesTheChange();
    void failedSaveEndsWithAnError();
    void killDuringSaveKeepsOldFile();
    void emptyFileStartsAsTheFirstTime();
};

void TestConfigRun::init() {
    QVERIFY(m_dir.isValid());
    const QString startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    writeTestSkins();
    QDir::setCurrent(startDir);
    writeFile(m_dir.filePath("clock.conf"), encodeConfigRecord(craftedRecord()));
}

void TestConfigRun::cleanup() {
    if (m_clock.state() != QProcess::NotRunning) {
        m_clock.kill();
        m_clock.waitForFinished(5000);
    }
}

void TestConfigRun::startClock(const QString& display) {
    QVERIFY(m_runtime.isValid());
    m_clock.setWorkingDirectory(m_dir.path());
    QProcessEnvironment environment = privateRuntimeEnvironment(m_runtime.path());
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    m_clock.setProcessEnvironment(environment);
    m_clock.start(kClock, QStringList());
    QVERIFY2(m_clock.waitForStarted(5000), qPrintable(m_clock.errorString()));
    // The save on a signal works once the handlers are in place; before that a signal kills.
    QTRY_VERIFY_WITH_TIMEOUT(quitsOnSignals(m_clock.processId()), 10000);
}

void TestConfigRun::signalSavesTheSettings_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestConfigRun::signalSavesTheSettings() {
    QFETCH(int, signal);
    startClock();
    if (QTest::currentTestFailed())
        return;
    // The probe skin's face is 60 x 40; size code -2 doubles it.
    QTRY_COMPARE_WITH_TIMEOUT(windowOnScreen(), QRect(123, 45, 120, 80), 10000);

    const qint32 before = qint32(std::time(nullptr));
    QCOMPARE(::kill(pid_t(m_clock.processId()), signal), 0);
    QVERIFY(m_clock.waitForFinished(10000));
    const qint32 after = qint32(std::time(nullptr));
    QCOMPARE(m_clock.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_clock.exitCode(), 0);

    const QByteArray out = m_clock.readAllStandardOutput();
    QVERIFY2(out.startsWith("[log]load config clock.conf\r\n[log]load skin skin/probe\r\n"),
             out.constData());
    const QByteArray saved = readFile(m_dir.filePath("clock.conf"));
    QCOMPARE(saved.size(), 304);
    const ConfigRecord record = decodeConfigRecord(saved);
    QVERIFY2(record.savedTime >= before && record.savedTime <= after,
             qPrintable(QString::number(record.savedTime)));
    ConfigRecord expected = craftedRecord();
    expected.savedTime = record.savedTime;
    QCOMPARE(saved, encodeConfigRecord(expected));
}

// An X server of the test's own, which the test may end as a logout would: its display name.
QString TestConfigRun::startPrivateDisplay(QProcess& server) {
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("800x600x24")});
    if (!server.waitForStarted(5000))
        return QString();
    QByteArray number;
    while (!number.endsWith('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    return number.trimmed().isEmpty() ? QString()
                                      : QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

void TestConfigRun::sessionEndSavesTheChange_data() {
    QTest::addColumn<QList<int>>("sent");
    // A session scope's stop sends SIGTERM and at once SIGHUP; a closed terminal sends SIGHUP.
    QTest::newRow("SIGTERM then SIGHUP") << QList<int>{SIGTERM, SIGHUP};
    QTest::newRow("SIGHUP") << QList<int>{SIGHUP};
}

void TestConfigRun::sessionEndSavesTheChange() {
    QFETCH(QList<int>, sent);
    startClock();
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(windowOnScreen().size(), QSize(120, 80), 10000);
    // Return turns to the calendar page, whose picture has another size.
    QVERIFY(pressKey(qEnvironmentVariable("DISPLAY"), QStringLiteral("Return")));
    QTRY_VERIFY_WITH_TIMEOUT(windowOnScreen().size() != QSize(120, 80), 10000);
    for (int signal : sent)
        QCOMPARE(::kill(pid_t(m_clock.processId()), signal), 0);
    QVERIFY(m_clock.waitForFinished(10000));
    QCOMPARE(m_clock.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_clock.exitCode(), 0);
    QCOMPARE(decodeConfigRecord(readFile(m_dir.filePath("clock.conf"))).calMode, 1);
}

void TestConfigRun::lostDisplaySavesTheChange() {
    QProcess server;
    const QString display = startPrivateDisplay(server);
    QVERIFY2(!display.isEmpty(), "no X server of the test's own");
    startClock(display);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(windowOnScreen(display).size(), QSize(120, 80), 10000);
    QVERIFY(pressKey(display, QStringLiteral("Return")));
    QTRY_VERIFY_WITH_TIMEOUT(windowOnScreen(display).size() != QSize(120, 80), 10000);
    // The X server goes first, as at a logout, within the second the change waits to be saved.
    server.kill();
    QVERIFY(server.waitForFinished(5000));
    QVERIFY(m_clock.waitForFinished(10000));
    QCOMPARE(decodeConfigRecord(readFile(m_dir.filePath("clock.conf"))).calMode, 1);
}

void TestConfigRun::failedSaveEndsWithAnError() {
    // The settings path names a folder that does not exist: the clock starts as the first
    // time, and its save at the end fails.
    QVERIFY(m_runtime.isValid());
    m_clock.setWorkingDirectory(m_dir.path());
    m_clock.setProcessEnvironment(privateRuntimeEnvironment(m_runtime.path()));
    m_clock.start(kClock, {QStringLiteral("gone/clock.conf")});
    QVERIFY(m_clock.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(quitsOnSignals(m_clock.processId()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(windowOnScreen().isValid(), 10000);
    QCOMPARE(::kill(pid_t(m_clock.processId()), SIGTERM), 0);
    QVERIFY(m_clock.waitForFinished(10000));
    QCOMPARE(m_clock.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_clock.exitCode(), 1);
    const QByteArray errors = m_clock.readAllStandardError();
    QVERIFY2(errors.contains("gone/clock.conf"), errors.constData());
}

void TestConfigRun::killDuringSaveKeepsOldFile() {
    const QByteArray old = readFile(m_dir.filePath("clock.conf"));
    startClock();
    if (QTest::currentTestFailed())
        return;
    // From now on the clock may grow no file past 100 bytes: the save's write kills it.
    const rlimit limit{100, 100};
    QCOMPARE(prlimit(pid_t(m_clock.processId()), RLIMIT_FSIZE, &limit, nullptr), 0);
    QCOMPARE(::kill(pid_t(m_clock.processId()), SIGTERM), 0);
    QVERIFY(m_clock.waitForFinished(10000));
    QCOMPARE(m_clock.exitStatus(), QProcess::CrashExit);

    QCOMPARE(readFile(m_dir.filePath("clock.conf")), old);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clock.conf"});
}

void TestConfigRun::emptyFileStartsAsTheFirstTime() {
    // A save cut short at its start leaves an empty file: the clock must still show a face
    // and keep working, not a blank window on top of everything.
    writeFile(m_dir.filePath("clock.conf"), QByteArray());
    startClock();
    if (QTest::currentTestFailed())
        return;
    // The first-start place and skin: flower at half its size.
    QTRY_COMPARE_WITH_TIMEOUT(windowOnScreen(), QRect(QPoint(170, 70), kFlowerFace / 2), 10000);

    QCOMPARE(::kill(pid_t(m_clock.processId()), SIGTERM), 0);
    QVERIFY(m_clock.waitForFinished(10000));
    QCOMPARE(m_clock.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_clock.exitCode(), 0);
    const QByteArray out = m_clock.readAllStandardOutput();
    QVERIFY2(out.startsWith("[log]load config clock.conf\r\n"
                            "[log]invalid config file clock.conf\r\n"),
             out.constData());
    const QByteArray saved = readFile(m_dir.filePath("clock.conf"));
    QCOMPARE(saved.size(), 304);
    QCOMPARE(decodeConfigRecord(saved).skin, QByteArray("skin/flower"));
    QCOMPARE(decodeConfigRecord(saved).size, 2);
}

QTEST_GUILESS_MAIN(TestConfigRun)
#include "tst_configrun.moc"
