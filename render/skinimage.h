#pragma once

#include <QSize>
#include <QString>

class QPixmap;

// The size a skin image takes at a size code: 2 to 9 divide, -4 to -2 multiply by the
// negated code, anything else keeps the natural size.
QSize scaledSkinSize(QSize natural, int sizeCode);

// Loads one skin image at a size code and gives it a one-bit mask: from its alpha channel,
// or guessed from the background colour when it has none. A missing or broken file gives an
// empty pixmap without a mask. The caller owns the result.
QPixmap* loadSkinImage(const QString& path, int sizeCode);
