#include "app/myclock.h"
#include "render/handboxes.h"
#include "render/handdrawing.h"
#include "render/handgeometry.h"
#include "tests/common/offscreenscreens.h"
#include "tests/common/testskin.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class MyClockProbe {
public:
    static const QPixmap* buffer(const MyClock& c) { return c.m_buffer; }
    static void setCalMode(MyClock& c, bool on) { c.m_calMode = on; }

    // The frame as a painter draws it from the clock's images: the hour and minute hands
    // through their turns, the second hand from its picture at the turn.
    static QImage paintedFrame(const MyClock& c) {
        QPixmap frame(c.m_buffer->size());
        frame.setDevicePixelRatio(c.m_buffer->devicePixelRatio());
        frame.fill(Qt::color0);
        QPainter painter(&frame);
        painter.drawPixmap(0, 0, *c.m_clock);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const auto box = [&c](const QTransform* matrix, const QPixmap* hand, const HandMask& mask) {
            return handWindowBox(*matrix, mask.painted, hand->devicePixelRatio(), c.m_handX,
                                 c.m_handY);
        };
        drawHand(&painter, *c.m_hourMatrix, c.m_hour, c.m_face.masks().hour.painted, c.m_handX,
                 c.m_handY, box(c.m_hourMatrix, c.m_hour, c.m_face.masks().hour), c.rect());
        drawHand(&painter, *c.m_minuteMatrix, c.m_minute, c.m_face.masks().minute.painted,
                 c.m_handX, c.m_handY, box(c.m_minuteMatrix, c.m_minute, c.m_face.masks().minute),
                 c.rect());
        TurnedHands seconds;
        seconds.draw(&painter, c.m_face.angles().second, *c.m_secondMatrix, *c.m_second,
                     c.m_face.masks().second.painted, c.m_handX, c.m_handY,
                     box(c.m_secondMatrix, c.m_second, c.m_face.masks().second), c.rect());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setClipping(false);
        const QPoint pivot = handPivot(c.width(), c.height(), c.m_dotHeight);
        painter.drawPixmap(pivot + QPoint(c.m_handX, c.m_handY), *c.m_dot);
        painter.end();
        return frame.toImage().convertToFormat(QImage::Format_RGB32);
    }
};

namespace {
// Counts the paint events a widget receives and keeps the last one's rectangle.
class PaintCounter : public QObject {
public:
    int count = 0;
    QRect lastRect;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
            lastRect = static_cast<QPaintEvent*>(event)->rect();
        }
        return false;
    }
};

// 2007-12-04 05:10:45 UTC; the test sets the zone to UTC.
constexpr time_t kStart = 1196745045;

QImage bufferImage(const MyClock& clock) {
    return MyClockProbe::buffer(clock)->toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

// A tick composes only what the hands changed and repaints only that; these check that the
// picture stays the one a whole frame would give, and that nothing else is repainted.
class TestClockFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void tickByTickEqualsAWholeFrame_data();
    void tickByTickEqualsAWholeFrame();
    void frameIsWhatAPainterDraws_data();
    void frameIsWhatAPainterDraws();
    void tickRepaintsOnlyTheHands();
    void calendarTickOfTheSameDayRepaintsNothing();

private:
    ClockSeams seams(const time_t* now) const;
    QScopedPointer<QTemporaryDir> m_folder;
};

void TestClockFrame::initTestCase() {
    qputenv("TZ", "UTC");
    tzset();
}

void TestClockFrame::init() {
    m_folder.reset(new QTemporaryDir);
    QVERIFY(m_folder->isValid());
    QDir::setCurrent(m_folder->path());
    TestSkinOptions options;
    options.withDouble = true;
    writeTestSkin(QStringLiteral("skin/test"), options);
}

ClockSeams TestClockFrame::seams(const time_t* now) const {
    ClockSeams seams = ClockSeams::system();
    seams.now = [now] { return *now; };
    seams.setSystemTime = [](time_t) { return 0; };
    seams.festivalCache = m_folder->filePath("festival-cache");
    return seams;
}

