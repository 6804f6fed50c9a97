#include "calendar/lunar.h"

#include "calendar/lunaryears.h"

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
const char* const unknownName = "未知";
const char* const captionFormat = "%s\r\n%s\r\n *\r\n%s\r\n";
const char* const monthDayFormat = "%s%s月%s";

constexpr int secondsPerDay = 86400;

int leapMonthOf(uint32_t code) {
    return static_cast<int>((code >> 16) & 0xF);
}

int monthCountOf(uint32_t code) {
    return leapMonthOf(code) != 0 ? 13 : 12;
}
} // namespace

uint32_t lunarDayCount(time_t t) {
    const double days = std::difftime(t, lunarEpoch) / secondsPerDay;
    // Before the epoch the table says nothing; truncating toward zero would put the last
    // hours before it on the epoch's own day.
    if (days < 0 || days >= static_cast<double>(lunarDayOutside))
        return lunarDayOutside;
    return static_cast<uint32_t>(days);
}

bool findLunarDate(uint32_t days, LunarDate* date) {
    uint32_t start = 0;
    for (int i = 0; i < lunarYearCount; ++i) {
        const uint32_t code = lunarYearCodes[i];
        const int n = monthCountOf(code);
        for (int k = 0; k < n; ++k) {
            const uint32_t length = (code >> (n - 1 - k)) & 1 ? 30 : 29;
            if (start + length > days) {
                *date = {i, k, static_cast<int>(days - start)};
                return true;
            }
            start += length;
        }
    }
    return false;
}

void formatLunarDate(uint32_t days, LunarBuffers* buffers) {
    LunarDate date;
    if (!findLunarDate(days, &date)) {
        std::snprintf(buffers->caption, sizeof buffers->caption, captionFormat, unknownName,
                      unknownName, unknownName);
        std::snprintf(buffers->monthDay, sizeof buffers->monthDay, monthDayFormat, unknownName,
                      unknownName, unknownName);
        // No lunar date, so no festival member can be named after it.
        buffers->key[0] = '\0';
        return;
    }
    const int leap = leapMonthOf(lunarYearCodes[date.yearIndex]);
    const int k = date.monthIndex;
    // A leap month repeats the number of the month before it, and the later months shift
    // back by one.
    const int month = leap != 0 && k >= leap ? k : k + 1;
    std::snprintf(buffers->caption, sizeof buffers->caption, captionFormat,
                  stemNames[(date.yearIndex + 6) % 10], branchNames[(date.yearIndex + 4) % 12],
                  animalNames[(date.yearIndex + 4) % 12]);
    std::snprintf(buffers->monthDay, sizeof buffers->monthDay, monthDayFormat,
                  leap != 0 && k == leap ? "闰" : "", monthNames[month - 1],
                  dayNames[date.dayOffset]);
    std::snprintf(buffers->key, sizeof buffers->key, "L%dD%d", month, date.dayOffset + 1);
}

LunarTexts lunarTexts(time_t t) {
    LunarBuffers buffers;
    formatLunarDate(lunarDayCount(t), &buffers);
    return {QString::fromUtf8(buffers.caption), QString::fromUtf8(buffers.monthDay),
            QString::fromLatin1(buffers.key)};
}
