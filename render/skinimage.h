#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The size a skin image takes at a size code: 2 to 9 divide, -4 to -2 multiply by the
// negated code, anything else keeps the natural size.
QSize scaledSkinSize(QSize natural, int sizeCode);

// The same picture drawn at twice the resolution, under the toolkit's "@2x" name:
// "skin/flower_cal.png" gives "skin/flower_cal@2x.png".
QString doubleResolutionPath(const QString& path);

// One skin image for a screen with a device pixel ratio. The window's size and shape come
// from the logical image, so they are the same at every ratio; what is drawn is the shown
// image, which carries the ratio and has about ratio times as many pixels each way.
struct SkinPicture {
    // At the size code's size, ratio 1, with a one-bit mask: from its alpha channel, or guessed
    // from the background colour when it has none.
    QPixmap logical;
    QPixmap shown; // the same picture at logical size × ratio device pixels
};

// The shown image is taken from the double-resolution file when the ratio is above 1, that
// file exists and the shown image is larger than the natural one; otherwise from the file
// itself. Either is scaled smoothly once, here, to the device size it is drawn at. A missing
// or broken file gives empty pixmaps without a mask.
SkinPicture loadSkinPicture(const QString& path, int sizeCode, qreal ratio);

// The device size of an image of a logical size at a ratio: what the window system gives a
// window of that size.
QSize deviceSize(QSize logical, qreal ratio);

// The logical size of a pixmap that carries a device pixel ratio, in whole pixels.
QSize logicalSize(const QPixmap& pixmap);
