#include "app/myclock.h"
#include "chime/alarmbus.h"
#include "tests/chime/fakeplayer.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"

#include <QProcess>
#include <QTest>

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

private:
    MyClock* newClock();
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
    }
    QCOMPARE(loggedCalls(m_log), QStringList{expected});
    m_fixture->sinceBoot += std::chrono::milliseconds(200);
    clock->slotTimeout(); // a doubled tick in the same second
    m_fixture->now += 1;
    m_fixture->sinceBoot += std::chrono::milliseconds(800);
    clock->slotTimeout(); // :59
    QCOMPARE(loggedCalls(m_log).size(), 1);

    // Next hour, with the chime switched off: nothing.
    setChime(*clock, false);
    m_fixture->now += 3599;
    m_fixture->sinceBoot += std::chrono::seconds(3599);
    clock->slotTimeout();
    QCOMPARE(loggedCalls(m_log).size(), 1);
}

// The clock set back ten minutes after the chime reaches the hour's last seconds again, ten
// minutes later by the time since boot: the hour chimes again.
void TestClockChime::setBackHourChimesAgain() {
    m_fixture->now = 1196751598; // 2007-12-04 06:59:58 UTC
    MyClock* clock = newClock();
    QCOMPARE(loggedCalls(m_log).size(), 1); // the first frame is a tick too
    m_fixture->now -= 600;
    m_fixture->sinceBoot += std::chrono::seconds(2);
    clock->slotTimeout();
    QCOMPARE(loggedCalls(m_log).size(), 1);
    m_fixture->now += 600;
    m_fixture->sinceBoot += std::chrono::seconds(600);
    clock->slotTimeout();
    const QString expected = m_fixture->filePath("bin/alertprocess") + " -playvol 8 -playfile " +
                             m_fixture->filePath("sound/07.mp3");
    QCOMPARE(loggedCalls(m_log), (QStringList{expected, expected}));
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
    if (played.isNull()) {
        QVERIFY(loggedCalls(m_log).isEmpty());
        return;
    }
    // The player logs its arguments blank-separated: no file leaves no trailing word.
    const QString file = played.isEmpty() ? QString() : " " + m_fixture->filePath(played);
    QCOMPARE(loggedCalls(m_log),
             QStringList{m_fixture->filePath("bin/alertprocess") + " -playvol 8 -playfile" + file});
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

QTEST_MAIN(TestClockChime)
#include "tst_clockchime.moc"
