/*
 * Tests the two placement functions of ui/reach.h. reachablePosition takes a window rectangle and
 * a list of available screen rectangles and returns the top-left the window should have, keeping a
 * window the user can still reach and moving one they cannot. keptOnScreen fits a window inside a
 * single screen. Each row gives its input and the expected top-left.
 */
#include "ui/reach.h"

#include <QTest>

// A clock the user can no longer reach comes back onto a screen; one that can be reached
// stays where the user put it.
class TestReach : public QObject {
    Q_OBJECT
private slots:
    void reachable_data();
    void reachable();
    void keptOnScreen_data();
    void keptOnScreen();
};

// The one list is a single 1024 x 768 screen; the two list adds an 800 x 600 screen to its right,
// so the second ends at row 599.
void TestReach::reachable_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("expected");
    const QList<QRect> one = {QRect(0, 0, 1024, 768)};
    const QList<QRect> two = {QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)};
    QTest::newRow("wholly on screen") << QRect(100, 100, 130, 130) << one << QPoint(100, 100);
    QTest::newRow("half off the right edge stays")
        << QRect(959, 100, 130, 130) << one << QPoint(959, 100);
    QTest::newRow("a quarter visible stays")
        << QRect(959, 703, 130, 130) << one << QPoint(959, 703);
    // At 1011 only 13 of the 130 columns are visible; the window comes back to 1024 - 130 = 894,
    // with its row kept.
    QTest::newRow("a sliver at the right comes back")
        << QRect(1011, 100, 130, 130) << one << QPoint(894, 100);
    // At 1500 the window lies on no screen; it goes to 894 on the remaining one, and row 300 is
    // kept because 300 + 130 fits in 768.
    QTest::newRow("on a removed monitor comes to the remaining one")
        << QRect(1500, 300, 130, 130) << one << QPoint(894, 300);
    QTest::newRow("across two monitors stays")
        << QRect(960, 100, 130, 130) << two << QPoint(960, 100);
    // Column 1300 is on the shorter screen, whose rows end at 600, so the window rises to 600 -
    // 130 = 470.
    QTest::newRow("below the shorter monitor goes up onto it")
        << QRect(1300, 700, 130, 130) << two << QPoint(1300, 470);
    QTest::newRow("far above and left goes to the corner")
        << QRect(-5000, -5000, 130, 130) << one << QPoint(0, 0);
    // The screen rectangle is the area left for windows; with it ending at 740, the window rises
    // to 740 - 130 = 610.
    QTest::newRow("a panel's reach is not available")
        << QRect(100, 740, 130, 130) << QList<QRect>{QRect(0, 0, 1024, 740)} << QPoint(100, 610);
    // With an empty screen list there is nothing to fit to, and the position comes back unchanged.
    QTest::newRow("no screen at all leaves it")
        << QRect(50, 50, 130, 130) << QList<QRect>() << QPoint(50, 50);
}

void TestReach::reachable() {
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, expected);
    QCOMPARE(reachablePosition(window, screens), expected);
}

void TestReach::keptOnScreen_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("expected");
    // On a screen of 1024 x 768.
    QTest::newRow("inside stays") << QRect(10, 10, 260, 260) << QPoint(10, 10);
    // 1024 - 260 = 764, so the doubled window's right edge meets the screen's.
    QTest::newRow("doubled near the right edge moves in")
        << QRect(900, 100, 260, 260) << QPoint(764, 100);
    // Both edges move in: 1024 - 260 = 764 and 768 - 260 = 508.
    QTest::newRow("doubled near the bottom right moves in")
        << QRect(900, 600, 260, 260) << QPoint(764, 508);
    QTest::newRow("larger than the screen sits at its corner")
        << QRect(100, 100, 2000, 900) << QPoint(0, 0);
}

void TestReach::keptOnScreen() {
    QFETCH(QRect, window);
    QFETCH(QPoint, expected);
    // Qualified with the global scope because this slot has the same name as the free function.
    QCOMPARE(::keptOnScreen(window, QRect(0, 0, 1024, 768)), expected);
}

QTEST_APPLESS_MAIN(TestReach)
#include "tst_reach.moc"
