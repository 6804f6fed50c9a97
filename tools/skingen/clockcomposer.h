#pragma once

#include <QImage>
#include <QTime>

struct SkinImages;

// One skin image at a size code the way the clock loads it: 2 to 9 divide, -4 to -2
// multiply, anything else keeps the natural size.
QImage scaledForSizeCode(const QImage& image, int sizeCode);

// Face, hands and dot at the size code and time, placed the way the clock composes a frame:
// the hands turn about a pivot half the dot's height above the bottom row on the vertical
// centre line. Outside the face stays transparent.
QImage composeClock(const SkinImages& skin, int sizeCode, const QTime& time);

// What the window shows: the picture over white wherever its alpha passes the one-bit
// threshold of the window shape, the desktop colour elsewhere.
QImage asShapedWindow(const QImage& picture, const QColor& desktop);
