#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The size a skin image takes at a size code: 2 to 9 divide, -4 to -2 multiply by the
// negated code, anything else keeps the natural size.
QSize scaledSkinSize(QSize natural, int sizeCode);

// The size code that makes a picture of a natural size no larger than limit either way:
// sizeCode when it does, else the first of -4, -3, -2, 1, 2 ... 9 that does (each smaller than
// the one before), or 9. An empty limit is no limit.
int fittingSizeCode(QSize natural, int sizeCode, QSize limit);

// The size code the calendar page is loaded at: never below half its natural size, where a
// page's smallest texts would be a few pixels tall. Codes 3 to 9 (the menu's quarter size
// among them) give half size; all others are the size code itself.
int calendarSizeCode(int sizeCode);

// The widest and tallest skin picture read, in pixels. The shipped skins are a few hundred
// pixels; a picture that declares more is refused before it is decoded, since decoding takes
// its whole size in memory at once.
inline constexpr int kSkinPictureLimit = 4096;

// A skin picture file at its natural size (ratio 1); null, as for a missing file, when it
// cannot be decoded, declares more than kSkinPictureLimit pixels either way or is not the
// user's own (isTrustedFile), the last two with a log line.
QImage readSkinPicture(const QString& path);

// The size a skin picture file declares, without decoding it; invalid when readSkinPicture
// would give a null image without decoding (a missing or refused file), or the format does not
// tell. Says nothing.
QSize declaredSkinPictureSize(const QString& path);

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
// itself. Either is scaled smoothly once, here, to the device size it is drawn at. A missing,
// broken or refused file (readSkinPicture) gives empty pixmaps without a mask; a double file is
// refused when it declares more than twice the natural size.
SkinPicture loadSkinPicture(const QString& path, int sizeCode, qreal ratio);

// The device size of an image of a logical size at a ratio: what the window system gives a
// window of that size.
QSize deviceSize(QSize logical, qreal ratio);

// The logical size of a pixmap that carries a device pixel ratio, in whole pixels.
QSize logicalSize(const QPixmap& pixmap);
