/*
 * Tests that handWindowBox turns a hand's painted box into a window rectangle about its pivot, and
 * that handsDamage repaints the whole window for a first frame and otherwise only the old and new
 * boxes of hands whose turn changed. The last test draws both frames for real and checks each
 * differing pixel against the damage.
 */
#include "render/handboxes.h"

#include <QImage>
#include <QPainter>
#include <QTest>

// Lets DrawnHands travel through the QTest data columns and QFETCH of damage_data and damage.
Q_DECLARE_METATYPE(DrawnHands)

namespace {
// Points are turned about the origin first and then moved by (px, py); e.g. at 90 degrees (0, -10)
// turns to (10, 0) and lands at (px + 10, py).
QTransform turnAbout(int px, int py, int angle) {
    QTransform matrix;
    matrix.translate(px, py);
    matrix.rotate(angle);
    return matrix;
}

// A frame whose three hands all turn about (50, 50).
DrawnHands frame(int hour, int minute, int second) {
    DrawnHands hands;
    hands.valid = true;
    const int angles[] = {hour, minute, second};
    for (int i = 0; i < 3; ++i) {
        // Placing the image at (-50, -50) puts its painted x 49..50, y 10..49 at x -1..0, y
        // -40..-1 about the pivot, so each box reaches 40 pixels from (50, 50).
        hands.turns[size_t(i)] = turnAbout(50, 50, angles[i]);
        // A thin hand pointing up from the pivot, 2 pixels wide and 40 long.
        hands.boxes[size_t(i)] =
            handWindowBox(hands.turns[size_t(i)], QRect(49, 10, 2, 40), 1, -50, -50);
    }
    return hands;
}
} // namespace

class TestHandBoxes : public QObject {
    Q_OBJECT
private slots:
    void windowBox_data();
    void windowBox();
    void damage_data();
    void damage();
    void damageCoversEveryChangedPixel();
};

void TestHandBoxes::windowBox_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<QRect>("painted");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("expected");
    // Hand image box x 10..11, y 0..19, placed at (-6, -20): x 4..6, y -20..0 about the pivot.
    QTest::newRow("upright hand keeps its box, grown by a pixel")
        << 0 << QRect(10, 0, 2, 20) << 1.0 << QRect(53, 29, 4, 22);
    // Turned by 90 degrees (x, y) -> (-y, x): x 0..20, y 4..6 about the pivot.
    QTest::newRow("quarter turn lays the box on its side")
        << 90 << QRect(10, 0, 2, 20) << 1.0 << QRect(49, 53, 22, 4);
    // At ratio 2 the painted box is in image pixels: x 20..23, y 0..39 halved is the same x
    // 10..11, y 0..19 as above.
    QTest::newRow("finer image pixels land on the same logical box")
        << 90 << QRect(20, 0, 4, 40) << 2.0 << QRect(49, 53, 22, 4);
    QTest::newRow("a hand without painted pixels has no box") << 90 << QRect() << 1.0 << QRect();
}

void TestHandBoxes::windowBox() {
    QFETCH(int, angle);
    QFETCH(QRect, painted);
    QFETCH(qreal, ratio);
    QFETCH(QRect, expected);
    QCOMPARE(handWindowBox(turnAbout(50, 50, angle), painted, ratio, -6, -20), expected);
}

void TestHandBoxes::damage_data() {
    QTest::addColumn<DrawnHands>("before");
    QTest::addColumn<DrawnHands>("after");
    QTest::addColumn<QRegion>("expected");
    // Six degrees per second, so 60 is ten seconds and 66 eleven; at20s also moves the minute hand
    // one degree, while the hour hand stays at 90 in every frame.
    const DrawnHands at10s = frame(90, 0, 60);
    const DrawnHands at11s = frame(90, 0, 66);
    const DrawnHands at20s = frame(90, 1, 120);
    QTest::newRow("first frame repaints the whole window")
        << DrawnHands() << at10s << QRegion(0, 0, 100, 100);
    QTest::newRow("a second later only the second hand's two places")
        << at10s << at11s << (QRegion(at10s.boxes[2]) + at11s.boxes[2]);
    QTest::newRow("the minute hand's step adds its two places")
        << at11s << at20s
        << (QRegion(at11s.boxes[1]) + at20s.boxes[1] + at11s.boxes[2] + at20s.boxes[2]);
    QTest::newRow("a second tick in the same second repaints nothing")
        << at11s << at11s << QRegion();
}

void TestHandBoxes::damage() {
    QFETCH(DrawnHands, before);
    QFETCH(DrawnHands, after);
    QFETCH(QRegion, expected);
    QCOMPARE(handsDamage(before, after, QRect(0, 0, 100, 100)), expected);
}

// Drawing both frames for real: every pixel that differs lies in the damage.
void TestHandBoxes::damageCoversEveryChangedPixel() {
    QImage hand(100, 100, QImage::Format_ARGB32_Premultiplied);
    hand.fill(Qt::transparent);
    for (int y = 10; y < 50; ++y)
        for (int x = 49; x < 51; ++x)
            hand.setPixel(x, y, qRgb(0, 0, 0));
    const auto draw = [&hand](const DrawnHands& hands) {
        QImage out(100, 100, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::white);
        QPainter painter(&out);
        // Smooth transforms spread a hand onto neighbouring pixels, which the box's one-pixel
        // growth must still cover.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const QTransform& matrix : hands.turns) {
            painter.setWorldTransform(matrix);
            painter.drawImage(QPointF(-50 + 49, -50 + 10), hand, QRectF(49, 10, 2, 40));
        }
        return out;
    };
    // The second pair turns the minute and second hands together at off-axis angles.
    for (const auto& [first, second] : {std::pair{frame(90, 0, 60), frame(90, 0, 66)},
                                        std::pair{frame(95, 17, 129), frame(95, 18, 135)}}) {
        const QImage a = draw(first);
        const QImage b = draw(second);
        const QRegion damage = handsDamage(first, second, QRect(0, 0, 100, 100));
        int changed = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    ++changed;
                    QVERIFY2(damage.contains(QPoint(x, y)),
                             qPrintable(QStringLiteral("(%1, %2) changed outside").arg(x).arg(y)));
                }
        // Guards against passing when both frames drew the same and no pixel was checked.
        QVERIFY(changed > 0);
    }
}

QTEST_MAIN(TestHandBoxes)
#include "tst_handboxes.moc"
