#pragma once

#include <QPoint>
#include <QRect>

// A slide moves the window a quarter of the remaining distance every step, and lands exactly
// on the target once it is within 3 pixels on both axes.
struct SlideStep {
    QPoint position;
    bool arrived = false;
};
SlideStep slideStep(QPoint current, QPoint target);

// Where a hide ends: 8 columns of the window stay visible at the screen's right edge, or its
// 18 bottom rows at the top edge.
QPoint hideRightTarget(QPoint home, const QRect& screen);
QPoint hideTopTarget(QPoint home, int windowHeight, const QRect& screen);
