#include "render/skinimage.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

QSize scaledSkinSize(QSize natural, int sizeCode) {
    if (sizeCode >= 2 && sizeCode <= 9)
        return QSize(natural.width() / sizeCode, natural.height() / sizeCode);
    if (sizeCode >= -4 && sizeCode <= -2)
        return natural * -sizeCode;
    return natural;
}

QPixmap* loadSkinImage(const QString& path, int sizeCode) {
    QImage image(path);
    const QSize size = scaledSkinSize(image.size(), sizeCode);
    if (!image.isNull() && size != image.size())
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        return new QPixmap;

    // A pixmap made from an image with alpha already carries its mask.
    QPixmap pixmap = QPixmap::fromImage(image, Qt::AutoColor);
    if (!pixmap.hasAlphaChannel())
        pixmap.setMask(QBitmap::fromImage(image.createHeuristicMask(true)));
    return new QPixmap(pixmap);
}
