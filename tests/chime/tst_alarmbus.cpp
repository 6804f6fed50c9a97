/*
 * Exercises the D-Bus alarm hook end to end. A separate dbus-send process calls AlarmTrigged on
 * the service that AlarmBus exports, and AlarmTarget records the four arguments and plays the hour
 * through a ChimeGate. The hour comes from alarmHour on the first text, and the command goes to a
 * logging script written by writeFakePlayer, so the log shows which sound file was chosen. One
 * export on the session bus serves the whole test case, and init clears the log and the call count
 * before each test. StdoutCapture points descriptor 1 at a temporary file to read the line logged
 * when an export fails.
 */
#include "chime/alarmbus.h"
#include "chime/alarmhour.h"
#include "chime/alarmrequest.h"
#include "chime/chimegate.h"
#include "chime/playchime.h"
#include "tests/chime/fakeplayer.h"

#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimeZone>
#include <cstdio>
#include <unistd.h>

namespace {

// Stands in for the clock: remembers what the hook hands over and plays the hour as the
// clock's slot does.
class AlarmTarget : public QObject {
    Q_OBJECT
public:
    ChimePlayers m_players;
    QString m_soundDir;
    QDateTime m_when;
    QByteArray m_first;
    QByteArray m_second;
    int m_value = 0;
    // Counts every call, including those the gate then drops and those that play nothing.
    int m_calls = 0;
    ChimeGate m_gate;

public slots:
    // Records the arguments before anything else, so argument checks hold even when nothing plays.
    // The volume 8 shows up as "-playvol 8" in the logged command.
    void slotAlarmTrigged(QDateTime when, QByteArray first, QByteArray second, int value) {
        ++m_calls;
        m_when = when;
        m_first = first;
        m_second = second;
        m_value = value;
        if (m_gate.dropsRequest())
            return;
        if (const std::optional<PlayerRun> run =
                chimeRun(m_players, m_soundDir, 8, alarmHour(first)))
            m_gate.play(*run);
    }
};

// What the process writes to standard output while it lives.
class StdoutCapture {
public:
    // Flushes stdio first so output buffered before the capture does not end up in the file.
    // m_saved keeps the original descriptor so restore can put it back.
    StdoutCapture() : m_saved(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        m_file.open();
        // From here on, anything written to descriptor 1, by stdio or by write, lands in the
        // temporary file.
        dup2(m_file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }
    // Restores stdout first so text still buffered is flushed into the file, then reads the file
    // from its start.
    QByteArray text() {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    // Does its work only once: m_saved becomes -1, so the later call from the destructor after
    // text returns at once.
    void restore() {
        if (m_saved < 0)
            return;
        // Flushing before switching back keeps text written during the capture from reaching the
        // real stdout.
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TestAlarmBus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void arguments_data();
    void arguments();
    void playsTheHour_data();
    void playsTheHour();
    void longTextsRefused_data();
    void longTextsRefused();
    void nameTaken();
    void noBus();

private:
    // Calls the hook as another program on the desktop would; what dbus-send printed on its
    // standard error goes to errors.
    bool sendAlarm(const QStringList& arguments, QByteArray* errors = nullptr);

    QTemporaryDir m_dir;
    QString m_log;
    AlarmTarget m_target;
    AlarmBus m_bus{&m_target};
};

// Empty sound files exist only for hours 7, 13 and 0, the ones playsTheHour expects. The logging
// script is the only alert player.
void TestAlarmBus::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("dbus-send").isEmpty(), "dbus-send is missing");
    m_log = m_dir.filePath("calls.log");
    m_target.m_soundDir = m_dir.filePath("sound");
    for (const char* name : {"07.mp3", "13.mp3", "00.mp3"})
        QVERIFY(touchFile(m_target.m_soundDir + "/" + name));
    m_target.m_players.localPlayer = m_dir.filePath("play");
    m_target.m_players.alertPlayers = {m_dir.filePath("bin/alertprocess")};
    QVERIFY(writeFakePlayer(m_target.m_players.alertPlayers.first(), m_log));

    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run this under dbus-run-session");
    // Exported once for the whole test case; every dbus-send call in later tests reaches m_target
    // through it.
    QVERIFY(m_bus.exportOnSessionBus());
    QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(AlarmBus::serviceName));
}

void TestAlarmBus::init() {
    // The chime of the test before has ended.
    QTRY_VERIFY(!m_target.m_gate.playing());
    // Removing the log lets loggedCalls show only this test's runs. Resetting the count lets tests
    // expect exactly one call.
    QFile::remove(m_log);
    m_target.m_calls = 0;
}

// Returns true only if dbus-send exited normally with code 0; with --print-reply that means a
// reply came back and it was not an error. A run still going after 20 seconds gives false. Without
// an errors buffer, dbus-send's standard error goes straight to the test's own.
bool TestAlarmBus::sendAlarm(const QStringList& arguments, QByteArray* errors) {
    QProcess sender;
    if (!errors)
        sender.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sender.start("dbus-send",
                 QStringList{"--session", "--print-reply",
                             QStringLiteral("--dest=") + AlarmBus::serviceName,
                             AlarmBus::objectPath, "org.zorviclock.Alarm.AlarmTrigged"} +
                     arguments);
    // The reply comes from this thread's event loop, so keep it turning while waiting.
    if (!QTest::qWaitFor([&] { return sender.state() == QProcess::NotRunning; }, 20000))
        return false;
    if (errors)
        *errors = sender.readAllStandardError();
    return sender.exitStatus() == QProcess::NormalExit && sender.exitCode() == 0;
}

// dbus-send takes each argument typed as string: or int32:. An empty date string must arrive as a
// null QDateTime, and texts arrive as byte arrays.
void TestAlarmBus::arguments_data() {
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<int>("value");
    QTest::newRow("all four arguments in order")
        << QStringList{"string:2026-05-01T07:00:00", "string:7", "string:wake", "int32:3"}
        << QDateTime(QDate(2026, 5, 1), QTime(7, 0)) << QByteArray("7") << QByteArray("wake") << 3;
    QTest::newRow("date and time with an offset")
        << QStringList{"string:2026-05-01T07:00:00+08:00", "string:7", "string:", "int32:0"}
        << QDateTime(QDate(2026, 5, 1), QTime(7, 0), QTimeZone(8 * 3600)) << QByteArray("7")
        << QByteArray() << 0;
    QTest::newRow("no date and time gives a null one")
        << QStringList{"string:", "string:13:00", "string:", "int32:-1"} << QDateTime()
        << QByteArray("13:00") << QByteArray() << -1;
    QTest::newRow("texts arrive as their UTF-8 bytes")
        << QStringList{"string:", QString::fromUtf8("string:七点"),
                       QString::fromUtf8("string:闹钟"), "int32:0"}
        << QDateTime() << QByteArray("\xe4\xb8\x83\xe7\x82\xb9")
        << QByteArray("\xe9\x97\xb9\xe9\x92\x9f") << 0;
}

void TestAlarmBus::arguments() {
    QFETCH(QStringList, sent);
    QFETCH(QDateTime, when);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(int, value);
    QVERIFY(sendAlarm(sent));
    QCOMPARE(m_target.m_calls, 1);
    // Invalid date-times are compared only by validity, since the expectation there is a null
    // QDateTime.
    QCOMPARE(m_target.m_when.isValid(), when.isValid());
    if (when.isValid())
        QCOMPARE(m_target.m_when, when);
    QCOMPARE(m_target.m_first, first);
    QCOMPARE(m_target.m_second, second);
    QCOMPARE(m_target.m_value, value);
}

void TestAlarmBus::playsTheHour_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("file");
    // Files are named after the hour in two digits: "13:00" gives hour 13 and 13.mp3, and a text
    // with no number gives hour 0 and 00.mp3.
    QTest::newRow("a plain hour") << "7"
                                  << "07.mp3";
    QTest::newRow("a time gives its hour") << "13:00"
                                           << "13.mp3";
    QTest::newRow("no number plays hour 0") << "abc"
                                            << "00.mp3";
    QTest::newRow("empty plays hour 0") << ""
                                        << "00.mp3";
}

