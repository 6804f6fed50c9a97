#pragma once

#include <QPoint>
#include <ctime>

// The hands turn about a pivot on the face's vertical centre line, half the dot image's
// height above the bottom pixel row.
QPoint handPivot(int width, int height, int dotHeight);

// Whole degrees clockwise from 12 o'clock. The hour angle runs up to 719 over the day; the
// hour hand steps once every two minutes and the minute hand once every ten seconds.
struct HandAngles {
    int hour = 0;
    int minute = 0;
    int second = 0;
};
HandAngles handAngles(const struct tm& now);
