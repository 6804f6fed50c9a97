#include "ui/slide.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kArrivalDistance = 3;
constexpr int kRightStrip = 8;
constexpr int kTopStrip = 18;

bool rowsMeet(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool columnsMeet(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}
} // namespace

SlideStep slideStep(QPoint current, QPoint target) {
    const int dx = target.x() - current.x();
    const int dy = target.y() - current.y();
    if (std::abs(dx) <= kArrivalDistance && std::abs(dy) <= kArrivalDistance)
        return {target, true};
    // Truncation toward zero leaves an axis within reach where it is, and still moves at
    // least a pixel while the distance is 4 or more, so every slide ends.
    return {current + QPoint(int(dx * 0.25), int(dy * 0.25)), false};
}

QPoint hideRightTarget(const QRect& window, const QList<QRect>& screens, const QRect& ownScreen) {
    // Only screens beside the window count: a wider screen above or below it would leave the
    // window's strip hanging in the air off every screen.
    int right = ownScreen.right();
    bool found = false;
    for (const QRect& screen : screens) {
        if (screen.isEmpty() || !rowsMeet(window, screen))
            continue;
        right = found ? std::max(right, screen.right()) : screen.right();
        found = true;
    }
    return QPoint(right - (kRightStrip - 1), window.y());
}

QPoint hideTopTarget(const QRect& window, const QList<QRect>& screens, const QRect& ownScreen) {
    int top = ownScreen.top();
    bool found = false;
    for (const QRect& screen : screens) {
        if (screen.isEmpty() || !columnsMeet(window, screen))
            continue;
        top = found ? std::min(top, screen.top()) : screen.top();
        found = true;
    }
    return QPoint(window.x(), top + kTopStrip - window.height());
}
