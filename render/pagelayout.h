#pragma once

#include "i18n/language.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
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
    // 0 = Sunday: weekends keep their colour in whatever column they stand.
    int weekday = 0;
};

// The week starts on firstWeekday (0 = Sunday) in column 0. The 1st stands in row 1 under its
// weekday, each later first weekday opens a new row, and the last day stands in row 6 at
// most. Entry d - 1 is day d; entries past dayCount stay zero.
std::array<MonthCell, 31> monthCells(int dayCount, int todayMday, int todayWday,
                                     int firstWeekday = 0);

// Where a calendar image leaves room for text, in proportion to its size: the sheet inside
// its frame line below the header band, and the folded bottom-right corner that flips the
// page. Every skin's calendar image is drawn to these proportions (260 x 320 at size code 1:
// the frame line runs 7 pixels inside the sheet's sides, 41 pixels from the top and 14 from
// the bottom; the fold and its shadow take the last 33 pixels across and 39 up).
QRect pagePaper(int width, int height);
QRect pageCurl(int width, int height);

struct MonthPageLayout {
    int width = 0;
    int height = 0;
    QRect paper;
    // The caption and the weekday heads.
    int pointSize = 1;
    // The day numbers, a little smaller, so that two-digit days keep a gap between them.
    int dayPointSize = 1;
    // The second line under each number (the lunar day, a festival); 0 where the page is too
    // small for one to be read, and the grid shows the numbers alone.
    int notePointSize = 0;
    // The 休 and 班 marks at a day's top right; 0 where they would be too small to read.
    int markPointSize = 0;
    int rowHeight = 0;
    int captionTop = 0;
    int weekdayTop = 0;
    // The top of row 1.
    int gridTop = 0;

    QRect captionRect() const;
    // The seven columns share the paper's width; a weekday's head and its days stand centred
    // in the same column.
    QRect weekdayRect(int column) const;
    // The day number; with notes, the upper part of the day's cell.
    QRect dayRect(const MonthCell& cell) const;
    // The second line, below the number; empty without notes.
    QRect noteRect(const MonthCell& cell) const;
    // The mark's box at the cell's top right; empty without marks.
    QRect markRect(const MonthCell& cell) const;
    // The whole cell, a row tall: where the pointer rests on the day.
    QRect cellRect(const MonthCell& cell) const;

private:
    QRect columnRect(int column, int top, int height) const;
};

// The notes and marks show from this page width up (the shipped skins' size code 1): below
// it their text would be a few pixels tall.
constexpr int smallestNotedWidth = 195;

MonthPageLayout monthPageLayout(int width, int height);

// The day (1 to dayCount) whose cell holds the point, or 0.
int monthDayAt(const MonthPageLayout& layout, const std::array<MonthCell, 31>& cells, int dayCount,
               const QPoint& point);

// Text is laid out in the rectangles as they are; the columns' boxes reach down past the
// image's bottom edge.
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
// caption and the day number, and stacks one centred line each below the number: the weekday
// ("Wednesday") just below it, the festival or solar term, the lunar month and day ("12th
// month, day 29"), and at the bottom, clear of the curl, the year ("Year of the Horse").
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

// One line in the painter's font, made smaller (fittedPixelSize) where it would run past its
// box: English words are longer than the Chinese ones the pages were drawn for. CRs and a
// closing line break are dropped; the painter keeps the font it had.
void drawFittedLine(QPainter& painter, const QRect& rect, int flags, const QString& text);

// How the festival box lays out its text.
constexpr int festivalTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

// What the festival box shows of a day's solar term and festivals, and at which pixel size.
struct FestivalBox {
    QString text;
    int pixelSize = 1;
};

// Every event where they fit, the term first: joined on one line, wrapped in Chinese, at the
// box's font size or smaller down to three fifths of it. Where they cannot all fit, the
// festivals come first and the term after them, and the page shows the first ones that fit
// and how many more there are ("+2 more"). Chinese texts stay inside festivalRoom, English
// ones on the box's one line. Texts are taken without their line breaks; empty ones are
// no events.
FestivalBox festivalBox(const QString& solarTerm, const QStringList& festivals, const QFont& font,
                        const DayPageLayout& layout, Language language);

// An English page's festival line on a day of the user's own reminders: the reminders first,
// then as many of the day's events (the term first) as fit on the line at three fifths of the
// font's size or more, the others counted ("+2 more"), the festivals kept before the term.
// Where not even the count fits so, the reminders and the count shrink together.
struct ReminderLine {
    QString reminders;
    QString events; // from its separator on, or empty
    int pixelSize = 1;
};
ReminderLine englishReminderLine(const QStringList& reminders, const QString& solarTerm,
                                 const QStringList& festivals, const QFont& font, int width);

// Saturday and Sunday.
bool isWeekendDay(int wday);
