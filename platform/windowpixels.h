#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

// A composed frame holds premultiplied pixels whose alpha says how much of the desktop shows
// through. A window without an alpha channel shows every pixel of its shape opaque: there an
// edge pixel takes its own colour at full strength, never a blend with a colour that is not
// the desktop's (a pale fringe on a dark desktop).

// Below this alpha the premultiplied channels hold too few levels to give the colour back;
// such a pixel takes the colour of its most opaque neighbour.
inline constexpr int kOwnColourAlpha = 32;

// The opaque pixel a window without alpha shows for the frame's pixel at (x, y): the pixel
// itself when opaque, its colour un-premultiplied when half transparent, its most opaque
// neighbour's colour when nearly or wholly transparent, and black where nothing near is
// painted. frame is Format_ARGB32_Premultiplied or Format_RGB32.
QRgb opaqueEdgePixel(const QImage& frame, int x, int y);

// The same for width pixels of row y from column left, written to out as 0xffRRGGBB words.
void opaqueEdgeRow(const QImage& frame, int y, int left, int width, quint32* out);

// The box of the frame as opaque RGB32 pixels, with the frame's device pixel ratio.
QImage opaqueEdges(const QImage& frame, const QRect& box);
