/*
 * Tests the monochrome mask helpers: orMaskImage ORs a source bit image into a destination at an
 * offset, clipping at every edge, and orRotatedMask ORs a hand mask turned by an angle and centred
 * on the window. Small cases are written as rows of '#' and '.', while random images and every
 * angle from -30 to 399 are checked against plain per-pixel definitions. composeClockMask must
 * leave out hands made from a null pixmap or never set.
 */
#include "render/maskunion.h"
#include "render/skinmasks.h"
#include "tests/common/composedmasks.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTest>
#include <QTransform>
#include <climits>
#include <cmath>

namespace {
// Pixels are packed eight to a byte with the leftmost in the lowest bit, so x 10 is bit 2 of byte
// 1.
bool bit(const QImage& image, int x, int y) {
    return image.constScanLine(y)[x >> 3] & (1 << (x & 7));
}

// Takes the width from the first row and sets one bit for each '#'.
QImage fromRows(const QStringList& rows) {
    QImage image = newMonoImage(QSize(int(rows.first().size()), int(rows.size())));
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == QLatin1Char('#'))
                image.scanLine(y)[x >> 3] |= uchar(1 << (x & 7));
    return image;
}

QStringList toRows(const QImage& image) {
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += bit(image, x, y) ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

QImage randomMono(QRandomGenerator& random, int width, int height) {
    QImage image = newMonoImage(QSize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (random.bounded(3) == 0)
                image.scanLine(y)[x >> 3] |= uchar(1 << (x & 7));
    return image;
}

// A hand image of the given size: an opaque bar from the centre up, transparent elsewhere.
QPixmap handPixmap(QSize size, int barWidth, int length) {
    // For a 100-by-100 image with width 6 and length 45 the bar covers x 47..52, y 5..49.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(size.width() / 2 - barWidth / 2, size.height() / 2 - length, barWidth, length,
               Qt::black);
    p.end();
    return QPixmap::fromImage(image);
}
} // namespace

class TestMaskUnion : public QObject {
    Q_OBJECT
private slots:
    void unionAndClipping_data();
    void unionAndClipping();
    void matchesPixelByPixelUnion();
    void turnedHandMatchesBitmapTransform_data();
    void turnedHandMatchesBitmapTransform();
    void turnedHandMatchesPointByPoint_data();
    void turnedHandMatchesPointByPoint();
    void missingHandsAreLeftOut();
};

void TestMaskUnion::unionAndClipping_data() {
    QTest::addColumn<QStringList>("dst");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QStringList>("src");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("union keeps what was set")
        << QStringList{"#...", "...."} << 1 << 0 << QStringList{"##", "#."}
        << QStringList{"###.", ".#.."};
    // At (-1, -1) only the source's second row lands, minus its first pixel: '#.#' becomes '.#' at
    // the top left.
    QTest::newRow("negative offsets drop the left and top")
        << QStringList{"....", "...."} << -1 << -1 << QStringList{"###", "#.#"}
        << QStringList{".#..", "...."};
    QTest::newRow("source larger than the destination")
        << QStringList{"...", "..."} << -1 << 0 << QStringList{"#####", "#...#", "#####"}
        << QStringList{"###", "..."};
    QTest::newRow("source past the right and bottom")
        << QStringList{"...", "..."} << 2 << 1 << QStringList{"##", "##"}
        << QStringList{"...", "..#"};
    QTest::newRow("source wholly outside")
        << QStringList{"..", ".."} << 5 << -7 << QStringList{"#"} << QStringList{"..", ".."};
    // Offsets at the limits of int, where adding the source's size would overflow, must still clip
    // the source away and leave the destination unchanged.
    QTest::newRow("offsets at the ends of int clip away")
        << QStringList{"..", ".."} << INT_MIN << INT_MAX << QStringList{"##", "##"}
        << QStringList{"..", ".."};
    QTest::newRow("offsets at the other ends of int clip away")
        << QStringList{"..", ".."} << INT_MAX << INT_MIN << QStringList{"##", "##"}
        << QStringList{"..", ".."};
}

