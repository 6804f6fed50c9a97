/*
 * Places each hand's box in the window and finds the region where two frames of hands differ.
 */
#include "render/handboxes.h"

QRect handWindowBox(const QTransform& matrix, const QRect& painted, qreal ratio, int handX,
                    int handY) {
    if (painted.isEmpty() || ratio <= 0)
        return QRect();
    // At ratio 2, a painted box at (10, 4) of 20 by 8 lands at (handX + 5, handY + 2), 10 by 4.
    const QRectF logical(handX + painted.x() / ratio, handY + painted.y() / ratio,
                         painted.width() / ratio, painted.height() / ratio);
    return matrix.mapRect(logical).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRegion handsDamage(const DrawnHands& before, const DrawnHands& after, const QRect& window) {
    if (!before.valid)
        return QRegion(window);
    QRegion damage;
    for (size_t i = 0; i < after.turns.size(); ++i) {
        if (before.turns[i] == after.turns[i] && before.boxes[i] == after.boxes[i])
            continue;
        // Both boxes count: the old spot must be cleared and the new one drawn.
        damage += before.boxes[i];
        damage += after.boxes[i];
    }
    return damage & window;
}
