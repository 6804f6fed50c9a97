#include "app/inisettings.h"
#include "app/myclock.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"
#include "tests/common/x11clock.h"
#include "ui/menuids.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {
// A clock on the test skin, written into the fixture's folder, that shows the fixture's time;
// it stands at 200,150 and never hides.
MyClock& clockIn(TestClock& fixture) {
    writeTestSkin("skin/test");
    ClockOptions options;
    options.skin = QStringLiteral("skin/test");
    options.position = QPoint(200, 150);
    options.autoHide = false;
    return fixture.make(options);
}
} // namespace

// On a real X server with a window manager: the clock is a frameless window that stays on
// top, and the desktop shows through wherever the face is transparent.
class TestWindowX11 : public QObject {
    Q_OBJECT
private slots:
    void shapedFramelessOnTop();
    void exposedAfterTicks();
    void onEveryWorkspaceOutOfTheTaskbar();
};

void TestWindowX11::shapedFramelessOnTop() {
    TestClock fixture;
    QVERIFY(fixture.isValid());
    // At 3:00:30 the hands point right, up and down, clear of the face pixel probed on the
    // left; at the real time a hand near nine o'clock would cover it.
    fixture.now = threeOClock(30);
    MyClock& clock = clockIn(fixture);
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    QTest::qWait(1500);

    const QString state = xprop(clock.winId(), "_NET_WM_STATE");
    QVERIFY2(state.contains("_NET_WM_STATE_ABOVE"), qPrintable(state));
    const QString extents = xprop(clock.winId(), "_NET_FRAME_EXTENTS");
    QVERIFY2(extents.contains("= 0, 0, 0, 0"), qPrintable(extents));
    QCOMPARE(clock.frameGeometry().size(), QSize(100, 100));

    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QPoint origin = clock.mapToGlobal(QPoint(0, 0));
    const QColor corner = screen.pixelColor(origin + QPoint(2, 2));
    const QColor face = screen.pixelColor(origin + QPoint(20, 50));
    QCOMPARE(corner, QColor(Qt::black)); // the desktop, not the window's white back buffer
    QVERIFY2(face.red() > 150 && face.green() < 80, qPrintable(face.name()));
}

// Ticks put only the hands' boxes into the window; a window that was covered and uncovered
// shows the hands where they are now, not where the toolkit last painted them.
void TestWindowX11::exposedAfterTicks() {
    TestClock fixture;
    QVERIFY(fixture.isValid());
    fixture.now = threeOClock(0);
    MyClock& clock = clockIn(fixture);
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    QTest::qWait(500);

    // Twenty seconds take the second hand from twelve to four o'clock, a tick at a time.
    for (int tick = 0; tick < 20; ++tick) {
        ++fixture.now;
        clock.slotTimeout();
    }
    QProcess::execute("xrefresh", {});
    QTest::qWait(500);

    const QImage frame = MyClockProbe::frame(clock)->toImage();
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QPoint origin = clock.mapToGlobal(QPoint(0, 0));
    const QRegion shape = clock.mask();
    int compared = 0;
    for (int y = 0; y < clock.height(); ++y) {
        for (int x = 0; x < clock.width(); ++x) {
            if (!shape.contains(QPoint(x, y)))
                continue;
            ++compared;
            const QRgb want = frame.pixel(x, y);
            const QRgb got = screen.pixel(origin + QPoint(x, y));
            if (qRgb(qRed(got), qGreen(got), qBlue(got)) !=
                qRgb(qRed(want), qGreen(want), qBlue(want)))
                QFAIL(qPrintable(QString("pixel %1,%2 shows %3, the frame has %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(got).name(), QColor(want).name())));
        }
    }
    QVERIFY(compared > 1000);
}

// A desk clock stays on every workspace and out of the taskbar and pager; the choice of every
// workspace is kept beside the settings record, never in it.
void TestWindowX11::onEveryWorkspaceOutOfTheTaskbar() {
    TestClock fixture;
    QVERIFY(fixture.isValid());
    ClockOptions options;
    options.settingsFile = QStringLiteral("clock.conf");
    MyClock& clock = fixture.make(options);
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    const WId window = clock.winId();
    QTRY_VERIFY_WITH_TIMEOUT(xprop(window, "_NET_WM_DESKTOP").contains("4294967295"), 5000);
    const QString states = xprop(window, "_NET_WM_STATE");
    // Openbox keeps every workspace in the desktop number alone, without the sticky state
    // that other window managers show.
    for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        QVERIFY2(states.contains(state), qPrintable(states));

    clock.slotMenuSelect(MenuIdAllWorkspaces);
    QTRY_VERIFY_WITH_TIMEOUT(xprop(window, "_NET_WM_DESKTOP").contains("= 0"), 5000);
    QVERIFY(xprop(window, "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fixture.filePath("clock.ini")), 3000);
    QCOMPARE(readIniSettings(fixture.filePath("clock.ini")).allWorkspaces, false);
    QCOMPARE(QFileInfo(fixture.filePath("clock.conf")).size(), 304);
}
QTEST_MAIN(TestWindowX11)
#include "tst_window_x11.moc"
