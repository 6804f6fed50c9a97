#include "render/skinmasks.h"
#include "tests/common/composedmasks.h"

#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace {
// A disc face and three bars pointing up from the centre, of the given lengths.
SkinMasks barSkin(int size, int hourLength, int minuteLength, int secondLength) {
    QPixmap face(size, size);
    face.fill(Qt::transparent);
    {
        QPainter painter(&face);
        painter.setBrush(Qt::red);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(size / 8, size / 8, size * 3 / 4, size * 3 / 4);
    }
    const auto bar = [size](int length, int width) {
        QPixmap hand(size, size);
        hand.fill(Qt::transparent);
        QPainter(&hand).fillRect(size / 2 - width / 2, size / 2 - length, width, length, Qt::black);
        return prepareHandMask(hand);
    };
    SkinMasks masks;
    masks.face = monoMask(face);
    masks.hour = bar(hourLength, 6);
    masks.minute = bar(minuteLength, 4);
    masks.second = bar(secondLength, 2);
    return masks;
}
} // namespace

class TestClockShape : public QObject {
    Q_OBJECT
private slots:
    void followsEveryTick_data();
    void followsEveryTick();
    void newSkinForgetsTheTurnedHands();
};

void TestClockShape::followsEveryTick_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("secondLength");
    QTest::addColumn<int>("changes"); // ticks whose shape differs from the tick before
    // The first tick, and the minute hand's tip past the face every ten seconds: 1 + 12.
    QTest::newRow("second hand inside the face") << 100 << 30 << 13;
    // Every tick moves the tip that reaches past the face.
    QTest::newRow("second hand reaching past the face") << 100 << 49 << 130;
}

// Tick after tick, and again in the next minute when the second hand's places repeat, the
// shape is the one composed from scratch, and its generation moves exactly when its bits do.
void TestClockShape::followsEveryTick() {
    QFETCH(int, size);
    QFETCH(int, secondLength);
    QFETCH(int, changes);
    const SkinMasks masks = barSkin(size, 25, 40, secondLength);
    ClockShape shape;
    QImage before;
    quint64 generation = shape.generation();
    int changed = 0;
    for (int tick = 0; tick < 130; ++tick) {
        const int second = tick % 60, minute = 8 + tick / 60;
        const int hourAngle = 30 * 10 + minute / 2, minuteAngle = 6 * minute + second / 10;
        QImage expected;
        composeClockMask(expected, masks, hourAngle, minuteAngle, 6 * second);
        const QString where = QStringLiteral("tick %1").arg(tick);
        QVERIFY2(sameBits(shape.compose(masks, hourAngle, minuteAngle, 6 * second), expected),
                 qPrintable(where));
        const bool differs = before.isNull() || !sameBits(before, expected);
        QVERIFY2((shape.generation() != generation) == differs, qPrintable(where));
        changed += differs;
        generation = shape.generation();
        before = expected;
    }
    QCOMPARE(changed, changes);
}

void TestClockShape::newSkinForgetsTheTurnedHands() {
    ClockShape shape;
    shape.compose(barSkin(100, 25, 40, 45), 300, 48, 90);
    shape.reset();
    const SkinMasks bigger = barSkin(140, 35, 55, 65);
    QImage expected;
    composeClockMask(expected, bigger, 300, 48, 90);
    QVERIFY(sameBits(shape.compose(bigger, 300, 48, 90), expected));
    // Same size, other hands: the turned second hand of the old skin must not stay.
    shape.reset();
    const SkinMasks shorter = barSkin(140, 35, 55, 20);
    composeClockMask(expected, shorter, 300, 48, 90);
    QVERIFY(sameBits(shape.compose(shorter, 300, 48, 90), expected));
}

QTEST_MAIN(TestClockShape)
#include "tst_clockshape.moc"
