#pragma once

#include <QHash>
#include <QImage>
#include <QRect>

class QPixmap;

// A hand image's one-bit mask and the box of its opaque pixels. Rotating only that box keeps
// the per-tick window shape cheap: a thin hand covers a few hundred pixels, not the whole
// image.
struct HandMask {
    QImage bits;   // Format_MonoLSB, the hand image's size; null when the image has no mask
    QRect opaque;  // bounding box of the set bits; empty when none
    QRect painted; // bounding box of the pixels with any alpha, for drawing
};

HandMask prepareHandMask(const QPixmap& image);

// The mask of the logical image, and the painted box in the pixels of the image that is
// drawn, which may carry a device pixel ratio.
HandMask prepareHandMask(const QPixmap& logical, const QPixmap& shown);

// An all-clear one-bit image whose set bits read as opaque when it becomes a bitmap.
QImage newMonoImage(QSize size);

// Whether two one-bit images hold the same pixels.
bool sameBits(const QImage& a, const QImage& b);

// The one-bit mask of a pixmap (set = opaque): all set for a pixmap without alpha, a null
// image for an empty pixmap.
QImage monoMask(const QPixmap& image);

// Unions into dst the mask of a hand image turned clockwise by angle degrees about its
// centre, placed as the smallest box that holds the whole turned image, centred on dst.
void orRotatedMask(QImage& dst, const HandMask& hand, int angle);

struct SkinMasks {
    QImage face;
    QImage calendar;
    QImage dot;
    HandMask hour;
    HandMask minute;
    HandMask second;
};

// The window shape of a clock frame, tick after tick: the face, the dot centred on the face
// and the three turned hands centred on the face. The face with the hour and minute hands
// changes only every ten seconds, and the second hand has sixty places, each turned only once
// per skin. While the second hand stays inside the rest of the shape, a tick costs a look at
// the rows the hand covers.
class ClockShape {
public:
    const QImage& compose(const SkinMasks& masks, int hourAngle, int minuteAngle, int secondAngle);
    // Changes whenever compose returns other bits than the call before it.
    quint64 generation() const { return m_generation; }
    // Forgets the cached part, for a new skin.
    void reset();

private:
    // The turned second hand alone, the size of the shape, and the rows and the bytes of a row
    // holding its bits.
    struct TurnedMask {
        QImage bits;
        int top = 0;
        int bottom = -1;
        int firstByte = 0;
        int lastByte = -1;
    };
    const TurnedMask& turnedSecond(const SkinMasks& masks, int angle, QSize size);

    QImage m_hourHand;  // the face, the dot and the hour hand
    QImage m_slowHands; // and the minute hand
    QImage m_shape;
    QImage m_scratch;
    QHash<int, TurnedMask> m_secondHand; // by angle
    int m_hourAngle = 0;
    int m_minuteAngle = 0;
    int m_secondAngle = 0;
    bool m_valid = false;
    bool m_secondSticksOut = false; // the shape holds second-hand bits the rest does not
    quint64 m_generation = 0;
};
