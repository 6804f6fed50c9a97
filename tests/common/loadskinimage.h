#pragma once

#include <QPixmap>
#include <QString>

// Loads one skin image at a size code as the clock's logical picture: masked from its alpha
// channel, or guessed from the background colour when it has none. A missing or broken file
// gives an empty pixmap without a mask. The caller owns the result.
QPixmap* loadSkinImage(const QString& path, int sizeCode);
