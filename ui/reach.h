#pragma once

#include <QList>
#include <QRect>

// Where a shown window can still be reached: where it is while at least a quarter of it lies
// on some screen; otherwise inside the available area of the screen nearest to it, as close to
// where it was as fits. The available areas leave out the desktop's panels.
QPoint reachablePosition(const QRect& window, const QList<QRect>& availableAreas);

// Where a window that changed its size stays on its screen: moved the least that keeps it
// whole inside that screen's available area, or at its top-left when it is larger.
QPoint keptOnScreen(const QRect& window, const QRect& availableArea);
