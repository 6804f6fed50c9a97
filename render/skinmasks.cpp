#include "render/skinmasks.h"

#include "render/maskunion.h"

#include <QBitmap>
#include <QPixmap>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
QRect setBitsBox(const QImage& mono) {
    int left = mono.width(), top = mono.height(), right = -1, bottom = -1;
    for (int y = 0; y < mono.height(); ++y) {
        const uchar* line = mono.constScanLine(y);
        for (int x = 0; x < mono.width(); ++x) {
            if (line[x >> 3] & (1 << (x & 7))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect paintedBox(const QPixmap& image) {
    const QImage argb = image.toImage().convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

QImage newMonoImage(QSize size) {
    QImage mono(size, QImage::Format_MonoLSB);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    return mono;
}

bool sameBits(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format() || a.bytesPerLine() != b.bytesPerLine())
        return false;
    // Bits past the last column are padding and may differ.
    const int fullBytes = a.width() / 8;
    const uchar tailMask = uchar((1 << (a.width() % 8)) - 1);
    for (int y = 0; y < a.height(); ++y) {
        const uchar* rowA = a.constScanLine(y);
        const uchar* rowB = b.constScanLine(y);
        if (std::memcmp(rowA, rowB, size_t(fullBytes)) != 0)
            return false;
        if (tailMask && ((rowA[fullBytes] ^ rowB[fullBytes]) & tailMask))
            return false;
    }
    return true;
}

QImage monoMask(const QPixmap& image) {
    if (image.isNull())
        return QImage();
    // The toolkit keeps no alpha, and so no mask, for a picture without a transparent pixel.
    if (!image.hasAlphaChannel()) {
        QImage whole = newMonoImage(image.size());
        whole.fill(1);
        return whole;
    }
    QImage mono = image.mask().toImage().convertToFormat(QImage::Format_MonoLSB);
    // Bit 1 must mean opaque (black in a bitmap's colour table), whatever table came back.
    if (mono.colorCount() == 2 && qGray(mono.color(1)) > qGray(mono.color(0)))
        mono.invertPixels();
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    return mono;
}

HandMask prepareHandMask(const QPixmap& image) {
    HandMask hand;
    hand.bits = monoMask(image);
    if (!hand.bits.isNull())
        hand.opaque = setBitsBox(hand.bits);
    if (!image.isNull())
        hand.painted = image.hasAlphaChannel() ? paintedBox(image) : image.rect();
    return hand;
}

HandMask prepareHandMask(const QPixmap& logical, const QPixmap& shown) {
    HandMask hand = prepareHandMask(logical);
    if (!shown.isNull())
        hand.painted = shown.hasAlphaChannel() ? paintedBox(shown) : shown.rect();
    return hand;
}

namespace {
// floor() of a value well inside the range of int, without a call into the maths library.
int floorToInt(double value) {
    const int truncated = int(value);
    return truncated - (value < truncated);
}

// Narrows the columns [first, last] to those where slope * u + offset may lie in [low, high),
// widened by two columns on each side: the caller still tests every column it is given.
void narrowToSpan(double& first, double& last, double slope, double offset, int low, int high) {
    if (std::abs(slope) < 1e-9) {
        // Flat along the row: the value moves less than a pixel over any window.
        if (offset < low - 1 || offset > high + 1)
            last = first - 1;
        return;
    }
    double a = (low - offset) / slope, b = (high - offset) / slope;
    if (a > b)
        std::swap(a, b);
    first = std::max(first, std::floor(a) - 2);
    last = std::min(last, std::ceil(b) + 2);
}
} // namespace

void orRotatedMask(QImage& dst, const HandMask& hand, int angle) {
    if (hand.bits.isNull() || hand.opaque.isEmpty())
        return;
    const int ws = hand.bits.width();
    const int hs = hand.bits.height();
    QTransform turn;
    turn.rotate(angle);
    // The box a bitmap transform would produce for the whole image; its size decides where
    // the turned mask sits on the face.
    const QRect box = turn.map(QPolygonF(QRectF(0, 0, ws, hs))).boundingRect().toAlignedRect();
    const int ox = (dst.width() - box.width()) / 2;
    const int oy = (dst.height() - box.height()) / 2;
    const QTransform toSource = turn.inverted();

    // Only the turned opaque box can receive set bits.
    const QRectF opaque(hand.opaque.x(), hand.opaque.y(), hand.opaque.width(),
                        hand.opaque.height());
    const QRect reach = turn.mapRect(opaque).toAlignedRect().translated(-box.topLeft());
    const QRect target = reach.translated(ox, oy) & dst.rect();
    if (target.isEmpty())
        return;

    const double m11 = toSource.m11(), m12 = toSource.m12();
    const double m21 = toSource.m21(), m22 = toSource.m22();
    const double bx = box.x() - ox + 0.5;
    const double by = box.y() - oy + 0.5;
    const int ol = hand.opaque.left(), orr = hand.opaque.right();
    const int ot = hand.opaque.top(), ob = hand.opaque.bottom();
    const uchar* source = hand.bits.constBits();
    const qsizetype sourceLine = hand.bits.bytesPerLine();
    for (int v = target.top(); v <= target.bottom(); ++v) {
        const double py = v + by;
        // Along the row both source coordinates move linearly; only the columns where both
        // can fall in the opaque box are looked at, give or take two for rounding.
        double first = target.left(), last = target.right();
        narrowToSpan(first, last, m11, bx * m11 + py * m21, ol, orr + 1);
        narrowToSpan(first, last, m12, bx * m12 + py * m22, ot, ob + 1);
        if (first > last)
            continue;
        uchar* out = dst.scanLine(v);
        for (int u = int(first); u <= int(last); ++u) {
            const double px = u + bx;
            const int sx = floorToInt(px * m11 + py * m21);
            const int sy = floorToInt(px * m12 + py * m22);
            if (sx < ol || sx > orr || sy < ot || sy > ob)
                continue;
            if (source[sy * sourceLine + (sx >> 3)] & (1 << (sx & 7)))
                out[u >> 3] |= uchar(1 << (u & 7));
        }
    }
}

namespace {
// Makes dst a copy of src, reusing dst's buffer when it has the same shape.
void copyMono(QImage& dst, const QImage& src) {
    if (dst.size() != src.size() || dst.format() != QImage::Format_MonoLSB ||
        dst.bytesPerLine() != src.bytesPerLine())
        dst = newMonoImage(src.size());
    std::memcpy(dst.bits(), src.constBits(), size_t(src.sizeInBytes()));
}
} // namespace

namespace {
// The face, the dot and the hour hand: the part of the shape that stays for two minutes.
void composeHourMask(QImage& dst, const SkinMasks& masks, int hourAngle) {
    if (masks.face.isNull()) {
        dst = QImage();
        return;
    }
    copyMono(dst, masks.face);
    if (!masks.dot.isNull())
        orMaskImage(dst, (dst.width() - masks.dot.width()) / 2,
                    (dst.height() - masks.dot.height()) / 2, masks.dot);
    orRotatedMask(dst, masks.hour, hourAngle);
}
} // namespace

namespace {
// Whether the one-bit image over holds a set bit that base lacks, looking only at the bytes
// [first, last] of the rows top to bottom; both images have the same shape, and padding bits
// are never set in over.
bool addsBits(const QImage& base, const QImage& over, int top, int bottom, int first, int last) {
    const uchar* b = base.constBits();
    const uchar* o = over.constBits();
    const qsizetype line = base.bytesPerLine();
    for (int y = top; y <= bottom; ++y)
        for (qsizetype i = y * line + first, end = y * line + last; i <= end; ++i)
            if (o[i] & ~b[i])
                return true;
    return false;
}
} // namespace

const ClockShape::TurnedMask& ClockShape::turnedSecond(const SkinMasks& masks, int angle,
                                                       QSize size) {
    // Angles come from the seconds, sixty of them; anything else must not pile up.
    if (m_secondHand.size() > 360)
        m_secondHand.clear();
    TurnedMask& turned = m_secondHand[angle];
    if (turned.bits.size() != size) {
        turned.bits = newMonoImage(size);
        orRotatedMask(turned.bits, masks.second, angle);
        const int bytes = (size.width() + 7) / 8;
        turned.top = 0;
        turned.bottom = -1;
        turned.firstByte = bytes;
        turned.lastByte = -1;
        for (int y = 0; y < size.height(); ++y) {
            const uchar* line = turned.bits.constScanLine(y);
            for (int i = 0; i < bytes; ++i) {
                if (!line[i])
                    continue;
                if (turned.bottom < 0)
                    turned.top = y;
                turned.bottom = y;
                turned.firstByte = std::min(turned.firstByte, i);
                turned.lastByte = std::max(turned.lastByte, i);
            }
        }
    }
    return turned;
}

const QImage& ClockShape::compose(const SkinMasks& masks, int hourAngle, int minuteAngle,
                                  int secondAngle) {
    const bool slowChanged = !m_valid || hourAngle != m_hourAngle || minuteAngle != m_minuteAngle;
    if (slowChanged) {
        // The minute hand turns every ten seconds, the hour hand only every two minutes.
        if (!m_valid || hourAngle != m_hourAngle)
            composeHourMask(m_hourHand, masks, hourAngle);
        if (m_hourHand.isNull()) {
            m_slowHands = QImage();
        } else {
            copyMono(m_slowHands, m_hourHand);
            orRotatedMask(m_slowHands, masks.minute, minuteAngle);
        }
        m_hourAngle = hourAngle;
        m_minuteAngle = minuteAngle;
    }
    if (m_slowHands.isNull()) {
        if (!m_shape.isNull())
            ++m_generation;
        m_shape = QImage();
        m_valid = true;
        return m_shape;
    }
    if (!slowChanged && secondAngle == m_secondAngle)
        return m_shape;
    const TurnedMask& second = turnedSecond(masks, secondAngle, m_slowHands.size());
    const bool sticksOut = addsBits(m_slowHands, second.bits, second.top, second.bottom,
                                    second.firstByte, second.lastByte);
    m_secondAngle = secondAngle;
    // A second hand inside the rest of the shape, now and at the tick before, changes nothing.
    if (!slowChanged && !sticksOut && !m_secondSticksOut) {
        m_valid = true;
        return m_shape;
    }
    copyMono(m_scratch, m_slowHands);
    if (sticksOut)
        orMaskImage(m_scratch, 0, 0, second.bits);
    m_secondSticksOut = sticksOut;
    const bool same = m_valid && sameBits(m_scratch, m_shape);
    std::swap(m_scratch, m_shape);
    if (!same)
        ++m_generation;
    m_valid = true;
    return m_shape;
}

void ClockShape::reset() {
    m_valid = false;
    m_secondHand.clear();
}
