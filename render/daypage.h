#pragma once

#include "render/pagestyle.h"

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <ctime>

// What the day page shows beside the Gregorian date. lunarCaption is a column of CR LF-ended
// lines (stem, branch, " *", animal); solarTerm (the name of the day's solar term) may be
// empty and festivals may have none, and with neither their area stays blank.
struct DayPageTexts {
    QString lunarCaption;
    QString lunarMonthDay;
    QStringList festivals;
    QString solarTerm = QString();
    // Another day than today is shown: the caption takes the "CalColorBrowse" colour.
    bool browsing = false;
};

// A tear-off sheet for today over the calendar image: the "CalYM" caption, the day of the
// month in large bold digits, the lunar year as a column on the left, the weekday written
// vertically on the right, the solar term and festival text in between and the lunar month
// and day near the bottom. Weekends change the colours of the day number and of the weekday
// column. The language, caption format and colours are the style's; a caller that passes
// none draws with those of the loaded translation table.
void drawDayPage(QPainter& painter, const QPixmap& calImage, const struct tm& now,
                 const DayPageTexts& texts, const DayPageStyle& style = dayPageStyleOfTable());

// The painter's text layout breaks lines at LF but would otherwise treat a CR as a character
// of its own, so CRs are dropped before drawing.
QString withoutCarriageReturns(QString text);
