/*
 * Checks two sets of expectations from the slide header: the per-step positions of a window
 * sliding toward a target, and where a window is sent to hide off the right or top edge for
 * various monitor layouts. The steps test drives slideStep repeatedly through a local helper and
 * compares the whole path. The targets test calls hideRightTarget and hideTopTarget with a window,
 * the listed screens and the window's own screen.
 */
#include "ui/slide.h"

#include <QTest>

namespace {
// Feeds each returned position back into slideStep and records it, so the start point is not in
// the list and the last entry is where the step reported arrival.
QList<QPoint> run(QPoint from, QPoint to) {
    QList<QPoint> positions;
    SlideStep step{from, false};
    // The 100-step cap ends a slide that never arrives, which then fails the comparison instead of
    // hanging the test.
    while (!step.arrived && positions.size() < 100) {
        step = slideStep(step.position, to);
        positions << step.position;
    }
    return positions;
}

// Builds a path that moves only horizontally; alongY does the same for vertical paths.
QList<QPoint> alongX(const QList<int>& xs, int y) {
    QList<QPoint> points;
    for (int x : xs)
        points << QPoint(x, y);
    return points;
}

QList<QPoint> alongY(int x, const QList<int>& ys) {
    QList<QPoint> points;
    for (int y : ys)
        points << QPoint(x, y);
    return points;
}
} // namespace

class TestSlide : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void targets_data();
    void targets();
};

// The expected paths move a quarter of the remaining distance, truncated toward zero: 182/4 gives
// 95, then 137/4 gives 129; once 3 pixels remain the step lands on the target, e.g. 229 to 232.
void TestSlide::steps_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("expected");

    // A 120-pixel window at x 50 on a 240-pixel desktop, hidden to the right.
    QTest::newRow("to the right edge") << QPoint(50, 7) << QPoint(232, 7)
                                       << alongX({95, 129, 154, 173, 187, 198, 206, 212, 217, 220,
                                                  223, 225, 226, 227, 228, 229, 232},
                                                 7);
    // An 80-pixel window at y 100, hidden at the top.
    QTest::newRow("to the top edge") << QPoint(30, 100) << QPoint(30, -62)
                                     << alongY(30, {60, 30, 7, -10, -23, -32, -39, -44, -48, -51,
                                                    -53, -55, -56, -57, -58, -59, -62});
    // Both axes are 3 pixels away, so the first step lands on the target.
    QTest::newRow("within reach lands at once")
        << QPoint(10, 10) << QPoint(13, 7) << QList<QPoint>{QPoint(13, 7)};
    // The y distance of 2 is already within reach but y stays 0 while x approaches (8/4 gives 2,
    // then 1 per step); only when x is 3 away do both axes land together.
    QTest::newRow("an axis within reach waits for the other")
        << QPoint(0, 0) << QPoint(8, 2)
        << QList<QPoint>{QPoint(2, 0), QPoint(3, 0), QPoint(4, 0), QPoint(5, 0), QPoint(8, 2)};
}

void TestSlide::steps() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, expected);
    QCOMPARE(run(from, to), expected);
}

