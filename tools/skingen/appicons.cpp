/*
 * Draws the application icon and the about box's badge as images. drawAppIcon uses the flower
 * skin, composes it at 10:08:30 and scales it to the requested side. drawAlertBadge paints an
 * orange disc with a white exclamation mark, then passes it through hardenAlpha so that its edges
 * have only full or no transparency.
 */
#include "appicons.h"

#include "clockcomposer.h"
#include "skinpainting.h"
#include "skins.h"

#include <QPainter>

namespace {
constexpr int kBadgeSide = 48;
constexpr int kSmallIcon = 48;
const QColor kDialogGrey(0xef, 0xef, 0xef);

// One-bit alpha: opaque where at least half covered, the colour laid over the dialog grey.
QImage hardenAlpha(const QImage& image) {
    // Converting to Format_ARGB32, which is not premultiplied, lets qAlpha and the colour channels
    // be read as straight values.
    QImage hard = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < hard.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(hard.scanLine(y));
        for (int x = 0; x < hard.width(); ++x) {
            const int a = qAlpha(line[x]);
            // A pixel under half coverage is dropped entirely. Any other pixel is mixed over the
            // grey by its alpha and made opaque: a red of 255 at alpha 128 gives (255*128 +
            // 239*127)/255 = 247.
            if (a < 128) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            const auto over = [a](int c, int back) { return (c * a + back * (255 - a)) / 255; };
            line[x] = qRgb(over(qRed(line[x]), kDialogGrey.red()),
                           over(qGreen(line[x]), kDialogGrey.green()),
                           over(qBlue(line[x]), kDialogGrey.blue()));
        }
    }
    return hard;
}
} // namespace

QImage drawAppIcon(int side) {
    SkinImages skin = drawFlowerSkin();
    // For sides of 48 and below, broad plum bars with a white outline replace the hour and minute
    // hands, and the empty image removes the second hand.
    if (side <= kSmallIcon) {
        // The skin's slim hands vanish at menu sizes: broad ones, and no second hand.
        const QColor plum(0x74, 0x22, 0x4c);
        skin.hour = handImage(barHand(10, 58, 22, 11), plum, QPen(Qt::white, 3));
        skin.minute = handImage(barHand(10, 82, 16, 8), plum, QPen(Qt::white, 3));
        skin.second = QImage();
    }
    const QImage clock = composeClock(skin, 1, QTime(10, 8, 30));
    // The size is forced to side by side whatever shape the composed clock has, then converted so
    // every size comes out in ARGB32.
    return clock.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// Uses fixed coordinates in the 48-pixel square: a disc of radius 22.2 lit from up and left, a
// tapered bar from y 9.5 to 29, and a dot centred at 35.5.
QImage drawAlertBadge() {
    QImage badge = transparentImage(kBadgeSide, kBadgeSide);
    QPainter painter;
    beginSmooth(painter, badge);
    const QPointF centre(kBadgeSide / 2.0, kBadgeSide / 2.0);
    QRadialGradient fill(centre + QPointF(-6, -8), 30);
    fill.setColorAt(0.0, QColor(0xff, 0xd8, 0x4d));
    fill.setColorAt(1.0, QColor(0xf0, 0x8c, 0x00));
    painter.setPen(QPen(QColor(0x9a, 0x55, 0x00), 1.6));
    painter.setBrush(fill);
    painter.drawEllipse(centre, 22.2, 22.2);

    QPainterPath mark;
    mark.moveTo(centre.x() - 3.6, 9.5);
    mark.lineTo(centre.x() + 3.6, 9.5);
    mark.lineTo(centre.x() + 2.0, 29);
    mark.lineTo(centre.x() - 2.0, 29);
    mark.closeSubpath();
    mark.addEllipse(QPointF(centre.x(), 35.5), 3.4, 3.4);
    painter.setPen(QPen(QColor(0x7a, 0x40, 0x00), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(mark);
    painter.end();
    return hardenAlpha(badge);
}
