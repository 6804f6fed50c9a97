/*
 * Uses the renderer's loader at ratio 1 and keeps only its logical picture, in a new pixmap.
 */
#include "tests/common/loadskinimage.h"

#include "render/skinimage.h"

QPixmap* loadSkinImage(const QString& path, int sizeCode) {
    return new QPixmap(loadSkinPicture(path, sizeCode, 1).logical);
}
