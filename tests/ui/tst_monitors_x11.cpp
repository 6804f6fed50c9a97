#include "tests/common/x11clock.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QtEndian>
#include <cstring>

namespace {
// The home position the settings file holds.
QPoint savedHome(const QString& folder) {
    QFile file(folder + QStringLiteral("/clock.conf"));
    if (!file.open(QIODevice::ReadOnly))
        return QPoint(-9999, -9999);
    const QByteArray record = file.readAll();
    if (record.size() < 280)
        return QPoint(-9999, -9999);
    qint32 x = 0;
    qint32 y = 0;
    std::memcpy(&x, record.constData() + 272, 4);
    std::memcpy(&y, record.constData() + 276, 4);
    return QPoint(qFromLittleEndian(x), qFromLittleEndian(y));
}

// "800x600+800+0" as xrandr writes a monitor: width/mm x height/mm + x + y.
QString monitorGeometry(const QRect& r) {
    return QStringLiteral("%1/211x%2/158+%3+%4")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y());
}
} // namespace

// The real program on an X server whose one screen xrandr splits into two monitors: a hide
// ends off the edge of the whole desktop, never on the neighbouring monitor.
class TestMonitorsX11 : public QObject {
    Q_OBJECT
private slots:
    void hideOffTheDesktop_data();
    void hideOffTheDesktop();
    void monitorRemoved_data();
    void monitorRemoved();
};

void TestMonitorsX11::hideOffTheDesktop_data() {
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("second");
    QTest::addColumn<QPoint>("home");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QPoint>("target");
    // The clock is 130 x 130: 8 of its columns stay at a right edge, 18 rows at a top edge.
    QTest::newRow("side by side: off the right monitor's right edge")
        << QSize(1600, 600) << QRect(0, 0, 800, 600) << QRect(800, 0, 800, 600) << QPoint(170, 70)
        << "Right" << QPoint(1592, 70);
    // Only a toolkit that sees both monitors can tell these rows from the right monitor's.
    QTest::newRow("a short right monitor beside the rows: off its right edge")
        << QSize(1600, 600) << QRect(0, 0, 800, 600) << QRect(800, 0, 800, 300) << QPoint(170, 70)
        << "Right" << QPoint(1592, 70);
    QTest::newRow("a short right monitor above the rows: off the left monitor")
        << QSize(1600, 600) << QRect(0, 0, 800, 600) << QRect(800, 0, 800, 300) << QPoint(170, 400)
        << "Right" << QPoint(792, 400);
    QTest::newRow("stacked: off the upper monitor's top")
        << QSize(800, 1200) << QRect(0, 0, 800, 600) << QRect(0, 600, 800, 600) << QPoint(170, 700)
        << "Up" << QPoint(170, -112);
}