void TestClockFrame::tickByTickEqualsAWholeFrame_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("seconds");
    QTest::newRow("a second later") << 1.0 << 1 << 1;
    QTest::newRow("across a minute, the minute and hour hands step too") << 1.0 << 1 << 80;
    QTest::newRow("double resolution across a minute") << 2.0 << 1 << 80;
    QTest::newRow("half size at double resolution") << 2.0 << 2 << 80;
}

void TestClockFrame::tickByTickEqualsAWholeFrame() {
    QFETCH(qreal, ratio);
    QFETCH(int, size);
    QFETCH(int, seconds);
    time_t now = kStart;
    MyClock ticking(seams(&now));
    ticking.setScreen(screenWithRatio(ratio));
    ticking.setSkin(QStringLiteral("skin/test"), size);
    for (int i = 0; i < seconds; ++i) {
        ++now;
        ticking.slotTimeout();
    }
    MyClock whole(seams(&now));
    whole.setScreen(screenWithRatio(ratio));
    whole.setSkin(QStringLiteral("skin/test"), size);
    QCOMPARE(bufferImage(ticking), bufferImage(whole));
    QCOMPARE(ticking.mask(), whole.mask());
}

void TestClockFrame::frameIsWhatAPainterDraws_data() {
    QTest::addColumn<QString>("skin");
    QTest::addColumn<qreal>("ratio");
    for (const char* skin : {"skin/test", ZORVI_RUNDIR "/skin/flower", ZORVI_RUNDIR "/skin/color"})
        for (qreal ratio : {1.0, 2.0})
            QTest::addRow("%s at ratio %g", skin, ratio) << QString::fromLatin1(skin) << ratio;
}

// A tick composes only its box, from kept layers and pictures; each second of a minute and
// a half, the frame holds the pixels of drawing every image anew, soft edges, dot and all.
// The skins' dots are full-size images, mostly clear, or small ones.
void TestClockFrame::frameIsWhatAPainterDraws() {
    QFETCH(QString, skin);
    QFETCH(qreal, ratio);
    time_t now = kStart;
    MyClock clock(seams(&now));
    clock.setScreen(screenWithRatio(ratio));
    clock.setSkin(skin, 2);
    for (int i = 0; i < 90; ++i) {
        ++now;
        clock.slotTimeout();
        QVERIFY2(bufferImage(clock) == MyClockProbe::paintedFrame(clock),
                 qPrintable(QStringLiteral("%1 s after the start").arg(i + 1)));
    }
}

void TestClockFrame::tickRepaintsOnlyTheHands() {
    time_t now = kStart;
    MyClock clock(seams(&now));
    clock.setSkin(QStringLiteral("skin/test"), 1);
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    PaintCounter paints;
    clock.installEventFilter(&paints);
    ++now;
    clock.slotTimeout();
    QCOMPARE(paints.count, 1);
    QVERIFY(!paints.lastRect.isEmpty());
    QVERIFY2(paints.lastRect != clock.rect(), "the whole window was repainted");
    // A second tick within the same second moves no hand.
    clock.slotTimeout();
    QCOMPARE(paints.count, 1);
}

void TestClockFrame::calendarTickOfTheSameDayRepaintsNothing() {
    time_t now = kStart;
    MyClock clock(seams(&now));
    MyClockProbe::setCalMode(clock, true);
    clock.setSkin(QStringLiteral("skin/test"), 1);
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    PaintCounter paints;
    clock.installEventFilter(&paints);
    for (int i = 0; i < 3; ++i) {
        ++now;
        clock.slotTimeout();
    }
    QCOMPARE(paints.count, 0);
    // The next day's page is drawn and shown whole.
    now += 24 * 3600;
    clock.slotTimeout();
    QCOMPARE(paints.count, 1);
    QCOMPARE(paints.lastRect, clock.rect());
}

int main(int argc, char* argv[]) {
    QTemporaryDir screens;
    if (!useOffscreenScreens(screens.path(), {1.0, 2.0}))
        return 1;
    QApplication app(argc, argv);
    TestClockFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clockframe.moc"
