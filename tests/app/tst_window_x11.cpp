#include "app/myclock.h"
#include "tests/common/testskin.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class MyClockProbe {
public:
    static void setAutoHide(MyClock& c, bool on) { c.m_autoHide = on; }
};

namespace {
QString xprop(WId window, const QString& property) {
    QProcess process;
    process.start("xprop", {"-id", QString::number(window), property});
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}
} // namespace

// On a real X server with a window manager: the clock is a frameless window that stays on
// top, and the desktop shows through wherever the face is transparent.
class TestWindowX11 : public QObject {
    Q_OBJECT
private slots:
    void shapedFramelessOnTop();
};

void TestWindowX11::shapedFramelessOnTop() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir::setCurrent(dir.path());
    writeTestSkin("skin/test");

    ClockSeams seams = ClockSeams::system();
    seams.festivalCache = dir.filePath("festival-cache");
    // At 3:00:30 the hands point right, up and down, clear of the face pixel probed on the
    // left; at the real time a hand near nine o'clock would cover it.
    struct tm threeOClock = {};
    threeOClock.tm_year = 126;
    threeOClock.tm_mon = 5;
    threeOClock.tm_mday = 1;
    threeOClock.tm_hour = 3;
    threeOClock.tm_sec = 30;
    threeOClock.tm_isdst = -1;
    const time_t fixed = mktime(&threeOClock);
    seams.now = [fixed] { return fixed; };
    MyClock clock(seams);
    MyClockProbe::setAutoHide(clock, false);
    clock.move(200, 150);
    clock.setSkin("skin/test", 1);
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

QTEST_MAIN(TestWindowX11)
#include "tst_window_x11.moc"
