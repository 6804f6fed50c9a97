/*
 * Turns a civil date into the lunar date and the texts a day page shows for it. lunarDayOfDate
 * counts days from the epoch, findLunarDate walks the year table to a year index, month index and
 * day offset, and formatLunarDate writes caption, month-day text and key into fixed char buffers.
 * lunarTextsOfDate chains the three and copies the buffers into QStrings. Outside the table, entry
 * 1 of each form table is written instead, and the key stays empty.
 */
#include "calendar/lunar.h"

#include "calendar/civildate.h"
#include "calendar/lunaryears.h"
#include "i18n/calendarnames.h"
#include "platform/textemplate.h"

#include <QByteArray>
#include <cstddef>
#include <cstdio>

namespace {
// The buffers hold UTF-8, cut short at their size as the C library cuts it.
template <std::size_t N> void writeText(char (&buffer)[N], const QString& text) {
    // The text goes in as an argument to "%s", so a percent sign in a name is copied as it stands;
    // snprintf always ends the buffer with a NUL.
    std::snprintf(buffer, N, "%s", text.toUtf8().constData());
}

// Twenty-nine days a month, plus one for each month whose bit is set among the low n bits; twelve
// months with seven long ones give 29 * 12 + 7 = 355.
int yearLength(uint32_t code, int n) {
    return 29 * n + __builtin_popcount(code & ((1u << n) - 1));
}
} // namespace

uint32_t lunarDayOfDate(int64_t year, int month, int day) {
    // Far beyond the table either way, and kept clear of overflow in the era arithmetic.
    if (!isCivilDate(year, month, day) || year < lunarEpochYear ||
        year > lunarFirstYear + lunarYearCount + 1)
        return lunarDayOutside;
    const int64_t days = daysFromCivil(year, month, day) -
                         daysFromCivil(lunarEpochYear, lunarEpochMonth, lunarEpochDay);
    // A date of year 2000 before 02-05, such as 2000-01-01, passes the year check but counts -35
    // days and so is outside.
    return days < 0 ? lunarDayOutside : static_cast<uint32_t>(days);
}

bool findLunarDate(uint32_t days, LunarDate* date) {
    // The day count of the current table year's first day.
    uint32_t start = 0;
    for (int i = 0; i < lunarYearCount; ++i) {
        const uint32_t code = lunarYearCodes[i];
        const int n = lunarMonthCount(code);
        // Whole years are passed at once; only the year that holds the day is walked.
        const int length = yearLength(code, n);
        // lunarDayOutside is far above the sum of all table years, so it passes every year and
        // ends in false.
        if (days >= start + length) {
            start += length;
            continue;
        }
        for (int k = 0; k < n; ++k) {
            const int month = lunarMonthLength(code, k);
            if (start + month > days) {
                const int offset = static_cast<int>(days - start);
                *date = {i, k, offset, k == n - 1 && offset == month - 1};
                return true;
            }
            start += month;
        }
    }
    return false;
}

void formatLunarDate(uint32_t days, LunarBuffers* buffers, Language language) {
    LunarDate date;
    if (!findLunarDate(days, &date)) {
        writeText(buffers->caption, calendarName(NameTable::LunarCaptionForm, 1, language));
        writeText(buffers->monthDay, calendarName(NameTable::LunarMonthDayForm, 1, language));
        // No lunar date, so no festival member can be named after it.
        buffers->key[0] = '\0';
        buffers->lastDayOfYear = false;
        buffers->leapMonth = false;
        buffers->yearIndex = -1;
        buffers->month = 0;
        buffers->day = 0;
        return;
    }
    // The code is read again here because findLunarDate hands back only indices.
    const uint32_t code = lunarYearCodes[date.yearIndex];
    // A leap month repeats the number of the month before it, and the later months shift
    // back by one.
    const int month = lunarMonthNumber(code, date.monthIndex);
    const bool leapMonth = lunarMonthIsLeap(code, date.monthIndex);
    // The branch names both the animal and the branch character of the caption.
    const int branch = lunarBranchOf(date.yearIndex);
    writeText(buffers->caption,
              fillTemplate(calendarName(NameTable::LunarCaptionForm, 0, language),
                           {calendarName(NameTable::Animal, branch, language),
                            calendarName(NameTable::Stem, lunarStemOf(date.yearIndex), language),
                            calendarName(NameTable::Branch, branch, language)}));
    writeText(buffers->monthDay,
              fillTemplate(calendarName(NameTable::LunarMonthDayForm, 0, language),
                           {leapMonth ? calendarName(NameTable::LeapMark, 0, language) : QString(),
                            calendarName(NameTable::LunarMonth, month - 1, language),
                            calendarName(NameTable::LunarDay, date.dayOffset, language)}));
    // A leap 4th month's first day gives "L4D1", the same key as the ordinary 4th month; leapMonth
    // tells them apart.
    std::snprintf(buffers->key, sizeof buffers->key, "L%dD%d", month, date.dayOffset + 1);
    buffers->lastDayOfYear = date.lastDayOfYear;
    buffers->leapMonth = leapMonth;
    buffers->yearIndex = date.yearIndex;
    buffers->month = month;
    buffers->day = date.dayOffset + 1;
}

LunarTexts lunarTextsOfDate(int64_t year, int month, int day, Language language) {
    LunarBuffers buffers;
    formatLunarDate(lunarDayOfDate(year, month, day), &buffers, language);
    return {QString::fromUtf8(buffers.caption),
            QString::fromUtf8(buffers.monthDay),
            QString::fromLatin1(buffers.key),
            buffers.lastDayOfYear,
            buffers.leapMonth,
            buffers.yearIndex,
            buffers.month,
            buffers.day};
}
