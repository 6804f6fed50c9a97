#include "app/myclock.h"
#include "platform/windowpixels.h"
#include "render/skinimage.h"
#include "render/skinmasks.h"
#include "tests/common/clockprobe.h"
#include "tests/common/offscreenscreens.h"
#include "tests/common/testclock.h"

#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The offscreen platform's screens, one per device pixel ratio.
const qreal kRatios[] = {1.0, 1.25, 1.5, 2.0, 3.0};

void setMonthPage(MyClock& clock, bool on) {
    MyClockProbe::changeSettings(clock, [on](ConfigRecord& settings) { settings.monthPage = on; });
}

QImage bufferImage(const MyClock& clock) {
    return MyClockProbe::frame(clock)->toImage().convertToFormat(QImage::Format_RGB32);
}

// A calendar image whose border is half transparent, as the drawn pages' soft edges are.
void writeSoftEdgedPage(const QString& path) {
    QImage page(100, 80, QImage::Format_ARGB32);
    page.fill(QColor(40, 90, 160, 160));
    QPainter(&page).fillRect(3, 3, 94, 74, QColor(250, 250, 240));
    QVERIFY(page.save(path));
}

// Draws a vertical line one pixel wide into an image file, in the file's own pixels.
void drawThinLine(const QString& path, int x, int top, int bottom, const QColor& colour) {
    QImage image(path);
    QVERIFY(!image.isNull());
    image.setDevicePixelRatio(1);
    for (int y = top; y <= bottom; ++y)
        image.setPixelColor(x, y, colour);
    QVERIFY(image.save(path));
}
} // namespace

// The clock on screens of several device pixel ratios: the window keeps its logical size
// and shape, while the back buffer and the pictures in it have the screen's resolution.
class TestHiDpi : public QObject {
    Q_OBJECT
private slots:
    void init();
    void sameWindowAtEveryRatio_data();
    void sameWindowAtEveryRatio();
    void thinLinesSurvive_data();
    void thinLinesSurvive();
    void pageAtRatioTwoHasTheSameLayout_data();
    void pageAtRatioTwoHasTheSameLayout();
    void pageIsDrawnOnAClearedBuffer_data();
    void pageIsDrawnOnAClearedBuffer();
    void followsTheScreen();
    void followsARatioFoundWhenPainting();

private:
    // A clock without a skin yet, on the screen of the ratio.
    MyClock& newClock(qreal ratio);
    QScopedPointer<TestClock> m_fixture;
};

void TestHiDpi::init() {
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
    for (qreal ratio : kRatios)
        QVERIFY2(screenWithRatio(ratio), qPrintable(QString("no screen at %1").arg(ratio)));
}

MyClock& TestHiDpi::newClock(qreal ratio) {
    MyClock& clock = m_fixture->make(ClockOptions::bare());
    clock.setScreen(screenWithRatio(ratio));
    return clock;
}

void TestHiDpi::sameWindowAtEveryRatio_data() {
    QTest::addColumn<QString>("skin"); // empty: the test skin
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<qreal>("ratio");
    const QString flower = ZORVI_RUNDIR "/skin/flower";
    for (const QString& skin : {QString(), flower}) {
        if (!skin.isEmpty() && !QFile::exists(flower + ".png"))
            continue;
        for (qreal ratio : kRatios) {
            if (ratio == 1.0)
                continue;
            for (int size : {2, 1, -2})
                for (bool calendar : {false, true})
                    QTest::addRow("%s, size %d, %s, ratio %g",
                                  skin.isEmpty() ? "test skin" : "flower", size,
                                  calendar ? "calendar" : "clock", ratio)
                        << skin << size << calendar << ratio;
        }
    }
}

