/*
 * Places windows so they stay reachable. reachablePosition leaves a window where it is when one
 * screen shows at least a quarter of it; otherwise it clamps the window into the nearest screen
 * through keptOnScreen. area and gap are the two measures behind those choices.
 */
#include "ui/reach.h"

#include <algorithm>
#include <climits>

namespace {
qint64 area(const QRect& rect) {
    // Widened to 64 bits so that the product cannot overflow int; an empty rectangle, including
    // the result of two rectangles that do not overlap, counts as 0.
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// The squared distance between the rectangles' nearest points; 0 when they meet.
qint64 gap(const QRect& a, const QRect& b) {
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}
} // namespace

QPoint keptOnScreen(const QRect& window, const QRect& availableArea) {
    // right() + 1 - width is the last left edge that keeps the window inside. The max is applied
    // after the min, so a window wider than the area lands at its left edge. For an area of 0 to
    // 1919, a 300-wide window at x = 1800 moves to 1620.
    const int x = std::max(availableArea.left(),
                           std::min(window.x(), availableArea.right() + 1 - window.width()));
    const int y = std::max(availableArea.top(),
                           std::min(window.y(), availableArea.bottom() + 1 - window.height()));
    return QPoint(x, y);
}

QPoint reachablePosition(const QRect& window, const QList<QRect>& availableAreas) {
    if (availableAreas.isEmpty())
        return window.topLeft();
    qint64 shown = 0;
    for (const QRect& screen : availableAreas)
        shown = std::max(shown, area(window & screen));
    // Uses the largest overlap with any single screen, not the sum across screens; a window with
    // an empty area stays where it is.
    if (4 * shown >= area(window))
        return window.topLeft();
    const QRect* nearest = &availableAreas.first();
    // Starting at the largest value lets the first screen always win; on a tie, the earlier screen
    // is kept.
    qint64 nearestGap = LLONG_MAX;
    for (const QRect& screen : availableAreas) {
        const qint64 distance = gap(window, screen);
        if (distance < nearestGap) {
            nearestGap = distance;
            nearest = &screen;
        }
    }
    return keptOnScreen(window, *nearest);
}
