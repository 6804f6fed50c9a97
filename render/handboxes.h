#pragma once

#include <QRect>
#include <QRegion>
#include <QTransform>
#include <array>

// Where a hand lands in the window: the box of its painted pixels (in the hand image's own
// pixels, ratio times finer than the window's) placed at (handX, handY) and turned by the
// hand's matrix, grown by a pixel for what smoothing spills over the edge.
QRect handWindowBox(const QTransform& matrix, const QRect& painted, qreal ratio, int handX,
                    int handY);

// The hour, minute and second hand of one frame as drawn: their matrices and window boxes.
struct DrawnHands {
    std::array<QTransform, 3> turns;
    std::array<QRect, 3> boxes;
    bool valid = false; // false until a frame has been drawn
};

// The part of the window that one frame's hands change against the frame before: the old and
// the new box of every hand whose matrix changed; the whole window after no frame at all.
QRegion handsDamage(const DrawnHands& before, const DrawnHands& after, const QRect& window);