void TestAlarmBus::playsTheHour() {
    QFETCH(QString, first);
    QFETCH(QString, file);
    QVERIFY(sendAlarm({"string:2026-05-01T07:00:00", "string:" + first, "string:", "int32:0"}));
    // Polls because the player runs as a separate process. The single expected line, the script's
    // path ($0) followed by its arguments, also requires that it ran exactly once.
    QTRY_COMPARE(loggedCalls(m_log),
                 QStringList{m_target.m_players.alertPlayers.first() + " -playvol 8 -playfile " +
                             m_target.m_soundDir + "/" + file});
}

// Texts of more than 64 bytes are refused with an error reply, and the clock never sees them;
// 64 bytes are taken.
void TestAlarmBus::longTextsRefused_data() {
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("refused"); // the argument named in the error; empty: taken
    // ASCII characters take one byte each in UTF-8, so these are exactly 64 and 65 bytes.
    const QString bytes64(64, QLatin1Char('7'));
    const QString bytes65(65, QLatin1Char('7'));
    // 22 characters of three bytes each: few code units, but 66 bytes.
    const QString wide(22, QChar(0x4E03));
    QTest::newRow("64 bytes are taken")
        << QStringList{"string:", "string:" + bytes64, "string:" + bytes64, "int32:0"} << QString();
    QTest::newRow("a long date and time")
        << QStringList{"string:2026-05-01T07:00:00" + bytes65, "string:7", "string:", "int32:0"}
        << "when";
    QTest::newRow("a long first text")
        << QStringList{"string:", "string:" + bytes65, "string:", "int32:0"} << "first";
    QTest::newRow("a long second text")
        << QStringList{"string:", "string:7", "string:" + bytes65, "int32:0"} << "second";
    QTest::newRow("few characters, many bytes")
        << QStringList{"string:", "string:" + wide, "string:", "int32:0"} << "first";
}

