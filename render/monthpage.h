#pragma once

#include "render/pagestyle.h"

#include <QPainter>
#include <QPixmap>
#include <ctime>

// How a browsed month differs from today's: the caption takes the "CalColorBrowse" colour,
// and the day marked as today is todayMday (0: none, today lies in another month) instead
// of the page's own day.
struct MonthPageBrowse {
    bool browsing = false;
    int todayMday = 0;
};

// The current month as a grid over the calendar image: a "MonthYM" caption with year and
// month, the weekday names from Sunday to Saturday and the day numbers in week rows. Colours,
// language and the caption format are the style's, by default those of the loaded
// translation table; weekends and today have their own colours. Sizes and positions scale
// with the image.
void drawMonthPage(QPainter& painter, const QPixmap& calImage, const struct tm& now,
                   const MonthPageBrowse& browse = {},
                   const MonthPageStyle& style = monthPageStyleOfTable());
