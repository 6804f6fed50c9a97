#pragma once

#include "i18n/language.h"

#include <QString>
#include <cstdint>

// Lunar year 2000 begins on the civil date 2000-02-05. A lunar day is a civil day: the lunar
// date of a day page is the one of the date the page shows, in whatever time zone the clock
// runs, so the lunar date turns at local midnight together with the Gregorian one.
constexpr int lunarEpochYear = 2000;
constexpr int lunarEpochMonth = 2;
constexpr int lunarEpochDay = 5;

// The day count of every date the year table does not reach, before the epoch included.
constexpr uint32_t lunarDayOutside = UINT32_MAX;

// The texts are written in simplified or traditional Chinese, or in English, where the caption
// is one line such as "Year of the Horse" and the month and day read "leap 4th month, day 1".
struct LunarTexts {
    // Stem, branch, " *" and animal, each line ended by CR LF.
    QString caption;
    // Leap mark, month name, "月" and day name, such as 闰四月初一.
    QString monthDay;
    // "L<month>D<day>", the same for a leap month and the month it repeats; empty for a date
    // outside the table.
    QString key;
    // The day before a lunar new year (除夕), whether 腊月 has 29 or 30 days.
    bool lastDayOfYear = false;
    // A day of a leap month: it repeats the month before it, but not that month's festivals.
    bool leapMonth = false;
    // The lunar year's index in the table, the month's number (1 to 12; a leap month has the
    // number it repeats) and the day (1 to 30); -1, 0 and 0 outside the table.
    int yearIndex = -1;
    int month = 0;
    int day = 0;
};

// The lunar key whose festivals the day has: none in a leap month, whose 初五 is not 端午节.
inline QString festivalKey(const LunarTexts& lunar) {
    return lunar.leapMonth ? QString() : lunar.key;
}

struct LunarDate {
    int yearIndex = 0;
    // Calendar order, the leap month counted in its place.
    int monthIndex = 0;
    // 0 on the first day of the month.
    int dayOffset = 0;
    bool lastDayOfYear = false;
};

// The formatted texts as UTF-8 (caption, monthDay) and ASCII (key), NUL-terminated.
struct LunarBuffers {
    char caption[64] = {};
    char monthDay[64] = {};
    char key[64] = {};
    bool lastDayOfYear = false;
    bool leapMonth = false;
    int yearIndex = -1;
    int month = 0;
    int day = 0;
};

// Days from 2000-02-05 to a civil date; lunarDayOutside before it or for no such date.
uint32_t lunarDayOfDate(int64_t year, int month, int day);

// False when the day lies beyond the last table year.
bool findLunarDate(uint32_t days, LunarDate* date);

// Fills the buffers for a day count; outside the table with the "未知" placeholders and an
// empty key ("unknown" in English).
void formatLunarDate(uint32_t days, LunarBuffers* buffers,
                     Language language = Language::Simplified);

// The lunar texts of a civil date (month 1 to 12), as the day page shows them for that date.
LunarTexts lunarTextsOfDate(int64_t year, int month, int day,
                            Language language = Language::Simplified);
