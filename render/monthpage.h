#pragma once

#include "render/pagestyle.h"

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <array>
#include <ctime>

// How a browsed month differs from today's: the caption takes the "CalColorBrowse" colour,
// and the day marked as today is todayMday (0: none, today lies in another month) instead
// of the page's own day.
struct MonthPageBrowse {
    bool browsing = false;
    int todayMday = 0;
};

// A day's official mark: a day off (休) or a make-up working day (班).
enum class MonthDayMark { None, Off, Work };

// What the grid shows of a day besides its number.
struct MonthDayNote {
    // The second line: the lunar day, the lunar month's name on its first day, or the day's
    // festival or solar term; empty for none.
    QString text;
    // A festival or solar term: the line takes the festival colour.
    bool festive = false;
    MonthDayMark mark = MonthDayMark::None;
    // A day of the user's own reminders: its number is underlined in the reminder colour, as
    // a family marks a date on the wall calendar.
    bool reminder = false;
};

// What the grid shows beyond the day numbers, worked out by its caller when the page is drawn.
struct MonthPageTexts {
    // The weekday of the first column, 0 = Sunday.
    int firstWeekday = 0;
    // Entry d - 1 is day d.
    std::array<MonthDayNote, 31> days;
    // The marks' words: one character each in Chinese ("休", "班").
    QString offMark;
    QString workMark;
};

// The current month as a grid over the calendar image: a "MonthYM" caption with year and
// month, the weekday names from the first weekday on and the day numbers in week rows, each
// with its note and mark under and beside it where the page is large enough for them to be
// read. A day off is numbered in the weekend colour and a make-up working day in the weekday
// colour, at every size. Colours, language and the caption format are the style's, by default
// those of the loaded translation table; weekends and today have their own colours. Sizes and
// positions scale with the image.
void drawMonthPage(QPainter& painter, const QPixmap& calImage, const struct tm& now,
                   const MonthPageBrowse& browse = {},
                   const MonthPageStyle& style = monthPageStyleOfTable(),
                   const MonthPageTexts& texts = {});
