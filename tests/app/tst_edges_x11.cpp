#include "app/myclock.h"
#include "platform/compositor.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"
#include "tests/common/x11clock.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <array>

namespace {
// Set by the test's registration where a compositing manager runs beside the test.
bool compositorExpected() {
    return qEnvironmentVariableIntValue("ZORVI_EXPECT_COMPOSITOR") == 1;
}

// The screen as the X server holds it, in device pixels, as a user's screenshot takes it.
QImage rootPicture() {
    QProcess import;
    import.start("import", {"-window", "root", "png:-"});
    import.waitForFinished(10000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

QString where(QPoint at, QRgb shown, QRgb frame) {
    return QString("device pixel %1,%2 of the window shows %3, the frame has %4 at alpha %5")
        .arg(at.x())
        .arg(at.y())
        .arg(QColor(shown).name(), QColor(qUnpremultiply(frame)).name())
        .arg(qAlpha(frame));
}

// The brightest each channel may show where the frame has a soft edge and the window has no
// alpha: the skin's own colours in and around the pixel, each with the rounding that its
// alpha allows, over the black desktop.
std::array<int, 3> brightestAllowed(const QImage& frame, int x, int y) {
    std::array<int, 3> bound = {0, 0, 0};
    for (int ny = std::max(0, y - 1); ny <= std::min(frame.height() - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(frame.width() - 1, x + 1); ++nx) {
            const QRgb near = frame.pixel(nx, ny);
            const int alpha = qAlpha(near);
            if (!alpha)
                continue;
            const QRgb own = qUnpremultiply(near);
            const int rounding = 128 / alpha + 1;
            bound[0] = std::max(bound[0], qRed(own) + rounding);
            bound[1] = std::max(bound[1], qGreen(own) + rounding);
            bound[2] = std::max(bound[2], qBlue(own) + rounding);
        }
    }
    return bound;
}

// Compares the screen with the clock's composed frame, device pixel by device pixel, on the
// black desktop. With an alpha channel every pixel is the frame blended over black; without,
// every pixel is the desktop or an opaque colour of the skin's own, and never a pale blend.
void checkEdges(MyClock& clock, bool alpha) {
    QCOMPARE(x11WindowDepth(clock.winId()), alpha ? 32 : 24);
    const QImage frame =
        MyClockProbe::frame(clock)->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = clock.devicePixelRatioF();
    QCOMPARE(frame.size(), (QSizeF(clock.size()) * ratio).toSize());
    // Where the X server has the window: the toolkit may learn of the window manager's
    // placement a moment later.
    const QPoint origin = windowPosition(QString::number(clock.winId()));
    QVERIFY(origin != QPoint(-9999, -9999));
    const QImage screen = rootPicture();
    QCOMPARE(screen.size(), (QSizeF(QGuiApplication::primaryScreen()->size()) * ratio).toSize());
    constexpr int kMargin = 6;
    constexpr int kTolerance = 3;
    int opaque = 0, opaqueShown = 0, softEdges = 0, softBlended = 0;
    for (int y = -kMargin; y < frame.height() + kMargin; ++y) {
        for (int x = -kMargin; x < frame.width() + kMargin; ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (!screen.rect().contains(at))
                continue;
            const QRgb shown = screen.pixel(at);
            if (!frame.rect().contains(x, y)) {
                if (qRgb(qRed(shown), qGreen(shown), qBlue(shown)) != qRgb(0, 0, 0))
                    QFAIL(qPrintable(where(QPoint(x, y), shown, 0)));
                continue;
            }
            const QRgb pixel = frame.pixel(x, y);
            const int a = qAlpha(pixel);
            if (a == 255) {
                ++opaque;
                opaqueShown += (shown & 0xffffff) == (pixel & 0xffffff);
            } else if (a > 0) {
                ++softEdges;
            }
            if (alpha) {
                // Blended over black; xcompmgr blends a box it repaints over its own last
                // picture of it, which takes a soft edge towards its own colour, never past it.
                const QRgb own = qUnpremultiply(pixel);
                const auto within = [&](int got, int blended, int full) {
                    return got >= blended - kTolerance &&
                           got <= std::max(blended, full) + kTolerance;
                };
                if (!within(qRed(shown), qRed(pixel), qRed(own)) ||
                    !within(qGreen(shown), qGreen(pixel), qGreen(own)) ||
                    !within(qBlue(shown), qBlue(pixel), qBlue(own)))
                    QFAIL(qPrintable(where(QPoint(x, y), shown, pixel)));
                if (a > 0 && a < 255)
                    softBlended += std::abs(qRed(shown) - qRed(pixel)) <= kTolerance &&
                                   std::abs(qGreen(shown) - qGreen(pixel)) <= kTolerance &&
                                   std::abs(qBlue(shown) - qBlue(pixel)) <= kTolerance;
                continue;
            }
            const std::array<int, 3> bound = brightestAllowed(frame, x, y);
            if (qRed(shown) > bound[0] + kTolerance || qGreen(shown) > bound[1] + kTolerance ||
                qBlue(shown) > bound[2] + kTolerance)
                QFAIL(qPrintable(where(QPoint(x, y), shown, pixel)));
        }
    }
    // The skin's soft edges are there to be looked at, and the window shows the face.
    QVERIFY2(softEdges > 100, qPrintable(QString::number(softEdges)));
    QVERIFY2(opaque > 1000 && opaqueShown > opaque * 95 / 100,
             qPrintable(QString("%1 of %2 opaque pixels shown").arg(opaqueShown).arg(opaque)));
    // With alpha, the soft edges are blended with the desktop, not shown opaque, at least
    // where xcompmgr painted the window once only.
    if (alpha)
        QVERIFY2(softBlended > softEdges / 10,
                 qPrintable(QString("%1 of %2 soft edge pixels blended with the desktop")
                                .arg(softBlended)
                                .arg(softEdges)));
}

// Counts the presses the window gets, and keeps them from the clock.
class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            ++presses;
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

// Whether a click at a point of the window, in logical pixels, reaches the clock: a click
// where the shape is clear goes to the desktop.
bool takesClickAt(MyClock& clock, QPoint at) {
    PressCounter counter;
    clock.installEventFilter(&counter);
    const QPoint place = windowPosition(QString::number(clock.winId()));
    const QPoint screen = place + (QPointF(at) * clock.devicePixelRatioF()).toPoint();
    runTool("xdotool",
            {"mousemove", QString::number(screen.x()), QString::number(screen.y()), "click", "1"});
    QTest::qWait(300);
    // Away again, so that no tooltip opens over the window.
    runTool("xdotool", {"mousemove", "0", "0"});
    clock.removeEventFilter(&counter);
    return counter.presses > 0;
}

// Waits until the screen shows what the window was last given: the compositing manager paints
// it a moment after the window changes. Without one, every window is exposed once, so that
// the window shows what the clock repaints then. (With xcompmgr, an exposure of the whole
// screen by xrefresh blends each translucent window over its own last picture once more.)
void settle(bool compositor) {
    if (!compositor)
        QProcess::execute("xrefresh", {});
    QTest::qWait(700);
}
} // namespace

// On a real X server with a black desktop, with or without a compositing manager (the
// registration says which): the skins' soft edges blend with the desktop where a compositing
// manager runs, and never turn into a pale fringe where none does.
class TestEdgesX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void softEdges_data();
    void softEdges();
    void followsCompositor();
};

// A compositing manager paints the desktop from the root window's pixmap, grey where there is
// none; the server's own background is black.
void TestEdgesX11::initTestCase() {
    // ImageMagick's display exits with 1 after it set the root's pixmap.
    QProcess::execute("display", {"-size", "8x8", "-window", "root", "xc:black"});
    QProcess xprop;
    xprop.start("xprop", {"-root", "_XSETROOT_ID"});
    QVERIFY(xprop.waitForFinished(5000));
    QVERIFY2(xprop.readAllStandardOutput().contains("pixmap id"), "no root pixmap");
}

// Each clock stands where no window stood before: xcompmgr blends a new translucent window over
// what it last painted there, not over the desktop, until that place is painted anew.
void TestEdgesX11::softEdges_data() {
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("modern, dark with light numerals") << QStringLiteral("modern") << QPoint(30, 30);
    QTest::newRow("flower, light petals") << QStringLiteral("flower") << QPoint(330, 30);
}

void TestEdgesX11::softEdges() {
    QFETCH(QString, skin);
    QFETCH(QPoint, place);
    TestClock fixture;
    QVERIFY(fixture.isValid());
    fixture.now = threeOClock(40);
    ClockOptions options;
    options.skin = QStringLiteral(ZORVI_RUNDIR "/skin/") + skin;
    options.position = place;
    options.autoHide = false;
    MyClock& clock = fixture.make(options);
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    settle(compositorExpected());
    checkEdges(clock, compositorExpected());
    if (QTest::currentTestFailed())
        return;
    // Clicks land on the face, not on its transparent corner.
    QVERIFY(takesClickAt(clock, QPoint(clock.width() / 2, clock.height() * 3 / 4)));
    QVERIFY(!takesClickAt(clock, QPoint(3, 3)));

    // A tick puts only the second hand's box into the window, past the toolkit.
    fixture.now += 7;
    clock.slotTimeout();
    settle(compositorExpected());
    checkEdges(clock, compositorExpected());
}

// A compositing manager that starts while the clock runs gives the window an alpha channel;
// one that stops takes it away. The window keeps its place and its hints.
void TestEdgesX11::followsCompositor() {
    if (compositorExpected())
        QSKIP("a compositing manager runs from the start here");
    TestClock fixture;
    QVERIFY(fixture.isValid());
    fixture.now = threeOClock(20);
    ClockOptions options;
    options.settingsFile = QStringLiteral("clock.conf");
    options.autoHide = false;
    MyClock& clock = fixture.make(options);
    clock.setSkin(QStringLiteral(ZORVI_RUNDIR "/skin/modern"), 1);
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    settle(false);
    const auto placed = [&clock] { return windowPosition(QString::number(clock.winId())); };
    const QPoint place = placed();
    checkEdges(clock, false);
    if (QTest::currentTestFailed())
        return;

    QProcess compositor;
    compositor.start("xcompmgr", {});
    QVERIFY2(compositor.waitForStarted(5000), "xcompmgr did not start");
    QTRY_COMPARE_WITH_TIMEOUT(x11WindowDepth(clock.winId()), 32, 5000);
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    settle(true);
    QTRY_COMPARE_WITH_TIMEOUT(placed(), place, 5000);
    const WId window = clock.winId();
    QTRY_VERIFY_WITH_TIMEOUT(xprop(window, "_NET_WM_DESKTOP").contains("4294967295"), 5000);
    const QString states = xprop(window, "_NET_WM_STATE");
    for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"})
        QVERIFY2(states.contains(state), qPrintable(states));
    // Where the window with one-bit shape stood, xcompmgr keeps blending over what it showed;
    // the edges are looked at on a part of the desktop that no window covered.
    const QPoint moved = clock.pos() + QPoint(clock.width() + 20, 0);
    clock.move(moved);
    settle(true);
    const QPoint fresh = placed();
    QVERIFY(fresh.x() > place.x());
    checkEdges(clock, true);
    if (QTest::currentTestFailed())
        return;
    // The window made anew takes clicks on the face alone.
    QVERIFY(takesClickAt(clock, QPoint(clock.width() / 2, clock.height() * 3 / 4)));
    QVERIFY(!takesClickAt(clock, QPoint(3, 3)));

    compositor.terminate();
    QVERIFY(compositor.waitForFinished(5000));
    QTRY_COMPARE_WITH_TIMEOUT(x11WindowDepth(clock.winId()), 24, 5000);
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    settle(false);
    QTRY_COMPARE_WITH_TIMEOUT(placed(), fresh, 5000);
    QVERIFY(xprop(clock.winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));
    checkEdges(clock, false);
}

QTEST_MAIN(TestEdgesX11)
#include "tst_edges_x11.moc"
