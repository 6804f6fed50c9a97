#include "tests/common/x11clock.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {
QString xdotool(const QStringList& arguments) {
    return runTool("xdotool", arguments);
}
} // namespace

// The real program on a real X server with a window manager, driven by key presses and a
// click as a user would: it slides off the right and the top edge, comes back, and quits
// when the window manager closes it.
class TestSlideX11 : public QObject {
    Q_OBJECT
private slots:
    void hideAndShow();
};

void TestSlideX11::hideAndShow() {
    X11Clock x11Clock;
    const QString window = x11Clock.start();
    QProcess& clock = x11Clock.process();
    QVERIFY(!window.isEmpty());
    xdotool({"windowactivate", "--sync", window});
    QTRY_COMPARE_WITH_TIMEOUT(windowPosition(window), QPoint(170, 70), 5000);

    // The screen is 1024 wide: 8 columns stay at the right edge, or a few more where the
    // window manager insists on keeping more of a window on screen.
    xdotool({"key", "Right"});
    QTRY_VERIFY_WITH_TIMEOUT(windowPosition(window).x() >= 1008, 5000);
    QTest::qWait(500);
    const QPoint right = windowPosition(window);
    QVERIFY2(right.x() <= 1016 && right.y() == 70,
             qPrintable(xdotool({"getwindowgeometry", window})));
    xdotool({"key", "Left"});
    QTRY_COMPARE_WITH_TIMEOUT(windowPosition(window), QPoint(170, 70), 5000);

    // The window is 130 high: its 18 bottom rows stay at the top edge.
    xdotool({"key", "Up"});
    QTRY_COMPARE_WITH_TIMEOUT(windowPosition(window), QPoint(170, -112), 5000);
    // A click on the strip brings it back.
    xdotool({"mousemove", "235", "10", "click", "1"});
    QTRY_COMPARE_WITH_TIMEOUT(windowPosition(window), QPoint(170, 70), 5000);

    // Closed by the window manager, it quits and saves like a menu quit.
    xdotool({"key", "alt+F4"});
    QVERIFY(clock.waitForFinished(5000));
    QCOMPARE(clock.exitStatus(), QProcess::NormalExit);
    QCOMPARE(clock.exitCode(), 0);
    QCOMPARE(QFileInfo(x11Clock.folder() + "/clock.conf").size(), 304);
}

QTEST_GUILESS_MAIN(TestSlideX11)
#include "tst_slide_x11.moc"
