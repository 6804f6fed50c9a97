/*
 * Turns premultiplied ARGB pixels into opaque ones. A row copies opaque pixels as they are and
 * passes the others to opaqueEdgePixel. opaqueEdges first converts any other format, so the row
 * code only ever sees the two 32-bit formats.
 */
#include "platform/windowpixels.h"

namespace {
QRgb opaque(QRgb premultiplied) {
    // Undoing the premultiplication restores the colour, and alpha is then forced to 255: a
    // half-transparent pixel holding red 64 regains red of about 128.
    return qUnpremultiply(premultiplied) | 0xff000000u;
}

QRgb at(const QImage& frame, int x, int y) {
    return reinterpret_cast<const QRgb*>(frame.constScanLine(y))[x];
}
} // namespace

QRgb opaqueEdgePixel(const QImage& frame, int x, int y) {
    const QRgb own = at(frame, x, y);
    const int alpha = qAlpha(own);
    if (alpha == 255)
        return own;
    if (alpha >= kOwnColourAlpha)
        return opaque(own);
    // Searches the 3x3 neighbourhood, clipped at the frame's edges, for the highest alpha. The
    // pixel itself can never beat its own alpha, and ties keep the first neighbour found, scanning
    // rows from the top.
    QRgb best = own;
    int bestAlpha = alpha;
    const int right = frame.width() - 1;
    const int bottom = frame.height() - 1;
    for (int ny = qMax(0, y - 1); ny <= qMin(bottom, y + 1); ++ny) {
        for (int nx = qMax(0, x - 1); nx <= qMin(right, x + 1); ++nx) {
            const QRgb near = at(frame, nx, ny);
            if (qAlpha(near) > bestAlpha) {
                best = near;
                bestAlpha = qAlpha(near);
            }
        }
    }
    // When every pixel near is fully transparent, bestAlpha stays 0 and the result is opaque
    // black.
    return bestAlpha ? opaque(best) : 0xff000000u;
}

void opaqueEdgeRow(const QImage& frame, int y, int left, int width, quint32* out) {
    const QRgb* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
    for (int i = 0; i < width; ++i) {
        const QRgb pixel = line[left + i];
        out[i] = qAlpha(pixel) == 255 ? pixel : opaqueEdgePixel(frame, left + i, y);
    }
}

QImage opaqueEdges(const QImage& frame, const QRect& box) {
    const QRect area = box & frame.rect();
    QImage result(area.size(), QImage::Format_RGB32);
    result.setDevicePixelRatio(frame.devicePixelRatio());
    // An empty intersection gives an image of size zero, still carrying the ratio.
    if (area.isEmpty())
        return result;
    const QImage source = frame.format() == QImage::Format_ARGB32_Premultiplied ||
                                  frame.format() == QImage::Format_RGB32
                              ? frame
                              : frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Row y of the result comes from row area.top()+y of the source, so the result starts at the
    // box's top-left corner.
    for (int y = 0; y < area.height(); ++y)
        opaqueEdgeRow(source, area.top() + y, area.left(), area.width(),
                      reinterpret_cast<quint32*>(result.scanLine(y)));
    return result;
}
