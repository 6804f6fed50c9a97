#include "calendar/lunar.h"

#include "calendar/civildate.h"
#include "calendar/lunaryears.h"

#include <QByteArray>
#include <cstdio>

namespace {
const char* const stemNames[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
const char* const branchNames[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                     "午", "未", "申", "酉", "戌", "亥"};
const char* const animalNames[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                     "马", "羊", "猴", "鸡", "狗", "猪"};
const char* const monthNames[12] = {"正", "二", "三", "四", "五", "六",
                                    "七", "八", "九", "十", "冬", "腊"};
const char* const dayNames[30] = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八",
                                  "初九", "初十", "十一", "十二", "十三", "十四", "十五", "十六",
                                  "十七", "十八", "十九", "二十", "廿一", "廿二", "廿三", "廿四",
                                  "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
// The traditional characters of the names that differ; stems, branches and day names are
// written alike.
const char* const animalNamesTraditional[12] = {"鼠", "牛", "虎", "兔", "龍", "蛇",
                                                "馬", "羊", "猴", "雞", "狗", "豬"};
const char* const monthNamesTraditional[12] = {"正", "二", "三", "四", "五", "六",
                                               "七", "八", "九", "十", "冬", "臘"};
const char* const animalNamesEnglish[12] = {"Rat",   "Ox",   "Tiger",  "Rabbit",  "Dragon", "Snake",
                                            "Horse", "Goat", "Monkey", "Rooster", "Dog",    "Pig"};
const char* const unknownName = "未知";
const char* const unknownEnglish = "unknown";
const char* const captionFormat = "%s\r\n%s\r\n *\r\n%s\r\n";
const char* const monthDayFormat = "%s%s月%s";

const char* ordinalSuffix(int number) {
    if (number % 100 >= 11 && number % 100 <= 13)
        return "th";
    switch (number % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

int leapMonthOf(uint32_t code) {
    return static_cast<int>((code >> 16) & 0xF);
}

int monthCountOf(uint32_t code) {
    return leapMonthOf(code) != 0 ? 13 : 12;
}

int monthLength(uint32_t code, int n, int k) {
    return (code >> (n - 1 - k)) & 1 ? 30 : 29;
}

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
    return days < 0 ? lunarDayOutside : static_cast<uint32_t>(days);
}

bool findLunarDate(uint32_t days, LunarDate* date) {
    uint32_t start = 0;
    for (int i = 0; i < lunarYearCount; ++i) {
        const uint32_t code = lunarYearCodes[i];
        const int n = monthCountOf(code);
        // Whole years are passed at once; only the year that holds the day is walked.
        const int length = yearLength(code, n);
        if (days >= start + length) {
            start += length;
            continue;
        }
        for (int k = 0; k < n; ++k) {
            const int month = monthLength(code, n, k);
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
        if (language == Language::English) {
            std::snprintf(buffers->caption, sizeof buffers->caption, "%s", unknownEnglish);
            std::snprintf(buffers->monthDay, sizeof buffers->monthDay, "%s", unknownEnglish);
        } else {
            std::snprintf(buffers->caption, sizeof buffers->caption, captionFormat, unknownName,
                          unknownName, unknownName);
            std::snprintf(buffers->monthDay, sizeof buffers->monthDay, monthDayFormat, unknownName,
                          unknownName, unknownName);
        }
        // No lunar date, so no festival member can be named after it.
        buffers->key[0] = '\0';
        buffers->lastDayOfYear = false;
        return;
    }
    const int leap = leapMonthOf(lunarYearCodes[date.yearIndex]);
    const int k = date.monthIndex;
    // A leap month repeats the number of the month before it, and the later months shift
    // back by one.
    const int month = leap != 0 && k >= leap ? k : k + 1;
    const int branch = (date.yearIndex + 4) % 12;
    const bool leapMonth = leap != 0 && k == leap;
    if (language == Language::English) {
        // Read as a sentence: "Year of the Horse", "leap 4th month, day 1".
        std::snprintf(buffers->caption, sizeof buffers->caption, "Year of the %s",
                      animalNamesEnglish[branch]);
        std::snprintf(buffers->monthDay, sizeof buffers->monthDay, "%s%d%s month, day %d",
                      leapMonth ? "leap " : "", month, ordinalSuffix(month), date.dayOffset + 1);
    } else {
        const bool traditional = language == Language::Traditional;
        std::snprintf(buffers->caption, sizeof buffers->caption, captionFormat,
                      stemNames[(date.yearIndex + 6) % 10], branchNames[branch],
                      (traditional ? animalNamesTraditional : animalNames)[branch]);
        std::snprintf(buffers->monthDay, sizeof buffers->monthDay, monthDayFormat,
                      leapMonth ? (traditional ? "閏" : "闰") : "",
                      (traditional ? monthNamesTraditional : monthNames)[month - 1],
                      dayNames[date.dayOffset]);
    }
    std::snprintf(buffers->key, sizeof buffers->key, "L%dD%d", month, date.dayOffset + 1);
    buffers->lastDayOfYear = date.lastDayOfYear;
}

LunarTexts lunarTextsOfDate(int64_t year, int month, int day, Language language) {
    LunarBuffers buffers;
    formatLunarDate(lunarDayOfDate(year, month, day), &buffers, language);
    return {QString::fromUtf8(buffers.caption), QString::fromUtf8(buffers.monthDay),
            QString::fromLatin1(buffers.key), buffers.lastDayOfYear};
}