void TestAlarmBus::longTextsRefused() {
    QFETCH(QStringList, sent);
    QFETCH(QString, refused);
    QByteArray errors;
    const bool answered = sendAlarm(sent, &errors);
    if (refused.isEmpty()) {
        QVERIFY(answered);
        QCOMPARE(m_target.m_calls, 1);
        // The first text was sent with 64 bytes and must arrive whole, so its size equals
        // alarmTextLimit.
        QCOMPARE(m_target.m_first.size(), alarmTextLimit);
        return;
    }
    QVERIFY(!answered);
    // dbus-send prints the error reply's name and message on standard error, and the message must
    // name the refused argument.
    QVERIFY2(errors.contains("org.freedesktop.DBus.Error.InvalidArgs") &&
                 errors.contains("argument " + refused.toUtf8() + " longer than 64 bytes"),
             errors.constData());
    // init reset the count, so zero shows the refused call never reached the target.
    QCOMPARE(m_target.m_calls, 0);
}

void TestAlarmBus::nameTaken() {
    // A second, separately named connection to the session bus gets its own unique name, so it
    // competes with m_bus for the service name.
    QDBusConnection other =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, "second clock");
    QVERIFY(other.isConnected());
    AlarmTarget target;
    AlarmBus bus(&target);
    StdoutCapture out;
    QVERIFY(!bus.exportOn(other));
    // Failures are logged to stdout with a [log] prefix and a CRLF ending, so the capture must be
    // in place before exportOn.
    QCOMPARE(out.text(), "[log]D-Bus name org.zorviclock.Clock taken, alarm hook not on D-Bus\r\n");
    // The first clock keeps the hook.
    QVERIFY(sendAlarm({"string:", "string:7", "string:", "int32:0"}));
    QCOMPARE(m_target.m_calls, 1);
    QCOMPARE(target.m_calls, 0);
    // Without this, the named connection would stay open for the rest of the process.
    QDBusConnection::disconnectFromBus("second clock");
}

void TestAlarmBus::noBus() {
    // Nothing listens at this path inside the temporary folder, so the connection cannot be made.
    QDBusConnection none =
        QDBusConnection::connectToBus("unix:path=" + m_dir.filePath("no-bus"), "no bus");
    QVERIFY(!none.isConnected());
    AlarmBus bus(&m_target);
    StdoutCapture out;
    QVERIFY(!bus.exportOn(none));
    QCOMPARE(out.text(), "[log]no session bus, alarm hook not on D-Bus\r\n");
    QDBusConnection::disconnectFromBus("no bus");
}

QTEST_GUILESS_MAIN(TestAlarmBus)
#include "tst_alarmbus.moc"
