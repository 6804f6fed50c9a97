/*
 * Builds the reference window shape from scratch on each call. The face mask is copied whole, the
 * dot mask is ORed in at the centre, then each hand mask is turned and ORed in; composeClockMask
 * adds the second hand on top of the slow-hands result.
 */
#include "tests/common/composedmasks.h"

#include "render/maskunion.h"

#include <cstring>

void composeSlowHandsMask(QImage& dst, const SkinMasks& masks, int hourAngle, int minuteAngle) {
    if (masks.face.isNull()) {
        dst = QImage();
        return;
    }
    // memcpy copies the face byte for byte, so dst needs the same size, format and row length; it
    // is reallocated only when one of them differs.
    if (dst.size() != masks.face.size() || dst.format() != QImage::Format_MonoLSB ||
        dst.bytesPerLine() != masks.face.bytesPerLine())
        dst = newMonoImage(masks.face.size());
    std::memcpy(dst.bits(), masks.face.constBits(), size_t(masks.face.sizeInBytes()));
    // The dot is centred: on a 100-wide face a 20-wide dot starts at (100 - 20) / 2 = 40.
    if (!masks.dot.isNull())
        orMaskImage(dst, (dst.width() - masks.dot.width()) / 2,
                    (dst.height() - masks.dot.height()) / 2, masks.dot);
    orRotatedMask(dst, masks.hour, hourAngle);
    orRotatedMask(dst, masks.minute, minuteAngle);
}

void composeClockMask(QImage& dst, const SkinMasks& masks, int hourAngle, int minuteAngle,
                      int secondAngle) {
    composeSlowHandsMask(dst, masks, hourAngle, minuteAngle);
    // A null dst means the skin had no face mask, so there is nothing to add the second hand to.
    if (!dst.isNull())
        orRotatedMask(dst, masks.second, secondAngle);
}
