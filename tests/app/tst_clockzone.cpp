#include "app/myclock.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"

#include <QTest>

// The zone is read again at every tick: a zone changed while the clock runs moves the hands
// and turns the page within a second, without a restart. The zones are written as rules, so
// that the test needs no zone database.
class TestClockZone : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void handsFollowTheZone_data();
    void handsFollowTheZone();
    void pageFollowsTheZone_data();
    void pageFollowsTheZone();

private:
    MyClock* newClock(bool calendar);
    QScopedPointer<TestClock> m_fixture;
};

void TestClockZone::init() {
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
}

void TestClockZone::cleanup() {
    m_fixture.reset();
    qputenv("TZ", "UTC0");
    tzset();
}

MyClock* TestClockZone::newClock(bool calendar) {
    ClockOptions options;
    options.face = calendar ? ClockFace::MonthPage : ClockFace::Clock;
    return &m_fixture->make(options);
}

void TestClockZone::handsFollowTheZone_data() {
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // The hour hand turns 30 degrees an hour and one degree every two minutes.
    QTest::newRow("UTC 23:30 to Shanghai 07:30")
        << QByteArray("UTC0") << QByteArray("CST-8") << "2026-12-09T23:30:00Z" << 345 << 225;
    QTest::newRow("Berlin summer 14:00 to New York summer 08:00")
        << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << QByteArray("EST5EDT,M3.2.0,M11.1.0")
        << "2026-07-01T12:00:00Z" << 60 << 240;
    QTest::newRow("half an hour's offset: UTC 10:00 to India 15:30")
        << QByteArray("UTC0") << QByteArray("IST-5:30") << "2026-12-09T10:00:00Z" << 300 << 105;
}

void TestClockZone::handsFollowTheZone() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, utc);
    QFETCH(int, before);
    QFETCH(int, after);
    qputenv("TZ", from);
    tzset();
    m_fixture->now = QDateTime::fromString(utc, Qt::ISODate).toSecsSinceEpoch();
    MyClock* clock = newClock(false);
    clock->slotTimeout();
    QCOMPARE(MyClockProbe::hourAngle(*clock), before);

    // Only the environment changes, as when the session's zone is switched; the next tick
    // one second later shows it.
    qputenv("TZ", to);
    m_fixture->now += 1;
    clock->slotTimeout();
    QCOMPARE(MyClockProbe::hourAngle(*clock), after);
}

void TestClockZone::pageFollowsTheZone_data() {
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<int>("after");
    QTest::newRow("east across midnight: the next day")
        << QByteArray("CST-8") << "2026-12-09T20:00:00Z" << 1261110;
    QTest::newRow("west across midnight: the day before")
        << QByteArray("HST10") << "2026-12-09T05:00:00Z" << 1261108;
    QTest::newRow("a zone on the same date keeps the page")
        << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << "2026-12-09T12:00:00Z" << 1261109;
}

void TestClockZone::pageFollowsTheZone() {
    QFETCH(QByteArray, to);
    QFETCH(QString, utc);
    QFETCH(int, after);
    qputenv("TZ", "UTC0");
    tzset();
    m_fixture->now = QDateTime::fromString(utc, Qt::ISODate).toSecsSinceEpoch();
    MyClock* clock = newClock(true);
    QCOMPARE(MyClockProbe::pageDate(*clock), 1261109);

    qputenv("TZ", to);
    m_fixture->now += 1;
    clock->slotTimeout();
    QCOMPARE(MyClockProbe::pageDate(*clock), after);
}

QTEST_MAIN(TestClockZone)
#include "tst_clockzone.moc"
