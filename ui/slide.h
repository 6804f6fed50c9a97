#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// A slide moves the window a quarter of the remaining distance every step, and lands exactly
// on the target once it is within 3 pixels on both axes.
struct SlideStep {
    QPoint position;
    bool arrived = false;
};
SlideStep slideStep(QPoint current, QPoint target);

// Where a hide ends: off the edge of the whole desktop, never on a neighbouring monitor.
// To the right, 8 columns of the window stay visible at the right edge of the rightmost
// screen that the window's rows reach; at the top, its 18 bottom rows stay visible at the
// top of the topmost screen that its columns reach. A window that reaches no screen at all
// hides at the edge of its own screen.
QPoint hideRightTarget(const QRect& window, const QList<QRect>& screens, const QRect& ownScreen);
QPoint hideTopTarget(const QRect& window, const QList<QRect>& screens, const QRect& ownScreen);
