#pragma once

#include <QImage>

// The application icon at the given side: the default skin's face at ten past ten.
QImage drawAppIcon(int side);

// The about box's exclamation badge, 48 x 48. Its transparency is already one bit and its
// rim is blended onto a light dialog grey, so it survives conversion to GIF unchanged.
QImage drawAlertBadge();
