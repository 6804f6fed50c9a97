/*
 * Tests the pure input decisions of ui/input.h: where the page corner lies in a window, when a
 * press and a release make a tap, when a press opens the menu, and which KeyCommand a key gives
 * while the clock is shown or hidden. Each check is data driven: a _data slot fills named columns
 * row by row, and the slot of the same name fetches one row and compares a single call against it.
 * No application object is created, so only functions that need no widgets are tested here.
 */
#include "ui/input.h"

#include <QTest>

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void pageCorner_data();
    void pageCorner();
    void taps_data();
    void taps();
    void pressOpensMenu_data();
    void pressOpensMenu();
    void keys_data();
    void keys();
    void shiftF10();
};

// In a 100 x 80 window the corner runs from column 76 and row 61 to the last pixel 99, 79; each
// row probes one side of a boundary, with 75 one column short of it and 60 one row short.
void TestKeys::pageCorner_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("inside");
    QTest::newRow("first pixel of the corner") << QPoint(76, 61) << true;
    QTest::newRow("one column short") << QPoint(75, 70) << false;
    QTest::newRow("one row short") << QPoint(90, 60) << false;
    QTest::newRow("last pixel") << QPoint(99, 79) << true;
}

void TestKeys::pageCorner() {
    QFETCH(QPoint, at);
    QFETCH(bool, inside);
    QCOMPARE(inPageCorner(at, QSize(100, 80)), inside);
}

// Each row gives where the button went down, where it came up, and whether the pair counts as a
// tap.
void TestKeys::taps_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("tap");
    // A window of 100 x 80, a slop of 4 pixels.
    QTest::newRow("in place") << QPoint(90, 70) << QPoint(90, 70) << true;
    // Two pixels each way stays within the slop of 4, so it is still a tap.
    QTest::newRow("a small shake") << QPoint(90, 70) << QPoint(92, 72) << true;
    QTest::newRow("a drag inside") << QPoint(10, 10) << QPoint(90, 70) << false;
    QTest::newRow("a drag that ends below-right outside")
        << QPoint(90, 70) << QPoint(140, 120) << false;
    // Column 100 is outside a window whose columns are 0 to 99: the release moved one pixel,
    // within the slop, yet it is no tap, so leaving the window rules a tap out whatever the
    // distance.
    QTest::newRow("pressed at the edge, released just outside")
        << QPoint(99, 79) << QPoint(100, 79) << false;
}

void TestKeys::taps() {
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, tap);
    QCOMPARE(isTap(press, release, QSize(100, 80), 4), tap);
}

// Columns: where the press lands, whether the page shows (calMode), whether the clock is hidden,
// and whether the press opens the menu.
void TestKeys::pressOpensMenu_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("calMode");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("opens");
    // A window of 100 x 80: the page corner begins at 76, 61.
    QTest::newRow("shown clock") << QPoint(10, 10) << false << false << true;
    // With the clock showing, the corner has no part of its own, so a press there opens the menu
    // like anywhere else.
    QTest::newRow("shown clock, its corner is no button")
        << QPoint(90, 70) << false << false << true;
    QTest::newRow("shown page outside the corner") << QPoint(75, 70) << true << false << true;
    // On the page the corner belongs to the release that turns the page, so a press there must not
    // open the menu.
    QTest::newRow("shown page, corner: the release flips")
        << QPoint(76, 61) << true << false << false;
    // A hidden clock never opens the menu on a press, on the clock or on the page.
    QTest::newRow("hidden clock: the release shows it") << QPoint(10, 10) << false << true << false;
    QTest::newRow("hidden page outside the corner") << QPoint(10, 10) << true << true << false;
}

void TestKeys::pressOpensMenu() {
    QFETCH(QPoint, at);
    QFETCH(bool, calMode);
    QFETCH(bool, hidden);
    QFETCH(bool, opens);
    // The global scope qualifier is needed because this slot has the same name as the free
    // function it tests.
    QCOMPARE(::pressOpensMenu(at, QSize(100, 80), calMode, hidden), opens);
}

// Each row gives a key and the command it must give with the clock shown and with it hidden; most
// keys do nothing while hidden, and Left and Down bring the clock back.
void TestKeys::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<KeyCommand>("shown");
    QTest::addColumn<KeyCommand>("hidden");
    QTest::newRow("Return") << int(Qt::Key_Return) << KeyCommand::ChangeMode
                            << KeyCommand::ChangeMode;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << KeyCommand::ChangeMode
                           << KeyCommand::ChangeMode;
    QTest::newRow("Left") << int(Qt::Key_Left) << KeyCommand::ShowMenu << KeyCommand::Show;
    QTest::newRow("Up") << int(Qt::Key_Up) << KeyCommand::HideTop << KeyCommand::Nothing;
    QTest::newRow("Right") << int(Qt::Key_Right) << KeyCommand::HideRight << KeyCommand::Nothing;
    QTest::newRow("Down") << int(Qt::Key_Down) << KeyCommand::ChangeStick << KeyCommand::Show;
    QTest::newRow("PageDown turns to the next day or month")
        << int(Qt::Key_PageDown) << KeyCommand::BrowseNext << KeyCommand::Nothing;
    QTest::newRow("PageUp turns back")
        << int(Qt::Key_PageUp) << KeyCommand::BrowsePrevious << KeyCommand::Nothing;
    QTest::newRow("Home goes back to today")
        << int(Qt::Key_Home) << KeyCommand::BrowseToday << KeyCommand::Nothing;
    QTest::newRow("Escape goes back to today")
        << int(Qt::Key_Escape) << KeyCommand::BrowseToday << KeyCommand::Nothing;
    // F10 with no modifier is left to others; Shift with F10 is checked in shiftF10.
    QTest::newRow("F10 alone") << int(Qt::Key_F10) << KeyCommand::Unhandled
                               << KeyCommand::Unhandled;
    QTest::newRow("Space") << int(Qt::Key_Space) << KeyCommand::Unhandled << KeyCommand::Unhandled;
    // Shift before F10, and the other modifiers, come as presses of their own: no command.
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << KeyCommand::Nothing
                                 << KeyCommand::Nothing;
    QTest::newRow("Control alone")
        << int(Qt::Key_Control) << KeyCommand::Nothing << KeyCommand::Nothing;
}

// The desktop's menu key combination.
void TestKeys::shiftF10() {
    // Shown, Shift+F10 opens the menu; hidden, it only shows the clock, as Left does.
    QCOMPARE(keyCommand(Qt::Key_F10, false, Qt::ShiftModifier), KeyCommand::ShowMenu);
    QCOMPARE(keyCommand(Qt::Key_F10, true, Qt::ShiftModifier), KeyCommand::Show);
    // The keypad flag on top of Shift does not change the result.
    QCOMPARE(keyCommand(Qt::Key_F10, false, Qt::ShiftModifier | Qt::KeypadModifier),
             KeyCommand::ShowMenu);
    // Control is not Shift, so Control+F10 stays unhandled.
    QCOMPARE(keyCommand(Qt::Key_F10, false, Qt::ControlModifier), KeyCommand::Unhandled);
}

// Each key is tried twice, shown (false) and then hidden (true), against the row's two columns.
void TestKeys::keys() {
    QFETCH(int, key);
    QFETCH(KeyCommand, shown);
    QFETCH(KeyCommand, hidden);
    QCOMPARE(keyCommand(key, false), shown);
    QCOMPARE(keyCommand(key, true), hidden);
}

QTEST_APPLESS_MAIN(TestKeys)
#include "tst_keys.moc"