void TestMaskUnion::unionAndClipping() {
    QFETCH(QStringList, dst);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QStringList, src);
    QFETCH(QStringList, expected);
    QImage image = fromRows(dst);
    orMaskImage(image, x, y, fromRows(src));
    QCOMPARE(toRows(image), expected);
}

// The byte-wise union must agree with the plain definition for any sizes and offsets,
// including those that cut a source byte across two destination bytes.
void TestMaskUnion::matchesPixelByPixelUnion() {
    QRandomGenerator random(20071204);
    for (int round = 0; round < 300; ++round) {
        // Widths up to 40 cross byte boundaries, and offsets from -45 to 44 put the source wholly
        // or partly outside on either side.
        QImage dst = randomMono(random, 1 + random.bounded(40), 1 + random.bounded(12));
        const QImage src = randomMono(random, 1 + random.bounded(40), 1 + random.bounded(12));
        const int x = random.bounded(-45, 45);
        const int y = random.bounded(-14, 14);
        QImage expected = dst.copy();
        for (int r = 0; r < src.height(); ++r)
            for (int c = 0; c < src.width(); ++c)
                if (bit(src, c, r) && x + c >= 0 && x + c < dst.width() && y + r >= 0 &&
                    y + r < dst.height())
                    expected.scanLine(y + r)[(x + c) >> 3] |= uchar(1 << ((x + c) & 7));
        orMaskImage(dst, x, y, src);
        QCOMPARE(toRows(dst), toRows(expected));
    }
    // A source of the destination's size over all of it takes whole bytes at a time.
    for (int round = 0; round < 100; ++round) {
        // Equal sizes at offset zero take whole bytes; widths that are not a multiple of 8 still
        // leave a partial last byte.
        const int width = 1 + random.bounded(40);
        const int height = 1 + random.bounded(12);
        QImage dst = randomMono(random, width, height);
        const QImage src = randomMono(random, width, height);
        QImage expected = dst.copy();
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                if (bit(src, c, r))
                    expected.scanLine(r)[c >> 3] |= uchar(1 << (c & 7));
        orMaskImage(dst, 0, 0, src);
        QCOMPARE(toRows(dst), toRows(expected));
    }
}

void TestMaskUnion::turnedHandMatchesBitmapTransform_data() {
    QTest::addColumn<int>("angle");
    // 465 and 719 lie past a full turn and must give the shapes of 105 and 359 degrees.
    for (int angle : {0, 30, 45, 90, 137, 180, 271, 354, 465, 719})
        QTest::addRow("%d degrees", angle) << angle;
}

// The window shape follows the hands as a turned bitmap would, centred on the face; only
// pixels on the hand's edge may come out differently.
void TestMaskUnion::turnedHandMatchesBitmapTransform() {
    QFETCH(int, angle);
    const QSize size(100, 100);
    const QPixmap hand = handPixmap(size, 6, 45);

    QImage ours = newMonoImage(size);
    orRotatedMask(ours, prepareHandMask(hand), angle);

    // The reference turns the whole image, whose transparent surroundings stay clear.
    QTransform turn;
    turn.rotate(angle);
    // QImage::transformed returns an image sized to the turned bounding box, so the reference
    // centres it in the window with the offsets below.
    const QImage turned = hand.toImage().transformed(turn);
    QImage reference = newMonoImage(size);
    QImage normalised = newMonoImage(turned.size());
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
            if (qAlpha(turned.pixel(x, y)) >= 128)
                normalised.scanLine(y)[x >> 3] |= uchar(1 << (x & 7));
    orMaskImage(reference, (size.width() - turned.width()) / 2,
                (size.height() - turned.height()) / 2, normalised);

    int set = 0, differing = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            set += bit(reference, x, y);
            differing += bit(reference, x, y) != bit(ours, x, y);
        }
    // The bar has 270 opaque pixels, so more than 200 set rules out an empty result; fewer than
    // one in twenty may differ, e.g. with 270 set at most 13.
    QVERIFY(set > 200);
    QVERIFY2(differing * 20 < set, qPrintable(QString("%1 of %2").arg(differing).arg(set)));
}

