#include "render/maskunion.h"

#include <QImage>
#include <algorithm>

void orMaskImage(QImage& dst, int x, int y, const QImage& src) {
    Q_ASSERT(dst.format() == QImage::Format_MonoLSB && src.format() == QImage::Format_MonoLSB);
    // A mask of the same size laid over the whole of dst, as the turned second hand is at
    // every tick: whole bytes, with only the padding past the last column kept out.
    if (x == 0 && y == 0 && src.size() == dst.size()) {
        const int whole = dst.width() / 8;
        const uchar last = uchar(0xFF >> ((8 - dst.width() % 8) % 8));
        for (int r = 0; r < dst.height(); ++r) {
            const uchar* in = src.constScanLine(r);
            uchar* out = dst.scanLine(r);
            for (int b = 0; b < whole; ++b)
                out[b] |= in[b];
            if (dst.width() % 8)
                out[whole] |= in[whole] & last;
        }
        return;
    }
    // Offsets far outside dst would overflow the clipping arithmetic below.
    if (qint64(x) >= dst.width() || qint64(x) + src.width() <= 0 || qint64(y) >= dst.height() ||
        qint64(y) + src.height() <= 0)
        return;
    const int rowBegin = std::max(0, -y);
    const int rowEnd = std::min(src.height(), dst.height() - y);
    const int colBegin = std::max(0, -x);
    const int colEnd = std::min(src.width(), dst.width() - x);
    if (rowBegin >= rowEnd || colBegin >= colEnd)
        return;

    for (int r = rowBegin; r < rowEnd; ++r) {
        const uchar* in = src.constScanLine(r);
        uchar* out = dst.scanLine(y + r);
        // Whole source bytes at a time; the shift lines them up with the destination.
        for (int c = colBegin & ~7; c < colEnd; c += 8) {
            uchar bits = in[c >> 3];
            if (c < colBegin)
                bits &= uchar(0xFF << (colBegin - c));
            if (c + 8 > colEnd)
                bits &= uchar(0xFF >> (c + 8 - colEnd));
            if (!bits)
                continue;
            const int d = x + c; // destination column of bit 0; may be negative
            const int shift = ((d % 8) + 8) % 8;
            const int byte = (d - shift) / 8;
            if (byte >= 0)
                out[byte] |= uchar(bits << shift);
            if (shift && byte + 1 < (dst.width() + 7) / 8)
                out[byte + 1] |= uchar(bits >> (8 - shift));
        }
    }
}