// The right target keeps the window's y and puts its left edge 8 pixels before a right edge, as
// 240 - 8 = 232. The top target keeps x and leaves 18 pixels showing, as 0 + 18 - 80 = -62.
void TestSlide::targets_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("ownScreen");
    QTest::addColumn<QPoint>("right");
    QTest::addColumn<QPoint>("top");

    const QRect small(0, 0, 240, 320);
    QTest::newRow("a single small screen") << QRect(50, 7, 120, 80) << QList<QRect>{small} << small
                                           << QPoint(232, 7) << QPoint(50, -62);
    const QRect offset(1280, 100, 1024, 768);
    QTest::newRow("a single screen away from the origin")
        << QRect(1500, 300, 130, 130) << QList<QRect>{offset} << offset << QPoint(2296, 300)
        << QPoint(1500, -12);

    // Two monitors of 800 x 600 side by side on one 1600-pixel screen.
    const QRect left(0, 0, 800, 600);
    const QRect right(800, 0, 800, 600);
    // The window's rows overlap both monitors, so the far right edge 1600 is used.
    QTest::newRow("side by side, from the left monitor: off the right one")
        << QRect(100, 50, 130, 130) << QList<QRect>{left, right} << left << QPoint(1592, 50)
        << QPoint(100, -112);
    // Listing order of the screens must not change the result.
    QTest::newRow("side by side, listed right first")
        << QRect(100, 50, 130, 130) << QList<QRect>{right, left} << left << QPoint(1592, 50)
        << QPoint(100, -112);
    QTest::newRow("side by side, from the right monitor")
        << QRect(1000, 400, 130, 130) << QList<QRect>{left, right} << right << QPoint(1592, 400)
        << QPoint(1000, -112);
    QTest::newRow("side by side, straddling the seam")
        << QRect(750, 400, 130, 130) << QList<QRect>{left, right} << left << QPoint(1592, 400)
        << QPoint(750, -112);

    // One monitor above the other.
    const QRect upper(0, 0, 800, 600);
    const QRect lower(0, 600, 800, 600);
    QTest::newRow("stacked, from the lower monitor: off the top of the upper one")
        << QRect(100, 700, 130, 130) << QList<QRect>{lower, upper} << lower << QPoint(792, 700)
        << QPoint(100, -112);

    // A short monitor beside a tall one, both aligned at the top.
    const QRect tall(0, 0, 800, 600);
    const QRect shortOne(800, 0, 800, 300);
    // Rows 400 to 529 miss the short monitor's rows 0 to 299, so only the tall monitor's edge 800
    // counts, giving 792.
    QTest::newRow("different heights, rows below the short monitor stay on the tall one")
        << QRect(100, 400, 130, 130) << QList<QRect>{tall, shortOne} << tall << QPoint(792, 400)
        << QPoint(100, -112);
    QTest::newRow("different heights, rows beside the short monitor")
        << QRect(100, 100, 130, 130) << QList<QRect>{tall, shortOne} << tall << QPoint(1592, 100)
        << QPoint(100, -112);
    // Rows 170 to 299 still touch the short monitor by their last row.
    QTest::newRow("different heights, last row beside the short monitor")
        << QRect(100, 170, 130, 130) << QList<QRect>{tall, shortOne} << tall << QPoint(1592, 170)
        << QPoint(100, -112);
    QTest::newRow("different heights, first row just below it")
        << QRect(100, 300, 130, 130) << QList<QRect>{tall, shortOne} << tall << QPoint(792, 300)
        << QPoint(100, -112);

    // Monitors shifted against each other.
    const QRect lowered(800, 200, 800, 600);
    QTest::newRow("offset beside, rows above the lowered monitor")
        << QRect(100, 0, 130, 130) << QList<QRect>{left, lowered} << left << QPoint(792, 0)
        << QPoint(100, -112);
    QTest::newRow("offset beside, rows reaching the lowered monitor")
        << QRect(100, 150, 130, 130) << QList<QRect>{left, lowered} << left << QPoint(1592, 150)
        << QPoint(100, -112);
    const QRect shiftedUpper(400, 0, 800, 600);
    // Columns 0 to 129 miss the upper monitor's columns 400 to 1199, so the lower monitor's top is
    // used: 600 + 18 - 130 = 488.
    QTest::newRow("offset above, columns left of the upper monitor")
        << QRect(0, 700, 130, 130) << QList<QRect>{lower, shiftedUpper} << lower << QPoint(792, 700)
        << QPoint(0, 488);
    QTest::newRow("offset above, columns reaching the upper monitor")
        << QRect(300, 700, 130, 130) << QList<QRect>{lower, shiftedUpper} << lower
        << QPoint(792, 700) << QPoint(300, -112);

    // With no screen sharing its rows or columns, the window falls back to its own screen's edges.
    QTest::newRow("reaching no screen: its own screen's edges")
        << QRect(3000, 3000, 130, 130) << QList<QRect>{left, right} << left << QPoint(792, 3000)
        << QPoint(3000, -112);
    QTest::newRow("no screens listed: its own screen's edges")
        << QRect(100, 50, 130, 130) << QList<QRect>{} << right << QPoint(1592, 50)
        << QPoint(100, -112);
}

// Both targets are checked on the same data row.
void TestSlide::targets() {
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, ownScreen);
    QFETCH(QPoint, right);
    QFETCH(QPoint, top);
    QCOMPARE(hideRightTarget(window, screens, ownScreen), right);
    QCOMPARE(hideTopTarget(window, screens, ownScreen), top);
}

// No application object is created; the functions under test take plain geometry.
QTEST_APPLESS_MAIN(TestSlide)
#include "tst_slide.moc"
