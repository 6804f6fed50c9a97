#pragma once

#include <QString>
#include <cstdint>
#include <ctime>

// 2000-02-04 16:00 UTC, that is 2000-02-05 00:00 at UTC+8: the first day of lunar year 2000.
// Lunar days are whole 86400-second steps from here, so the lunar date turns at midnight
// UTC+8 whatever the local time zone.
constexpr time_t lunarEpoch = 949680000;

// The day count of every moment the year table does not reach, before the epoch included.
constexpr uint32_t lunarDayOutside = UINT32_MAX;

struct LunarTexts {
    // Stem, branch, " *" and animal, each line ended by CR LF.
    QString caption;
    // Leap mark, month name, "月" and day name, such as 闰四月初一.
    QString monthDay;
    // "L<month>D<day>", the same for a leap month and the month it repeats; empty for a date
    // outside the table.
    QString key;
};

struct LunarDate {
    int yearIndex = 0;
    // Calendar order, the leap month counted in its place.
    int monthIndex = 0;
    // 0 on the first day of the month.
    int dayOffset = 0;
};

// The formatted texts as UTF-8 (caption, monthDay) and ASCII (key), NUL-terminated.
struct LunarBuffers {
    char caption[64] = {};
    char monthDay[64] = {};
    char key[64] = {};
};

uint32_t lunarDayCount(time_t t);

// False when the day lies beyond the last table year.
bool findLunarDate(uint32_t days, LunarDate* date);

// Fills the buffers for a day count; outside the table with the "未知" placeholders and an
// empty key.
void formatLunarDate(uint32_t days, LunarBuffers* buffers);

LunarTexts lunarTexts(time_t t);
