/*
 * Feeds texts laid out like a process status file to statusAllowsSettingTheClock and checks its
 * answer row by row.
 */
#include "platform/systemclock.h"

#include <QTest>

// The restore command is offered only to a process that may set the clock.
class TestSystemClock : public QObject {
    Q_OBJECT
private slots:
    void capability_data();
    void capability();
};

void TestSystemClock::capability_data() {
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("root's full set") << QByteArray("Name:\tx\nCapEff:\t000001ffffffffff\n") << true;
    QTest::newRow("a user's empty set")
        << QByteArray("CapInh:\t0\nCapEff:\t0000000000000000\n") << false;
    // A last line without its line break must still be read.
    QTest::newRow("only CAP_SYS_TIME") << QByteArray("CapEff:\t0000000002000000") << true;
    QTest::newRow("everything but CAP_SYS_TIME")
        << QByteArray("CapEff:\t000001fffdffffff\n") << false;
    // Only the effective set counts: a full permitted set with an empty effective one is refused.
    QTest::newRow("permitted is not effective")
        << QByteArray("CapPrm:\t000001ffffffffff\nCapEff:\t0\n") << false;
    // A missing CapEff line, or one whose value is not hexadecimal, gives false.
    QTest::newRow("no capability line") << QByteArray("Name:\tx\n") << false;
    QTest::newRow("garbage") << QByteArray("CapEff:\tzz\n") << false;
}

void TestSystemClock::capability() {
    QFETCH(QByteArray, status);
    QFETCH(bool, allowed);
    QCOMPARE(statusAllowsSettingTheClock(status), allowed);
}

QTEST_APPLESS_MAIN(TestSystemClock)
#include "tst_systemclock.moc"
