#include "app/myclock.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// Auto-hide slides the clock away when another application comes to the front. At start the
// window is shown and drawn before any window manager has activated it; none of that is a
// change of application, so nothing slides until the window has been active once.
class TestCalmStart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noSlideBeforeActivation_data();
    void noSlideBeforeActivation();

private:
    MyClock* newClock(bool calendar);
    QScopedPointer<TestClock> m_fixture;
};

void TestCalmStart::init() {
    qputenv("TZ", "UTC0");
    tzset();
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
    m_fixture->now = 1796810400; // 2026-12-09 10:00:00 UTC
}

void TestCalmStart::cleanup() {
    m_fixture.reset();
}

MyClock* TestCalmStart::newClock(bool calendar) {
    ClockOptions options;
    options.face = calendar ? ClockFace::DayPage : ClockFace::Clock;
    options.position = QPoint(100, 100);
    return &m_fixture->make(options);
}

void TestCalmStart::noSlideBeforeActivation_data() {
    QTest::addColumn<bool>("calendar");
    QTest::newRow("clock mode") << false;
    QTest::newRow("calendar mode") << true;
}

void TestCalmStart::noSlideBeforeActivation() {
    QFETCH(bool, calendar);
    MyClock* clock = newClock(calendar);

    // As the program starts: shown, then drawn again with the translations, then ticking,
    // all before the window manager's activation has arrived. No other window of the
    // application is active either, as when another application has the front.
    clock->show();
    clock->redrawPageWithTranslations();
    for (int tick = 0; tick < 5; ++tick)
        clock->slotTimeout();
    QVERIFY(clock->isVisible());
    QVERIFY(!QApplication::activeWindow());
    QVERIFY(!MyClockProbe::hidden(*clock));
    QVERIFY(!MyClockProbe::sliding(*clock));
    QCOMPARE(clock->pos(), QPoint(100, 100));

    // The activation arrives late: still no reason to slide.
    QTRY_VERIFY(clock->isActiveWindow());
    clock->slotTimeout();
    QVERIFY(!MyClockProbe::hidden(*clock));

    // Another window takes the front and goes away, leaving none of the application's
    // windows active: the next tick slides the clock off.
    QWidget other;
    other.show();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    clock->slotTimeout();
    QVERIFY(!MyClockProbe::hidden(*clock));
    other.hide();
    QTRY_VERIFY(!QApplication::activeWindow());
    clock->slotTimeout();
    QVERIFY(MyClockProbe::hidden(*clock));
    QVERIFY(MyClockProbe::sliding(*clock));
}

QTEST_MAIN(TestCalmStart)
#include "tst_calmstart.moc"