void TestMonitorsX11::hideOffTheDesktop() {
    QFETCH(QSize, desktop);
    QFETCH(QRect, first);
    QFETCH(QRect, second);
    QFETCH(QPoint, home);
    QFETCH(QString, key);
    QFETCH(QPoint, target);

    // The server's one output shows the first monitor; the second is a monitor of the
    // desktop without an output of its own, as a split of one wide screen is.
    runTool("xrandr", {"--fb", QStringLiteral("%1x%2").arg(desktop.width()).arg(desktop.height()),
                       "--output", "DUMMY0", "--mode", "800x600", "--pos", "0x0"});
    for (const char* name : {"FIRST", "SECOND"})
        runTool("xrandr", {"--delmonitor", name});
    runTool("xrandr", {"--setmonitor", "FIRST", monitorGeometry(first), "DUMMY0"});
    runTool("xrandr", {"--setmonitor", "SECOND", monitorGeometry(second), "none"});
    const QString monitors = runTool("xrandr", {"--listmonitors"});
    QVERIFY2(monitors.startsWith("Monitors: 2") && monitors.contains(monitorGeometry(second)),
             qPrintable(monitors));

    X11Clock x11Clock;
    const QString window = x11Clock.start();
    QProcess& clock = x11Clock.process();
    QVERIFY(!window.isEmpty());
    runTool("xdotool", {"windowactivate", "--sync", window});
    runTool("xdotool",
            {"windowmove", "--sync", window, QString::number(home.x()), QString::number(home.y())});
    QTRY_COMPARE_WITH_TIMEOUT(windowPosition(window), home, 5000);

    runTool("xdotool", {"key", key});
    // A window manager may keep up to 8 more columns of a window on screen than asked.
    const auto arrived = [&] {
        const QPoint at = windowPosition(window);
        return at.y() == target.y() && at.x() <= target.x() && at.x() >= target.x() - 8;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(arrived(),
                              qPrintable(runTool("xdotool", {"getwindowgeometry", window})), 5000);
    QTest::qWait(500);
    QVERIFY2(arrived(), qPrintable(runTool("xdotool", {"getwindowgeometry", window})));

    runTool("xdotool", {"key", "alt+F4"});
    QVERIFY(clock.waitForFinished(5000));
}

void TestMonitorsX11::monitorRemoved_data() {
    QTest::addColumn<bool>("hidden");
    QTest::newRow("shown on the right monitor") << false;
    QTest::newRow("hidden at the right monitor's right edge") << true;
}

// The right monitor goes while the clock is on it: the clock comes onto the left one, a
// hidden clock comes out there, not towards where the right monitor was, and the position
// saved is the left monitor's.
void TestMonitorsX11::monitorRemoved() {
    QFETCH(bool, hidden);
    const QRect first(0, 0, 800, 600);
    runTool("xrandr",
            {"--fb", "1600x600", "--output", "DUMMY0", "--mode", "800x600", "--pos", "0x0"});
    for (const char* name : {"FIRST", "SECOND"})
        runTool("xrandr", {"--delmonitor", name});
    runTool("xrandr", {"--setmonitor", "FIRST", monitorGeometry(first), "DUMMY0"});
    runTool("xrandr", {"--setmonitor", "SECOND", monitorGeometry(QRect(800, 0, 800, 600)), "none"});

    X11Clock x11Clock;
    const QString window = x11Clock.start();
    QVERIFY(!window.isEmpty());
    runTool("xdotool", {"windowactivate", "--sync", window});
    runTool("xdotool", {"windowmove", "--sync", window, "1300", "100"});
    QTRY_COMPARE_WITH_TIMEOUT(windowPosition(window), QPoint(1300, 100), 5000);
    if (hidden) {
        runTool("xdotool", {"key", "Right"});
        QTRY_VERIFY_WITH_TIMEOUT(windowPosition(window).x() >= 1584, 5000);
    }

    runTool("xrandr", {"--delmonitor", "SECOND"});
    const auto describe = [&] { return runTool("xdotool", {"getwindowgeometry", window}); };
    // On the left monitor: whole, or as a hidden strip at its edge.
    QTRY_VERIFY2_WITH_TIMEOUT(QRect(windowPosition(window), QSize(130, 130)).intersects(first),
                              qPrintable(describe()), 5000);
    // Left brings a hidden clock out.
    runTool("xdotool", {"windowactivate", "--sync", window});
    runTool("xdotool", {"key", "Left"});
    QTRY_VERIFY2_WITH_TIMEOUT(first.contains(QRect(windowPosition(window), QSize(130, 130))),
                              qPrintable(describe()), 5000);

    runTool("xdotool", {"key", "alt+F4"});
    QVERIFY(x11Clock.process().waitForFinished(5000));
    const QPoint saved = savedHome(x11Clock.folder());
    QVERIFY2(first.contains(QRect(saved, QSize(130, 130))),
             qPrintable(QStringLiteral("%1,%2").arg(saved.x()).arg(saved.y())));
}

QTEST_GUILESS_MAIN(TestMonitorsX11)
#include "tst_monitors_x11.moc"
