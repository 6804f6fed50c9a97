#include "app/inisettings.h"
#include "app/myclock.h"
#include "chime/alarmbus.h"
#include "tests/chime/fakeplayer.h"
#include "tests/common/clockprobe.h"
#include "tests/common/fifoline.h"
#include "tests/common/logcapture.h"
#include "tests/common/testclock.h"
#include "ui/menuids.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void setChime(MyClock& clock, bool on) {
    MyClockProbe::changeSettings(clock, [on](ConfigRecord& settings) { settings.chime = on; });
}

} // namespace

// The clock's own chime: the tick and the alarm hook reach the players through the clock's
// settings, and the hook is also offered on the session bus.
class TestClockChime : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tickPlaysOncePerHour();
    void setBackHourChimesAgain();
    void alarmHook_data();
    void alarmHook();
    void alarmThroughSessionBus();
    void hangingPlayerDelaysNothing();
    void floodOfAlarms();
    void twoClocksChimeTheHourOnce();
    void quietAtNight();

private:
    MyClock* newClock();
    // An alert player that logs its call, then plays until a line comes through a FIFO, then
    // logs "ended".
    bool writeHangingPlayer();
    QScopedPointer<TestClock> m_fixture;
    QString m_log;
};

void TestClockChime::init() {
    qputenv("TZ", "UTC");
    tzset();
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
    m_fixture->now = 1196745045; // 2007-12-04 05:10:45 UTC, far from a full hour
    m_fixture->sinceBoot = std::chrono::hours(5);
    m_log = m_fixture->filePath("calls.log");
    QVERIFY(writeFakePlayer(m_fixture->filePath("bin/alertprocess"), m_log));
    for (const char* name : {"sound/07.mp3", "sound/7.mp3", "sound/13.amr"})
        QVERIFY(touchFile(m_fixture->filePath(name)));
}

void TestClockChime::cleanup() {
    m_fixture.reset();
}

MyClock* TestClockChime::newClock() {
    // No settings file: the default skin at half size, the sound folder beside it. The local
    // player is absent: the alert player is used.
    ClockOptions options;
    options.settingsFile = QStringLiteral("none.conf");
    return &m_fixture->make(options);
}

void TestClockChime::tickPlaysOncePerHour() {
    m_fixture->now = 1196751596; // 2007-12-04 06:59:56 UTC
    MyClock* clock = newClock();
    const QString expected = m_fixture->filePath("bin/alertprocess") + " -playvol 8 -playfile " +
                             m_fixture->filePath("sound/07.mp3");
    for (int late : {0, 1}) { // :57 passes, :58 plays
        m_fixture->now = 1196751597 + late;
        m_fixture->sinceBoot += std::chrono::seconds(1);
        clock->slotTimeout();
        QCOMPARE(MyClockProbe::chimesStarted(*clock), late);
    }
    QTRY_COMPARE(loggedCalls(m_log), QStringList{expected});
    QTRY_VERIFY(!MyClockProbe::chimePlaying(*clock));
    m_fixture->sinceBoot += std::chrono::milliseconds(200);
    clock->slotTimeout(); // a doubled tick in the same second
    m_fixture->now += 1;
    m_fixture->sinceBoot += std::chrono::milliseconds(800);
    clock->slotTimeout(); // :59
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 1);

    // Next hour, with the chime switched off: nothing.
    setChime(*clock, false);
    m_fixture->now += 3599;
    m_fixture->sinceBoot += std::chrono::seconds(3599);
    clock->slotTimeout();
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 1);
    QCOMPARE(loggedCalls(m_log).size(), 1);
}

// The clock set back ten minutes after the chime reaches the hour's last seconds again, ten
// minutes later by the time since boot: the hour chimes again.
void TestClockChime::setBackHourChimesAgain() {
    m_fixture->now = 1196751598; // 2007-12-04 06:59:58 UTC
    MyClock* clock = newClock();
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 1); // the first frame is a tick too
    QTRY_COMPARE(loggedCalls(m_log).size(), 1);
    QTRY_VERIFY(!MyClockProbe::chimePlaying(*clock));
    m_fixture->now -= 600;
    m_fixture->sinceBoot += std::chrono::seconds(2);
    clock->slotTimeout();
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 1);
    m_fixture->now += 600;
    m_fixture->sinceBoot += std::chrono::seconds(600);
    clock->slotTimeout();
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 2);
    const QString expected = m_fixture->filePath("bin/alertprocess") + " -playvol 8 -playfile " +
                             m_fixture->filePath("sound/07.mp3");
    QTRY_COMPARE(loggedCalls(m_log), (QStringList{expected, expected}));
}

