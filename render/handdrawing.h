#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QTransform>

class QPainter;
class QPixmap;

// Draws only the part of a hand image that has any alpha: the same picture as drawing it
// whole, without sampling its transparent surroundings. The box is in the image's own pixels,
// which may be finer than the logical ones. windowBox is where it lands; nothing outside area
// is drawn. The painter's render hints and composition mode apply; its clip is left changed.
void drawHand(QPainter* painter, const QTransform& matrix, const QPixmap* hand, const QRect& box,
              int handX, int handY, const QRect& windowBox, const QRect& area);

// Draws area (logical pixels) of a layer as large as the painter's device at the same place,
// with the painter's composition mode, a strip of rows at a time; the clip is left changed.
// A copy of a layer with alpha takes the painter's blending path, which hands tall boxes to
// the toolkit's thread pool; strips keep it on the calling thread.
void drawLayer(QPainter* painter, const QPixmap& layer, const QRect& area);

// The second hand at each of its sixty places, drawn smoothly through its turn once into a
// picture of the device pixels it reaches. Laying that picture over the face gives the same
// pixels as drawing the hand through the turn, for the cost of a plain copy.
class TurnedHands {
public:
    // Draws the hand as drawHand does with smooth turning over the painter's device; like
    // drawHand it leaves the painter's clip changed. turn is the matrix's turn in degrees.
    void draw(QPainter* painter, int turn, const QTransform& matrix, const QPixmap& hand,
              const QRect& box, int handX, int handY, const QRect& windowBox, const QRect& area);
    // Forgets the pictures, for a new skin.
    void clear();

private:
    struct Picture {
        QTransform matrix;
        qint64 hand = 0; // the hand image's cache key
        QRect box;
        QPoint at;
        QRect windowBox;
        qreal ratio = 0;
        QImage image; // premultiplied, device pixels of windowBox
    };
    QHash<int, Picture> m_pictures; // by the turn
};
