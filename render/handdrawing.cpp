#include "render/handdrawing.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace {
// The painter hands a blend of more than about a hundred rows to the toolkit's thread pool,
// which wakes two threads every second for a few microseconds of work each; strips of fewer
// device rows are blended at once on the clock's own thread.
constexpr int kStripDeviceRows = 64;
} // namespace

void drawHand(QPainter* painter, const QTransform& matrix, const QPixmap* hand, const QRect& box,
              int handX, int handY, const QRect& windowBox, const QRect& area) {
    const QRect reach = windowBox & area;
    if (!hand || box.isEmpty() || reach.isEmpty())
        return;
    const qreal ratio = hand->devicePixelRatio();
    const int strip = std::max(1, int(kStripDeviceRows / std::max(qreal(1), ratio)));
    for (int top = reach.top(); top <= reach.bottom(); top += strip) {
        painter->resetTransform();
        painter->setClipRect(
            QRect(reach.left(), top, reach.width(), std::min(strip, reach.bottom() + 1 - top)));
        painter->setWorldTransform(matrix, false);
        painter->drawPixmap(QPointF(handX + box.x() / ratio, handY + box.y() / ratio), *hand,
                            QRectF(box));
    }
    painter->resetTransform();
}

void drawLayer(QPainter* painter, const QPixmap& layer, const QRect& area) {
    const qreal ratio = std::max(qreal(1), layer.devicePixelRatio());
    const int strip = std::max(1, int(kStripDeviceRows / ratio));
    for (int top = area.top(); top <= area.bottom(); top += strip) {
        painter->setClipRect(
            QRect(area.left(), top, area.width(), std::min(strip, area.bottom() + 1 - top)));
        painter->drawPixmap(0, 0, layer);
    }
}

void TurnedHands::draw(QPainter* painter, int turn, const QTransform& matrix, const QPixmap& hand,
                       const QRect& box, int handX, int handY, const QRect& windowBox,
                       const QRect& area) {
    const QRect reach = windowBox & area;
    if (hand.isNull() || box.isEmpty() || reach.isEmpty())
        return;
    const qreal ratio = painter->device()->devicePixelRatio();
    // At a fractional ratio a turn by a right angle rounds its offset by the sign of the
    // fraction, which a picture moved by whole device pixels may not share: such screens get
    // the hand drawn through the turn.
    if (ratio != std::floor(ratio) ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        drawHand(painter, matrix, &hand, box, handX, handY, windowBox, area);
        return;
    }
    // Sixty places a minute; anything else must not pile up.
    if (m_pictures.size() > 360)
        m_pictures.clear();
    Picture& picture = m_pictures[turn];
    const QPoint at(handX, handY);
    if (picture.image.isNull() || picture.matrix != matrix || picture.hand != hand.cacheKey() ||
        picture.box != box || picture.at != at || picture.windowBox != windowBox ||
        picture.ratio != ratio) {
        const int whole = int(ratio);
        QImage image(windowBox.size() * whole, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
        {
            QPainter inside(&image);
            inside.setRenderHint(QPainter::SmoothPixmapTransform);
            // The same turn moved by whole pixels samples the hand at the same points.
            const QRect local(QPoint(0, 0), windowBox.size());
            drawHand(&inside, matrix * QTransform::fromTranslate(-windowBox.x(), -windowBox.y()),
                     &hand, box, handX, handY, local, local);
        }
        image.setDevicePixelRatio(1);
        picture = {matrix, hand.cacheKey(), box, at, windowBox, ratio, image};
    }
    // In device pixels the picture is a plain blend at a whole offset, which the painter does
    // at once on this thread.
    painter->setClipRect(reach);
    painter->setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter->drawImage(windowBox.topLeft() * int(ratio), picture.image);
    painter->resetTransform();
}

void TurnedHands::clear() {
    m_pictures.clear();
}