void TestHiDpi::sameWindowAtEveryRatio() {
    QFETCH(QString, skin);
    QFETCH(int, size);
    QFETCH(bool, calendar);
    QFETCH(qreal, ratio);
    if (skin.isEmpty()) {
        TestSkinOptions options;
        options.withDouble = true;
        writeTestSkin("skin/test", options);
        skin = "skin/test";
    }

    MyClock& plain = newClock(1);
    plain.setSkin(skin, size);
    plain.slotMode(calendar);
    MyClock& dense = newClock(ratio);
    dense.setSkin(skin, size);
    dense.slotMode(calendar);

    QCOMPARE(MyClockProbe::pixelRatio(plain), 1.0);
    QCOMPARE(MyClockProbe::pixelRatio(dense), ratio);
    QCOMPARE(dense.size(), plain.size());
    QCOMPARE(MyClockProbe::layout(dense), MyClockProbe::layout(plain));
    // The window shape, with the hands at the same time in clock mode.
    QVERIFY(!plain.mask().isEmpty());
    QCOMPARE(dense.mask(), plain.mask());
    const SkinMasks& plainMasks = MyClockProbe::masks(plain);
    const SkinMasks& denseMasks = MyClockProbe::masks(dense);
    QVERIFY(sameBits(denseMasks.face, plainMasks.face));
    QVERIFY(sameBits(denseMasks.calendar, plainMasks.calendar));
    QVERIFY(sameBits(denseMasks.hour.bits, plainMasks.hour.bits));

    const QPixmap* buffer = MyClockProbe::frame(dense);
    QCOMPARE(buffer->devicePixelRatio(), ratio);
    QCOMPARE(buffer->size(), deviceSize(plain.size(), ratio));
    QCOMPARE(MyClockProbe::frame(plain)->size(), plain.size());
}

void TestHiDpi::thinLinesSurvive_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("lineX"); // in the buffer's device pixels
    QTest::addColumn<QColor>("colour");
    // The natural face is 100 pixels wide and has a blue line at x 71; the double one is
    // 200 wide with a green line at x 141, which no enlargement of the natural face shows.
    QTest::newRow("natural size at ratio 2 shows the double file's line")
        << 1 << 2.0 << 141 << QColor(Qt::green);
    QTest::newRow("half size at ratio 2 shows the natural file pixel for pixel")
        << 2 << 2.0 << 71 << QColor(Qt::blue);
    QTest::newRow("natural size at ratio 1 shows the natural file")
        << 1 << 1.0 << 71 << QColor(Qt::blue);
}

void TestHiDpi::thinLinesSurvive() {
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    QFETCH(int, lineX);
    QFETCH(QColor, colour);
    TestSkinOptions options;
    options.withDouble = true;
    options.withHands = false;
    options.withDot = false;
    writeTestSkin("skin/thin", options);
    drawThinLine("skin/thin.png", 71, 35, 65, Qt::blue);
    drawThinLine("skin/thin@2x.png", 141, 70, 130, Qt::green);

    MyClock& clock = newClock(ratio);
    clock.setSkin("skin/thin", size);
    const QImage shown = bufferImage(clock);
    const int y = shown.height() / 2;
    QCOMPARE(shown.pixelColor(lineX, y), colour);
    QCOMPARE(shown.pixelColor(lineX - 1, y), QColor(200, 30, 30));
    QCOMPARE(shown.pixelColor(lineX + 1, y), QColor(200, 30, 30));
}

void TestHiDpi::pageAtRatioTwoHasTheSameLayout_data() {
    QTest::addColumn<bool>("monthPage");
    QTest::newRow("day page") << false;
    QTest::newRow("month page") << true;
}

// Text and background at ratio 2, brought back to logical pixels, match the page at ratio 1:
// the layout follows the logical size, not the buffer's pixels.
void TestHiDpi::pageAtRatioTwoHasTheSameLayout() {
    QFETCH(bool, monthPage);
    const QString flower = ZORVI_RUNDIR "/skin/flower";
    if (!QFile::exists(flower + "_cal.png"))
        QSKIP("the build has not drawn the skins");
    QImage pages[2];
    for (int i = 0; i < 2; ++i) {
        MyClock& clock = newClock(i == 0 ? 1.0 : 2.0);
        setMonthPage(clock, monthPage);
        clock.setSkin(flower, 2);
        clock.slotMode(true);
        pages[i] = bufferImage(clock);
    }
    QCOMPARE(pages[1].size(), pages[0].size() * 2);
    const QImage back =
        pages[1].scaled(pages[0].size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 difference = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const QRgb a = back.pixel(x, y), b = pages[0].pixel(x, y);
            difference +=
                qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    const double perPixel = double(difference) / (back.width() * back.height());
    // Text laid out for the buffer's pixels, twice as large, differs by about 70.
    QVERIFY2(perPixel < 25, qPrintable(QString::number(perPixel)));
}

void TestHiDpi::pageIsDrawnOnAClearedBuffer_data() {
    QTest::addColumn<bool>("monthPage");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 2.0}) {
        QTest::addRow("day page, ratio %g", ratio) << false << ratio;
        QTest::addRow("month page, ratio %g", ratio) << true << ratio;
    }
}

