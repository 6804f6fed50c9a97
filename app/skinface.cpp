/*
 * Fails when the picture does not load or scales to an empty size.
 */
#include "app/skinface.h"

#include "render/skinimage.h"

#include <QImage>

bool hasUsableFace(const QString& skin, int size) {
    const QImage face = readSkinPicture(skin + QLatin1String(".png"));
    return !face.isNull() && !scaledSkinSize(face.size(), size).isEmpty();
}