void TestClockChime::alarmHook_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<bool>("chime");
    QTest::addColumn<QString>("played");
    QTest::newRow("an hour") << QByteArray("7") << true << "sound/07.mp3";
    QTest::newRow("a time reads its hour") << QByteArray("13:00") << true << "sound/13.amr";
    QTest::newRow("no number is hour 0, which has no sound") << QByteArray("abc") << true << "";
    QTest::newRow("empty is hour 0") << QByteArray() << true << "";
    QTest::newRow("chime switched off") << QByteArray("7") << false << QString();
}

void TestClockChime::alarmHook() {
    QFETCH(QByteArray, first);
    QFETCH(bool, chime);
    QFETCH(QString, played);
    MyClock* clock = newClock();
    setChime(*clock, chime);
    clock->slotAlarmTrigged(QDateTime(), first, QByteArray("ignored"), 42);
    QCOMPARE(MyClockProbe::chimesStarted(*clock), played.isNull() ? 0 : 1);
    if (played.isNull()) {
        QVERIFY(loggedCalls(m_log).isEmpty());
        return;
    }
    // The player logs its arguments blank-separated: no file leaves no trailing word.
    const QString file = played.isEmpty() ? QString() : " " + m_fixture->filePath(played);
    QTRY_COMPARE(loggedCalls(m_log), QStringList{m_fixture->filePath("bin/alertprocess") +
                                                 " -playvol 8 -playfile" + file});
}

void TestClockChime::alarmThroughSessionBus() {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("needs a session bus of its own (dbus-run-session)");
    MyClock* clock = newClock();
    AlarmBus bus(clock);
    QVERIFY(bus.exportOnSessionBus());
    // Without waiting for a reply: the clock answers from this test's event loop.
    QVERIFY(QProcess::startDetached(
        "dbus-send", {"--session", "--type=method_call", "--dest=org.zorviclock.Clock", "/Clock",
                      "org.zorviclock.Alarm.AlarmTrigged", "string:2026-05-01T07:00:00", "string:7",
                      "string:", "int32:0"}));
    QTRY_COMPARE_WITH_TIMEOUT(loggedCalls(m_log),
                              QStringList{m_fixture->filePath("bin/alertprocess") +
                                          " -playvol 8 -playfile " +
                                          m_fixture->filePath("sound/07.mp3")},
                              10000);
}

bool TestClockChime::writeHangingPlayer() {
    const QString fifo = m_fixture->filePath("still-playing");
    return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 &&
           writeFakePlayer(m_fixture->filePath("bin/alertprocess"), m_log,
                           QString("read line < '%1'; printf 'ended\\n' >> '%2'").arg(fifo, m_log));
}

// A player that does not end (a sound server that never answers) holds up no alarm call, no
// tick and not the clock's end; it is left to play on after the clock has gone.
void TestClockChime::hangingPlayerDelaysNothing() {
    QVERIFY(writeHangingPlayer());
    FifoLine letItEnd(QFile::encodeName(m_fixture->filePath("still-playing")));
    MyClock* clock = newClock();
    const QString call = m_fixture->filePath("bin/alertprocess") + " -playvol 8 -playfile " +
                         m_fixture->filePath("sound/07.mp3");
    clock->slotAlarmTrigged(QDateTime(), "7", QByteArray(), 0);
    QTRY_COMPARE(loggedCalls(m_log), QStringList{call});
    QVERIFY(MyClockProbe::chimePlaying(*clock));
    // The tick goes on, second by second, while the player plays.
    const int ticks = MyClockProbe::ticks(*clock);
    QTRY_VERIFY_WITH_TIMEOUT(MyClockProbe::ticks(*clock) >= ticks + 2, 10000);
    QCOMPARE(loggedCalls(m_log), QStringList{call});
    m_fixture->forget();
    QTRY_VERIFY(letItEnd.send());
    QTRY_COMPARE(loggedCalls(m_log), (QStringList{call, "ended"}));
}

