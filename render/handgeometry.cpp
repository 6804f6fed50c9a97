/*
 * Places the hands' pivot and turns a broken-down time into whole-degree hand angles.
 */
#include "render/handgeometry.h"

QPoint handPivot(int width, int height, int dotHeight) {
    return QPoint(width / 2 - 1, (height - 1) - dotHeight / 2);
}

HandAngles handAngles(const struct tm& now) {
    HandAngles angles;
    // At 14:45 this gives 30 * 14 + 45 / 2 = 442.
    angles.hour = 30 * now.tm_hour + now.tm_min / 2;
    angles.minute = 6 * now.tm_min + now.tm_sec / 10;
    angles.second = 6 * now.tm_sec;
    return angles;
}
