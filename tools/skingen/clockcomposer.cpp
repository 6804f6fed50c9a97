/*
 * Builds one clock frame the way the clock composes it, then turns it into what a shaped window
 * shows. scaledForSizeCode resizes each skin image by the same size code. composeClock paints the
 * scaled face, then the three hands turned about one pivot, then the dot. asShapedWindow flattens
 * the result against a desktop colour.
 */
#include "clockcomposer.h"

#include "skins.h"

#include <QPainter>

QImage scaledForSizeCode(const QImage& image, int sizeCode) {
    QSize size = image.size();
    // Integer division: a 260 x 320 image becomes 130 x 160 at code 2 and 86 x 106 at code 3.
    if (sizeCode >= 2 && sizeCode <= 9)
        size = QSize(size.width() / sizeCode, size.height() / sizeCode);
    else if (sizeCode >= -4 && sizeCode <= -2)
        size *= -sizeCode;
    // Codes 0, 1, -1 and any code outside both ranges keep the size, so the image comes back
    // without resampling.
    if (size == image.size())
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage composeClock(const SkinImages& skin, int sizeCode, const QTime& time) {
    const QImage face = scaledForSizeCode(skin.face, sizeCode);
    const QImage dot = scaledForSizeCode(skin.dot, sizeCode);
    const int handX = -(dot.width() / 2);
    const int handY = -(dot.height() / 2);
    // The halves are integer, so a face 260 wide puts the pivot at x 129.
    const QPointF pivot(face.width() / 2 - 1, (face.height() - 1) - dot.height() / 2);

    QImage frame(face.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, face);
    // Degrees clockwise from 12, using integer division: at 10:08:30 the hour hand turns 304, the
    // minute hand 51 and the second hand 180.
    const std::pair<const QImage*, int> hands[] = {
        {&skin.hour, 30 * time.hour() + time.minute() / 2},
        {&skin.minute, 6 * time.minute() + time.second() / 10},
        {&skin.second, 6 * time.second()}};
    for (const auto& [hand, angle] : hands) {
        QTransform turn;
        turn.translate(pivot.x(), pivot.y());
        turn.rotate(angle);
        painter.setWorldTransform(turn);
        // Every hand is offset by half the dot's size, not its own, before the turn about the
        // pivot.
        painter.drawImage(handX, handY, scaledForSizeCode(*hand, sizeCode));
    }
    // The dot is drawn last and without the turn, so it covers the point where the hands meet.
    painter.resetTransform();
    painter.drawImage(QPointF(pivot.x() + handX, pivot.y() + handY), dot);
    painter.end();
    return frame;
}

QImage asShapedWindow(const QImage& picture, const QColor& desktop) {
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage window(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(window.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int a = qAlpha(in[x]);
            // Alpha 0 to 127 shows the desktop; alpha 128 to 255 keeps the pixel.
            if (a < 128) {
                out[x] = desktop.rgb();
                continue;
            }
            // Blends the straight colour over white: at alpha 128 a black channel becomes (0 + 255
            // * 127) / 255 = 127.
            const auto over = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
            out[x] = qRgb(over(qRed(in[x])), over(qGreen(in[x])), over(qBlue(in[x])));
        }
    }
    return window;
}