// A thousand alarm calls from a program on the session bus: each is answered at once, one
// player starts and the rest are dropped with one log line, and the tick keeps its second
// while the player plays.
void TestClockChime::floodOfAlarms() {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("needs a session bus of its own (dbus-run-session)");
    QVERIFY(writeHangingPlayer());
    FifoLine letItEnd(QFile::encodeName(m_fixture->filePath("still-playing")));
    MyClock* clock = newClock();
    AlarmBus bus(clock);
    QVERIFY(bus.exportOnSessionBus());
    QDBusConnection sender = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "flood");
    QVERIFY(sender.isConnected());
    const int ticks = MyClockProbe::ticks(*clock);
    QList<QDBusPendingCall> calls;
    QStringList logged;
    bool answered = false;
    {
        LogCapture capture;
        for (int i = 0; i < 1000; ++i) {
            QDBusMessage call =
                QDBusMessage::createMethodCall(AlarmBus::serviceName, AlarmBus::objectPath,
                                               "org.zorviclock.Alarm", "AlarmTrigged");
            call << QString() << QString::number(i % 24) << QString() << 0;
            calls << sender.asyncCall(call);
        }
        answered = QTest::qWaitFor(
            [&] {
                return std::all_of(calls.begin(), calls.end(),
                                   [](const QDBusPendingCall& c) { return c.isFinished(); });
            },
            60000);
        logged = capture.lines();
    }
    QVERIFY(answered);
    for (const QDBusPendingCall& call : calls) {
        QVERIFY(call.isFinished());
        QVERIFY2(!call.isError(), qPrintable(call.error().message()));
    }
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 1);
    QCOMPARE(logged, QStringList{"[log]a chime is playing, requests dropped until it ends"});
    QTRY_COMPARE(loggedCalls(m_log).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(MyClockProbe::ticks(*clock) >= ticks + 2, 10000);
    QVERIFY(MyClockProbe::chimePlaying(*clock));
    QCOMPARE(loggedCalls(m_log).size(), 1);
    QTRY_VERIFY(letItEnd.send());
    QTRY_VERIFY(!MyClockProbe::chimePlaying(*clock));
    QDBusConnection::disconnectFromBus("flood");
}

// Two clocks on different settings files in one session: the hour's chime sounds once, from
// the clock that claims the hour first; an alarm asks one clock, which plays.
void TestClockChime::twoClocksChimeTheHourOnce() {
    m_fixture->now = 1196751598; // 2007-12-04 06:59:58 UTC
    ClockOptions first;
    first.settingsFile = QStringLiteral("first.conf");
    ClockOptions second;
    second.settingsFile = QStringLiteral("second.conf");
    MyClock& one = m_fixture->make(first);
    MyClock& other = m_fixture->make(second);
    m_fixture->now += 1;
    m_fixture->sinceBoot += std::chrono::seconds(1);
    other.slotTimeout();
    one.slotTimeout();
    QCOMPARE(MyClockProbe::chimesStarted(one), 1);
    QCOMPARE(MyClockProbe::chimesStarted(other), 0);
    const QString chime = m_fixture->filePath("bin/alertprocess") + " -playvol 8 -playfile " +
                          m_fixture->filePath("sound/07.mp3");
    QTRY_COMPARE(loggedCalls(m_log), QStringList{chime});

    other.slotAlarmTrigged(QDateTime(), "13", QByteArray(), 0);
    QCOMPARE(MyClockProbe::chimesStarted(other), 1);
    QTRY_COMPARE(loggedCalls(m_log).size(), 2);

    // The next hour is the other clock's when it comes first.
    QTRY_VERIFY(!MyClockProbe::chimePlaying(one) && !MyClockProbe::chimePlaying(other));
    m_fixture->now += 3600;
    m_fixture->sinceBoot += std::chrono::seconds(3600);
    other.slotTimeout();
    one.slotTimeout();
    QCOMPARE(MyClockProbe::chimesStarted(one), 1);
    QCOMPARE(MyClockProbe::chimesStarted(other), 2);
    QTRY_COMPARE(loggedCalls(m_log).size(), 3);
    // Hour 8 has no sound file here.
    QCOMPARE(loggedCalls(m_log).last(),
             m_fixture->filePath("bin/alertprocess") + " -playvol 8 -playfile");
}

// At a first start the night's chimes keep quiet and the morning's sound; unticked, the night
// chimes too. The D-Bus hook is a request of its own and sounds at night.
void TestClockChime::quietAtNight() {
    m_fixture->now = 1196809198; // 2007-12-04 22:59:58 UTC: the chime of 23 o'clock
    MyClock* clock = newClock();
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 0);
    clock->slotAlarmTrigged(QDateTime(), QByteArray("23"), QByteArray(), 0);
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 1);
    QTRY_VERIFY(!MyClockProbe::chimePlaying(*clock));

    m_fixture->now += 8 * 3600; // 06:59:58, the chime of 7 o'clock
    m_fixture->sinceBoot += std::chrono::hours(8);
    clock->slotTimeout();
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 2);
    QTRY_VERIFY(!MyClockProbe::chimePlaying(*clock));

    clock->slotMenuSelect(MenuIdQuietNight);
    m_fixture->now += 16 * 3600; // 22:59:58 again
    m_fixture->sinceBoot += std::chrono::hours(16);
    clock->slotTimeout();
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 3);
    QTRY_VERIFY(QFile::exists(m_fixture->filePath("none.ini")));
    QCOMPARE(readIniSettings(m_fixture->filePath("none.ini")).quietNight, false);
}

QTEST_MAIN(TestClockChime)
#include "tst_clockchime.moc"
