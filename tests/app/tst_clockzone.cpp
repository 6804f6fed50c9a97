#include "app/myclock.h"
#include "tests/common/testskin.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <cmath>

class MyClockProbe {
public:
    static void setCalendar(MyClock& c) {
        c.m_calMode = true;
        c.m_monthPage = true;
    }
    // The hour hand's turn in whole degrees, 0 to 359.
    static int hourAngle(const MyClock& c) {
        const QTransform& m = *c.m_hourMatrix;
        const int degrees = qRound(std::atan2(m.m12(), m.m11()) * 180 / M_PI);
        return (degrees + 360) % 360;
    }
    // The date of the page last drawn, year − 1900, month from 0 and day: 1261109 is
    // 2026-12-09.
    static int pageDate(const MyClock& c) { return c.m_calDate; }
};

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
    QScopedPointer<QTemporaryDir> m_folder;
    QScopedPointer<MyClock> m_clock;
    time_t m_now = 0;
};

void TestClockZone::init() {
    m_folder.reset(new QTemporaryDir);
    QVERIFY(m_folder->isValid());
    QDir::setCurrent(m_folder->path());
    writeTestSkin("skin/flower");
}

void TestClockZone::cleanup() {
    m_clock.reset();
    qputenv("TZ", "UTC0");
    tzset();
}

MyClock* TestClockZone::newClock(bool calendar) {
    ClockSeams seams = ClockSeams::system();
    seams.now = [this] { return m_now; };
    seams.setSystemTime = [](time_t) { return 0; };
    seams.festivalCache = m_folder->filePath("festival-cache");
    m_clock.reset(new MyClock(seams));
    if (calendar)
        MyClockProbe::setCalendar(*m_clock);
    m_clock->setSkin("skin/flower", 1);
    return m_clock.get();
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
    m_now = QDateTime::fromString(utc, Qt::ISODate).toSecsSinceEpoch();
    MyClock* clock = newClock(false);
    clock->slotTimeout();
    QCOMPARE(MyClockProbe::hourAngle(*clock), before);

    // Only the environment changes, as when the session's zone is switched; the next tick
    // one second later shows it.
    qputenv("TZ", to);
    m_now += 1;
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
    m_now = QDateTime::fromString(utc, Qt::ISODate).toSecsSinceEpoch();
    MyClock* clock = newClock(true);
    QCOMPARE(MyClockProbe::pageDate(*clock), 1261109);

    qputenv("TZ", to);
    m_now += 1;
    clock->slotTimeout();
    QCOMPARE(MyClockProbe::pageDate(*clock), after);
}

QTEST_MAIN(TestClockZone)
#include "tst_clockzone.moc"