void TestHiDpi::pageIsDrawnOnAClearedBuffer() {
    QFETCH(bool, monthPage);
    QFETCH(qreal, ratio);
    writeTestSkin("skin/soft");
    writeSoftEdgedPage("skin/soft_cal.png");

    MyClock& clock = newClock(ratio);
    setMonthPage(clock, monthPage);
    clock.setSkin("skin/soft", 1);
    clock.slotMode(true);
    const QImage first = bufferImage(clock);

    markFrame(clock);
    MyClockProbe::redrawPage(clock);
    const QImage again = bufferImage(clock);
    QCOMPARE(again, first);

    // The soft edge keeps its alpha, as the face's edges do, over nothing at all; a window
    // without alpha shows it in its own colour.
    const QImage frame =
        MyClockProbe::frame(clock)->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QColor edge = frame.pixelColor(1, frame.height() / 2);
    QVERIFY2(qAbs(edge.alpha() - 160) <= 2 && qAbs(edge.red() - 40) <= 2 &&
                 qAbs(edge.green() - 90) <= 2 && qAbs(edge.blue() - 160) <= 2,
             qPrintable(edge.name(QColor::HexArgb)));
    const QColor shown(opaqueEdgePixel(again.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                       1, again.height() / 2));
    QVERIFY2(qAbs(shown.red() - 40) <= 2 && qAbs(shown.green() - 90) <= 2 &&
                 qAbs(shown.blue() - 160) <= 2,
             qPrintable(shown.name()));
}

void TestHiDpi::followsTheScreen() {
    TestSkinOptions options;
    options.withDouble = true;
    writeTestSkin("skin/test", options);
    MyClock& clock = newClock(1);
    clock.setSkin("skin/test", 1);
    const QSize size = clock.size();
    const QRegion shape = clock.mask();
    // Only a window of the window system is told that it moved to another screen.
    clock.winId();

    for (qreal ratio : {2.0, 1.5, 1.0}) {
        clock.setScreen(screenWithRatio(ratio));
        QCOMPARE(MyClockProbe::pixelRatio(clock), ratio);
        QCOMPARE(MyClockProbe::frame(clock)->devicePixelRatio(), ratio);
        QCOMPARE(MyClockProbe::frame(clock)->size(), deviceSize(size, ratio));
        QCOMPARE(clock.size(), size);
        QCOMPARE(clock.mask(), shape);
    }
}

// A ratio that changes without a screen change (a screen rescaled in place) shows when the
// window is painted; the images follow at once after that paint.
void TestHiDpi::followsARatioFoundWhenPainting() {
    writeTestSkin("skin/test");
    MyClock& clock = newClock(1);
    clock.setSkin("skin/test", 1);
    const QRegion shape = clock.mask();
    // Without a window of the window system, nothing announces the new screen.
    clock.setScreen(screenWithRatio(2));
    QCOMPARE(MyClockProbe::pixelRatio(clock), 1.0);

    QPixmap target(clock.size() * 2);
    target.setDevicePixelRatio(2);
    clock.render(&target);
    QTRY_COMPARE(MyClockProbe::pixelRatio(clock), 2.0);
    QCOMPARE(MyClockProbe::frame(clock)->devicePixelRatio(), 2.0);
    QCOMPARE(clock.mask(), shape);
}

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    if (!useOffscreenScreens(config.path(), QList<qreal>(std::begin(kRatios), std::end(kRatios))))
        return 1;
    QApplication app(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
