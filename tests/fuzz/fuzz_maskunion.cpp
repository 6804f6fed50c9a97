/*
 * Fuzzes three mask operations, orMaskImage, orRotatedMask and composeClockMask, by running each
 * on images built from the input and comparing the result with a slow per-pixel rebuild. One value
 * picks the operation, and the same FuzzedDataProvider then feeds sizes, offsets, angles and bits
 * in a fixed order, so the order of the take calls decides how an input is read. Hand pixmaps pass
 * through prepareHandMask and are checked before use.
 */
#include "render/maskunion.h"
#include "render/skinmasks.h"
#include "tests/common/composedmasks.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

// The input chooses one of the three mask operations, the sizes, offsets and angles, and the
// bits. Each result is checked against the plain per-pixel definition.
namespace {
// Reads a pixel least significant bit first, as Format_MonoLSB stores it: pixel 10 is bit 2 of
// byte 1.
bool bit(const QImage& image, int x, int y) {
    return image.constScanLine(y)[x >> 3] & (1 << (x & 7));
}

// Only sets and never clears, so the rebuilds OR into an image the same way the operations under
// test do.
void setBit(QImage& image, int x, int y) {
    image.scanLine(y)[x >> 3] |= uchar(1 << (x & 7));
}

void fail(const char* what, int x, int y) {
    std::fprintf(stderr, "broken: %s at pixel %d,%d\n", what, x, y);
    std::abort();
}

void expectSamePixels(const QImage& got, const QImage& expected, const char* what) {
    if (got.size() != expected.size())
        fail(what, -1, -1);
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (bit(got, x, y) != bit(expected, x, y))
                fail(what, x, y);
}

// The bytes of each line past its last pixel, and the unused bits of its last pixel byte,
// belong to no pixel: a union must leave them as they were.
void expectPaddingKept(const QImage& got, const QImage& before) {
    const int used = got.width() / 8;
    // Bits at and above width % 8 in the last, partly used byte lie past the last pixel; for width
    // 13, used is 1 and spare is 0xE0, the top three bits of byte 1.
    const uchar spare = uchar(0xFF << (got.width() % 8));
    for (int y = 0; y < got.height(); ++y) {
        const uchar* a = got.constScanLine(y);
        const uchar* b = before.constScanLine(y);
        if (got.width() % 8 && (a[used] & spare) != (b[used] & spare))
            fail("padding bits changed", got.width(), y);
        // Starts after the partly used byte, if there is one, so for width 13 the bytes from 2 up
        // to bytesPerLine are compared whole.
        for (qsizetype i = used + (got.width() % 8 ? 1 : 0); i < got.bytesPerLine(); ++i)
            if (a[i] != b[i])
                fail("padding bytes changed", int(i * 8), y);
    }
}

// A one-bit image whose bytes, padding included, come from the input.
QImage takeMono(FuzzedDataProvider& data, int maxSide) {
    const int width = data.ConsumeIntegralInRange(1, maxSide);
    const int height = data.ConsumeIntegralInRange(1, maxSide);
    QImage image = newMonoImage(QSize(width, height));
    for (int y = 0; y < height; ++y) {
        // ConsumeBytes returns fewer bytes, or none, once the input runs out; the rest of the row
        // keeps what newMonoImage put there.
        const std::vector<uint8_t> row = data.ConsumeBytes<uint8_t>(image.bytesPerLine());
        std::copy(row.begin(), row.end(), image.scanLine(y));
    }
    return image;
}

// Mostly near the image, now and then anywhere an int reaches.
int takeOffset(FuzzedDataProvider& data, int near) {
    // A zero from the 0 to 15 choice, one value in sixteen, lets the offset reach INT_MIN or
    // INT_MAX, so the operations meet positions far off the image.
    if (data.ConsumeIntegralInRange(0, 15) == 0)
        return data.ConsumeIntegral<int>();
    return data.ConsumeIntegralInRange(-near, near);
}

int takeAngle(FuzzedDataProvider& data) {
    if (data.ConsumeIntegralInRange(0, 15) == 0)
        return data.ConsumeIntegral<int>();
    return data.ConsumeIntegralInRange(-720, 720);
}

QImage unionByPixel(const QImage& dst, int x, int y, const QImage& src) {
    QImage result = dst.copy();
    for (int r = 0; r < src.height(); ++r)
        for (int c = 0; c < src.width(); ++c) {
            // Widening to qint64 keeps x + c from overflowing: with x at INT_MAX and c at 1, u is
            // 2147483648, which fails u < dst.width() and is skipped.
            const qint64 u = qint64(x) + c;
            const qint64 v = qint64(y) + r;
            if (bit(src, c, r) && u >= 0 && u < dst.width() && v >= 0 && v < dst.height())
                setBit(result, int(u), int(v));
        }
    return result;
}

// A hand image with alpha from the input: mostly clear or opaque, some pixels in between.
QPixmap takeHand(FuzzedDataProvider& data) {
    const int width = data.ConsumeIntegralInRange(1, 48);
    const int height = data.ConsumeIntegralInRange(1, 48);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // When the input runs short, fewer alpha bytes come back and the remaining pixels stay
    // transparent from the fill.
    const std::vector<uint8_t> alpha = data.ConsumeBytes<uint8_t>(size_t(width * height));
    for (size_t i = 0; i < alpha.size(); ++i) {
        // Bytes below 128 become clear, 128 to 223 opaque, and 224 to 255 keep their value: 100
        // gives 0, 200 gives 255, 230 stays 230.
        const int a = alpha[i] < 128 ? 0 : alpha[i] < 224 ? 255 : alpha[i];
        image.setPixel(int(i) % width, int(i) / width, qRgba(0, 0, 0, a));
    }
    return QPixmap::fromImage(image);
}

QRect setBitsBoxByPixel(const QImage& mono) {
    // A default QRect is null, and OR-ing it with a pixel gives that pixel, so the box grows from
    // the first set bit and stays null when none is set.
    QRect box;
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x)
            if (bit(mono, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Each destination pixel takes the source pixel under its centre, turned back by angle; the
// turned image's bounding box is centred on the destination.
void orTurnedByPixel(QImage& dst, const QImage& bits, int angle) {
    if (bits.isNull())
        return;
    QTransform turn;
    turn.rotate(angle);
    // The turned image's box, rounded out to whole pixels; its x and y can be negative, which is
    // why they are added back below.
    const QRect box = turn.map(QPolygonF(QRectF(0, 0, bits.width(), bits.height())))
                          .boundingRect()
                          .toAlignedRect();
    // Integer division centres the box: a 40-wide destination and a 25-wide box give ox 7. At
    // angle 0 the box is the image itself, and the loop reduces to a union at ox, oy.
    const int ox = (dst.width() - box.width()) / 2;
    const int oy = (dst.height() - box.height()) / 2;
    const QTransform back = turn.inverted();
    for (int v = 0; v < dst.height(); ++v)
        for (int u = 0; u < dst.width(); ++u) {
            const QPointF source =
                back.map(QPointF(u - ox + box.x() + 0.5, v - oy + box.y() + 0.5));
            // Flooring instead of truncating means a source point at -0.3 lands on -1 and is
            // rejected rather than read as column 0.
            const double sx = std::floor(source.x());
            const double sy = std::floor(source.y());
            if (sx >= 0 && sy >= 0 && sx < bits.width() && sy < bits.height() &&
                bit(bits, int(sx), int(sy)))
                setBit(dst, u, v);
        }
}

HandMask checkedHandMask(const QPixmap& image) {
    const HandMask hand = prepareHandMask(image);
    if (hand.bits.isNull())
        return hand;
    if (hand.bits.size() != image.size() || hand.bits.format() != QImage::Format_MonoLSB)
        fail("hand mask has the image's size and one bit a pixel", -1, -1);
    // The opaque rectangle must equal the tight box of the set bits exactly, and be null when none
    // are set.
    if (hand.opaque != setBitsBoxByPixel(hand.bits))
        fail("opaque box bounds the set bits", hand.opaque.x(), hand.opaque.y());
    return hand;
}

void fuzzUnion(FuzzedDataProvider& data) {
    QImage dst = takeMono(data, 80);
    const QImage src = takeMono(data, 80);
    const int x = takeOffset(data, 100);
    const int y = takeOffset(data, 100);
    // Both copies are taken from the untouched dst, before the call that changes it in place.
    const QImage before = dst.copy();
    const QImage expected = unionByPixel(dst, x, y, src);
    orMaskImage(dst, x, y, src);
    expectSamePixels(dst, expected, "union");
    expectPaddingKept(dst, before);
}

void fuzzTurnedHand(FuzzedDataProvider& data) {
    QImage dst = takeMono(data, 96);
    const HandMask hand = checkedHandMask(takeHand(data));
    const int angle = takeAngle(data);
    QImage expected = dst.copy();
    orTurnedByPixel(expected, hand.bits, angle);
    const QImage before = dst.copy();
    orRotatedMask(dst, hand, angle);
    expectSamePixels(dst, expected, "turned hand");
    expectPaddingKept(dst, before);
}

void fuzzClockMask(FuzzedDataProvider& data) {
    SkinMasks masks;
    masks.face = takeMono(data, 96);
    if (data.ConsumeBool())
        masks.dot = takeMono(data, 24);
    masks.hour = checkedHandMask(takeHand(data));
    masks.minute = checkedHandMask(takeHand(data));
    masks.second = checkedHandMask(takeHand(data));
    const int angles[] = {takeAngle(data), takeAngle(data), takeAngle(data)};

    // The window shape of the previous tick, or of another skin, or none yet.
    QImage dst;
    // Case 3 leaves dst null, and case 1 is Format_Mono unlike the others. The result must still
    // equal expected, which is built without dst, so no earlier shape may show through.
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        dst = takeMono(data, 96);
        break;
    case 1:
        dst = QImage(masks.face.size(), QImage::Format_Mono);
        dst.fill(1);
        break;
    case 2:
        dst = newMonoImage(masks.face.size());
        dst.fill(1);
        break;
    }

    QImage expected = masks.face.copy();
    if (!masks.dot.isNull())
        expected = unionByPixel(expected, (expected.width() - masks.dot.width()) / 2,
                                (expected.height() - masks.dot.height()) / 2, masks.dot);
    orTurnedByPixel(expected, masks.hour.bits, angles[0]);
    orTurnedByPixel(expected, masks.minute.bits, angles[1]);
    orTurnedByPixel(expected, masks.second.bits, angles[2]);
    composeClockMask(dst, masks, angles[0], angles[1], angles[2]);
    // Whatever format dst came in, the composed shape must be Format_MonoLSB, the layout bit()
    // reads.
    if (dst.format() != QImage::Format_MonoLSB)
        fail("window shape is one bit a pixel", -1, -1);
    expectSamePixels(dst, expected, "clock mask");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Pixmaps need a GUI application; it lives as long as the process.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so they are static to outlive this
    // function.
    static int argc = 1;
    static char name[] = "fuzz_maskunion";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    switch (data.ConsumeIntegralInRange(0, 2)) {
    case 0:
        fuzzUnion(data);
        break;
    case 1:
        fuzzTurnedHand(data);
        break;
    default:
        fuzzClockMask(data);
        break;
    }
    return 0;
}
