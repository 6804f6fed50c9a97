#pragma once

#include "render/pagelayout.h"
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
    // The day's official mark (休, 班), shown left of the festival box's text in the colour
    // of a weekend's day number for a day off and of a weekday's for a working day; empty
    // for none.
    QString dayOffMark = QString();
    bool dayOff = false;
    // The user's own dates of the day, their titles in the reminder colour ahead of the term
    // and festivals: a family's date is never crowded out by a festival.
    QStringList reminders = QStringList();
};

// A tear-off sheet for today over the calendar image: the "CalYM" caption, the day of the
// month in large bold digits, the lunar year as a column on the left, the weekday written
// vertically on the right, the solar term and festival text in between and the lunar month
// and day near the bottom. Weekends change the colours of the day number and of the weekday
// column. The language, caption format and colours are the style's; a caller that passes
// none draws with those of the loaded translation table.
void drawDayPage(QPainter& painter, const QPixmap& calImage, const struct tm& now,
                 const DayPageTexts& texts, const DayPageStyle& style = dayPageStyleOfTable());

// The festival box's text stays this side of the day's official mark, which stands left of it
// in the box's font: the box less the mark's width on both sides, so the text keeps the
// page's middle.
QRect festivalTextBox(const DayPageLayout& layout, const QFont& font, const QString& mark);

// The painter's text layout breaks lines at LF but would otherwise treat a CR as a character
// of its own, so CRs are dropped before drawing.
QString withoutCarriageReturns(QString text);
