#pragma once

#include "i18n/language.h"

#include <QString>

// The calendar's own words, each table counted from 0 in calendar order.
enum class NameTable {
    // 甲 to 癸 and 子 to 亥; written alike in every language, since English pages name the
    // year by its animal alone.
    Stem,
    Branch,
    // 鼠 to 猪, "Rat" to "Pig".
    Animal,
    // 正 to 腊 (before "月"), "1st" to "12th" (before " month").
    LunarMonth,
    // 初一 to 三十, "1" to "30".
    LunarDay,
    // One entry: the mark before a leap month, 闰 or "leap ".
    LeapMark,
    // Two entries each: how a language puts a lunar date's names together, with placeholders
    // as fillTemplate fills them, then the text of a date outside the lunar table. The year
    // caption takes animal, stem and branch, in that order since English names the year by
    // its animal alone: a column "甲\r\n子\r\n *\r\n鼠\r\n", or "Year of the Rat". The month
    // and day take leap mark, month and day: 闰四月初一, "leap 4th month, day 1".
    LunarCaptionForm,
    LunarMonthDayForm,
    // 小寒 to 冬至, in the order of the Gregorian year.
    SolarTerm,
    // The day page's weekday from Sunday: a column of CR LF-ended characters in Chinese
    // (星 期 日), the whole name in English ("Sunday").
    Weekday,
    // The month grid's weekday heads from Sunday: one character, one letter in English.
    WeekdayLetter,
    // The month in a page caption: its number in Chinese, its name ("September") in English.
    Month,
};

// The name at index of a table in a language; empty for an index outside the table.
QString calendarName(NameTable table, int index, Language language);

// How many names a table holds.
int calendarNameCount(NameTable table);
