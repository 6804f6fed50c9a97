#include "ui/slide.h"

#include <QTest>

namespace {
QList<QPoint> run(QPoint from, QPoint to) {
    QList<QPoint> positions;
    SlideStep step{from, false};
    while (!step.arrived && positions.size() < 100) {
        step = slideStep(step.position, to);
        positions << step.position;
    }
    return positions;
}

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
    void targets();
};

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
    QTest::newRow("within reach lands at once")
        << QPoint(10, 10) << QPoint(13, 7) << QList<QPoint>{QPoint(13, 7)};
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

void TestSlide::targets() {
    const QRect desktop(0, 0, 240, 320);
    QCOMPARE(hideRightTarget(QPoint(50, 7), desktop), QPoint(232, 7));
    QCOMPARE(hideTopTarget(QPoint(30, 100), 80, desktop), QPoint(30, -62));
    // On a second screen the strip stays on that screen.
    const QRect second(1280, 100, 1024, 768);
    QCOMPARE(hideRightTarget(QPoint(1500, 300), second), QPoint(2296, 300));
    QCOMPARE(hideTopTarget(QPoint(1500, 300), 130, second), QPoint(1500, -12));
}

QTEST_APPLESS_MAIN(TestSlide)
#include "tst_slide.moc"
