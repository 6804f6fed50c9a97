/*
 * Composes 32-bit images with plain per-row loops. copyInto and layOver clip src to dst, then copy
 * or blend row by row. paintedSpans precomputes, per row, where src has any non-zero pixel, so
 * layOver can skip clear runs.
 */
#include "render/boxblend.h"

#include <QRect>
#include <algorithm>
#include <cstring>

namespace {
bool thirtyTwoBit(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// x with each of its four bytes multiplied by a/255, rounded as the toolkit's raster
// blends round.
inline quint32 byteMul(quint32 x, quint32 a) {
    // Red and blue in one multiply, then alpha and green, each rounded. Example: byte 255, a 128:
    // 32640, plus 127, plus 128, shifted right by 8 gives 128.
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// The part of dst that src covers, in dst's pixels.
QRect overlap(const QImage& dst, const QImage& src, QPoint at) {
    return dst.rect() & QRect(at, src.size());
}
} // namespace

bool copyInto(QImage& dst, const QImage& src, QPoint at) {
    if (!thirtyTwoBit(dst.format()) || src.format() != dst.format())
        return false;
    const QRect area = overlap(dst, src, at);
    if (area.isEmpty())
        return true;
    // Four bytes per pixel. Example: src 20 wide at x = -5 copies its columns 5 to 19 into dst
    // columns 0 to 14.
    const size_t bytes = size_t(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(dst.scanLine(y) + area.left() * 4,
                    src.constScanLine(y - at.y()) + (area.left() - at.x()) * 4, bytes);
    return true;
}

RowSpans paintedSpans(const QImage& image) {
    // Every row starts empty, which is also what an image of another format gets back.
    RowSpans spans(size_t(std::max(0, image.height())), {0, -1});
    if (!thirtyTwoBit(image.format()))
        return spans;
    const bool opaque = image.format() == QImage::Format_RGB32;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        int first = 0;
        int last = image.width() - 1;
        if (!opaque) {
            // A premultiplied pixel with any colour has alpha too.
            while (first <= last && line[first] == 0)
                ++first;
            // For an all-zero row, first ends at width and last stays width - 1, so first > last.
            while (last >= first && line[last] == 0)
                --last;
        }
        spans[size_t(y)] = {first, last};
    }
    return spans;
}

bool layOver(QImage& dst, const QImage& src, QPoint at, const RowSpans* spans) {
    if (!thirtyTwoBit(dst.format()) || !thirtyTwoBit(src.format()) ||
        (spans && spans->size() != size_t(src.height())))
        return false;
    const QRect area = overlap(dst, src, at);
    if (area.isEmpty())
        return true;
    const bool opaque = src.format() == QImage::Format_RGB32;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int row = y - at.y();
        int left = area.left();
        int right = area.right();
        if (spans) {
            // Spans are in src columns; adding at.x() moves them into dst before they are clipped
            // to the overlap.
            left = std::max(left, at.x() + (*spans)[size_t(row)].first);
            right = std::min(right, at.x() + (*spans)[size_t(row)].second);
            if (left > right)
                continue;
        }
        auto* d = reinterpret_cast<quint32*>(dst.scanLine(y)) + left;
        const auto* s = reinterpret_cast<const quint32*>(src.constScanLine(row)) + (left - at.x());
        const int width = right - left + 1;
        if (opaque) {
            std::memcpy(d, s, size_t(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = s[x];
            // Full alpha copies, zero alpha leaves dst, and anything else blends premultiplied: s
            // + d·(255 − a)/255.
            if (pixel >= 0xff000000)
                d[x] = pixel;
            else if (pixel != 0)
                d[x] = pixel + byteMul(d[x], 255 - (pixel >> 24));
        }
    }
    return true;
}
