#include "ui/slide.h"

#include <cstdlib>

namespace {
constexpr int kArrivalDistance = 3;
constexpr int kRightStrip = 8;
constexpr int kTopStrip = 18;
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

QPoint hideRightTarget(QPoint home, const QRect& screen) {
    return QPoint(screen.right() - (kRightStrip - 1), home.y());
}

QPoint hideTopTarget(QPoint home, int windowHeight, const QRect& screen) {
    return QPoint(home.x(), screen.top() + kTopStrip - windowHeight);
}