void TestMaskUnion::turnedHandMatchesPointByPoint_data() {
    QTest::addColumn<QPixmap>("hand");
    QTest::addColumn<QSize>("window");
    QTest::addRow("thin bar") << handPixmap(QSize(100, 100), 3, 45) << QSize(100, 100);
    QTest::addRow("wide bar, larger window")
        << handPixmap(QSize(60, 90), 12, 40) << QSize(131, 127);
    // A window larger or smaller than the image makes the centring offset positive or negative, so
    // the turned hand is also clipped.
    QTest::addRow("image larger than the window")
        << handPixmap(QSize(120, 120), 5, 58) << QSize(70, 90);
    QRandomGenerator random(1321);
    QImage speckled(33, 47, QImage::Format_ARGB32);
    for (int y = 0; y < speckled.height(); ++y)
        for (int x = 0; x < speckled.width(); ++x)
            speckled.setPixel(x, y, random.bounded(4) == 0 ? qRgba(0, 0, 0, 255) : 0);
    speckled.setPixel(0, 0, 0);
    QTest::addRow("speckled, off centre") << QPixmap::fromImage(speckled) << QSize(64, 64);
}

// Every turn gives exactly the bits of the plain definition: each window pixel takes the
// source bit under its centre, turned back.
void TestMaskUnion::turnedHandMatchesPointByPoint() {
    QFETCH(QPixmap, hand);
    QFETCH(QSize, window);
    const HandMask mask = prepareHandMask(hand);
    for (int angle = -30; angle < 400; ++angle) {
        QImage ours = newMonoImage(window);
        orRotatedMask(ours, mask, angle);

        QTransform turn;
        turn.rotate(angle);
        // Bounding box of the image turned about its origin, grown to whole pixels; its top left
        // can be negative, which the mapping below adds back.
        const QRect box = turn.map(QPolygonF(QRectF(QPointF(), QSizeF(hand.size()))))
                              .boundingRect()
                              .toAlignedRect();
        const QPoint offset((window.width() - box.width()) / 2,
                            (window.height() - box.height()) / 2);
        const QTransform back = turn.inverted();
        QImage reference = newMonoImage(window);
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x) {
                // Each window pixel is taken at its centre, moved into the turned box's
                // coordinates and turned back onto the hand image; at 0 degrees with equal sizes,
                // pixel (3, 4) reads source (3.5, 4.5).
                const QPointF source = back.map(
                    QPointF(x + box.x() - offset.x() + 0.5, y + box.y() - offset.y() + 0.5));
                // floor rather than truncation, so a point such as -0.3 lands on -1 and is
                // rejected instead of reading column 0.
                const int sx = int(std::floor(source.x())), sy = int(std::floor(source.y()));
                if (sx >= 0 && sy >= 0 && sx < hand.width() && sy < hand.height() &&
                    bit(mask.bits, sx, sy))
                    reference.scanLine(y)[x >> 3] |= uchar(1 << (x & 7));
            }
        QVERIFY2(toRows(ours) == toRows(reference), qPrintable(QString::number(angle)));
    }
}

void TestMaskUnion::missingHandsAreLeftOut() {
    QImage faceImage(20, 20, QImage::Format_ARGB32);
    faceImage.fill(Qt::transparent);
    faceImage.setPixelColor(3, 4, Qt::red);
    SkinMasks masks;
    masks.face = monoMask(QPixmap::fromImage(faceImage));
    // A hand from a null pixmap, and the minute hand never set, must add nothing and still let the
    // face and second hand be composed.
    masks.hour = prepareHandMask(QPixmap());
    masks.second = prepareHandMask(handPixmap(QSize(20, 20), 2, 8));

    QImage window;
    // Hour 0, minute 90, second 0 degrees; the second bar covers x 9..10, y 2..9, and the null
    // window takes the face mask's size.
    composeClockMask(window, masks, 0, 90, 0);
    QCOMPARE(window.size(), QSize(20, 20));
    QVERIFY(bit(window, 3, 4));
    QVERIFY(bit(window, 10, 5));   // the second hand, pointing up
    QVERIFY(!bit(window, 15, 10)); // no minute hand at three o'clock
}

QTEST_MAIN(TestMaskUnion)
#include "tst_maskunion.moc"
