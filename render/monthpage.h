#pragma once

#include <QPainter>
#include <QPixmap>
#include <ctime>

// The current month as a grid over the calendar image: a "MonthYM" caption with year and
// month, the weekday names from Sunday to Saturday and the day numbers in week rows. Colours
// and the caption format come from the translation table; weekends and today have their own
// colours. Sizes and positions scale with the image.
void drawMonthPage(QPainter& painter, const QPixmap& calImage, const struct tm& now);
