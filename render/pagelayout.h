#pragma once

#include "i18n/language.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <array>

// Both calendar pages scale with the calendar image, whose natural width is 130 pixels.
// Integer divisions truncate toward zero, as everywhere on the pages.
double pageScale(int width);

// The integer part of scale * factor, but never below 1: the toolkit refuses font sizes
// under 1, and the smallest images would otherwise keep whatever size the font had before.
int pagePointSize(int width, int factor);

// The pages' font at a size of that many pixels (at least 1): one point of the page
// geometry is one pixel of the calendar image.
QFont pageFont(int pointSize);

// The day page's large bold day number, in a Latin font (DejaVu Sans, else the desktop's
// default), whose bold digits are real bold ones.
QFont dayNumberFont(int pointSize);

// The weekday (0 = Sunday) of day d, worked out from today's day of the month and weekday.
int dayColumn(int day, int todayMday, int todayWday);

struct MonthCell {
    int column = 0;
    int row = 0;
};

// Every Sunday opens a new row, a Sunday on the 1st too, so row 1 can stay empty and the
// last day stands in row 6 at most. Entry d - 1 is day d; entries past dayCount stay zero.
std::array<MonthCell, 31> monthCells(int dayCount, int todayMday, int todayWday);

struct MonthPageLayout {
    int width = 0;
    int height = 0;
    int pointSize = 1;
    int cellWidth = 0;
    int rowHeight = 0;
    int captionTop = 0;
    int weekdayTop = 0;
    int x0 = 0;

    QRect captionRect() const;
    QRect weekdayRect(int index) const;
    QRect dayRect(const MonthCell& cell) const;
};

MonthPageLayout monthPageLayout(int width, int height);

// The left edge of the grid: (W / 16) * scale, with a correction that depends on the width;
// centred instead where that would put a column outside the page.
int monthLeftEdge(int width);

// The rectangles may reach past the image's right and bottom edges; text is laid out in them
// as they are.
struct DayPageLayout {
    int captionSize = 1;
    int dayNumberSize = 1;
    int lunarYearSize = 1;
    int lunarMonthDaySize = 1;
    int festivalSize = 1;
    int weekdaySize = 1;

    QRect caption;
    QRect dayNumber;
    QRect lunarYear;
    QRect lunarMonthDay;
    QRect festival;
    QRect weekday;

    // Chinese writes the weekday as a column at the right and the lunar year as a column at
    // the left; English words do not stand in columns, so there each is one centred line.
    int weekdayFlags = Qt::AlignRight | Qt::AlignTop;
    int lunarYearFlags = Qt::AlignLeft | Qt::AlignTop;

    // The part of the festival box above the lunar month and day, which the box overlaps: a
    // text centred in the box fits when it stays inside this.
    QRect festivalRoom() const;
};

DayPageLayout dayPageLayout(int width, int height);

// The day page for a language. Chinese pages are laid out as above. An English page keeps the
// caption, day number and lunar month and day, and stacks one centred line each between the
// number and the lunar date: the weekday ("Wednesday") just below the number, the festival or
// solar term, then the year ("Year of the Horse"), each as tall as its font.
DayPageLayout dayPageLayout(int width, int height, Language language);

// The weekday names over the month grid, 0 = Sunday: one character in Chinese, one letter in
// English ("S", "M", ...), since a cell is an eighth of the page wide.
QString monthWeekdayName(int wday, Language language);

// The day page's weekday: written top to bottom in Chinese (one character per CR LF-ended
// line), the whole name in English ("Wednesday"). Empty for a wday outside 0 to 6.
QString dayPageWeekday(int wday, Language language);

// A page caption from the table's format: the year fills the lowest placeholder and the month
// the next, as a number in Chinese and as its name ("September") in English.
QString pageCaption(const QString& format, int year, int month, Language language);

// The largest pixel size, at most the font's own, at which text stands on one line within
// width; a text that does not fit even at a third of the size gets that third. Longer words
// than the page has room for shrink instead of running off the sheet.
int fittedPixelSize(const QFont& font, const QString& text, int width);

// How the festival box lays out its text.
constexpr int festivalTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

// What the festival box shows: the solar term, then the festival, as one text wrapped in the
// box; where the two together would not stay inside festivalRoom, the festival alone. Either
// text may be empty. metrics are those of the box's font on the page being drawn.
QString festivalBoxText(const QString& solarTerm, const QString& festival,
                        const QFontMetrics& metrics, const DayPageLayout& layout);

// Saturday and Sunday.
bool isWeekendDay(int wday);
