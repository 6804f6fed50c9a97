#include "app/myclock.h"
#include "tests/common/clockprobe.h"
#include "tests/common/offscreenscreens.h"
#include "tests/common/testclock.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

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

// With its alpha: the soft edges are part of the frame.
QImage bufferImage(const MyClock& clock) {
    return MyClockProbe::frame(clock)->toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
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
    MyClock& newClock(QScreen* screen = nullptr);
    QScopedPointer<TestClock> m_fixture;
};

void TestClockFrame::initTestCase() {
    qputenv("TZ", "UTC");
    tzset();
}

void TestClockFrame::init() {
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
    m_fixture->now = kStart;
    TestSkinOptions options;
    options.withDouble = true;
    writeTestSkin(QStringLiteral("skin/test"), options);
}

// A clock without a skin yet, on the screen if given.
MyClock& TestClockFrame::newClock(QScreen* screen) {
    MyClock& clock = m_fixture->make(ClockOptions::bare());
    if (screen)
        clock.setScreen(screen);
    return clock;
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
    time_t& now = m_fixture->now;
    MyClock& ticking = newClock(screenWithRatio(ratio));
    ticking.setSkin(QStringLiteral("skin/test"), size);
    for (int i = 0; i < seconds; ++i) {
        ++now;
        ticking.slotTimeout();
    }
    MyClock& whole = newClock(screenWithRatio(ratio));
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
    time_t& now = m_fixture->now;
    MyClock& clock = newClock(screenWithRatio(ratio));
    clock.setSkin(skin, 2);
    for (int i = 0; i < 90; ++i) {
        ++now;
        clock.slotTimeout();
        QVERIFY2(bufferImage(clock) == MyClockProbe::paintedFrame(clock),
                 qPrintable(QStringLiteral("%1 s after the start").arg(i + 1)));
    }
}

void TestClockFrame::tickRepaintsOnlyTheHands() {
    time_t& now = m_fixture->now;
    MyClock& clock = newClock();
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
    time_t& now = m_fixture->now;
    ClockOptions options;
    options.skin = QStringLiteral("skin/test");
    options.face = ClockFace::DayPage;
    MyClock& clock = m_fixture->make(options);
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
