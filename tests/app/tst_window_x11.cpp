#include "app/myclock.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {
QString xprop(WId window, const QString& property) {
    QProcess process;
    process.start("xprop", {"-id", QString::number(window), property});
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// 2026-06-01 at 3 o'clock and the given second, local time.
time_t threeOClock(int second) {
    struct tm time = {};
    time.tm_year = 126;
    time.tm_mon = 5;
    time.tm_mday = 1;
    time.tm_hour = 3;
    time.tm_sec = second;
    time.tm_isdst = -1;
    return mktime(&time);
}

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

QTEST_MAIN(TestWindowX11)
#include "tst_window_x11.moc"
