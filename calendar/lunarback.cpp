#include "calendar/lunarback.h"

#include "calendar/lunar.h"
#include "calendar/lunaryears.h"

namespace {
int leapMonthOf(uint32_t code) {
    return static_cast<int>((code >> 16) & 0xF);
}

int monthLength(uint32_t code, int count, int index) {
    return (code >> (count - 1 - index)) & 1 ? 30 : 29;
}
} // namespace

// Walks the table from its first day, month by month: a path of its own beside findLunarDate,
// which walks from a day count to the lunar date.
std::optional<CivilDay> civilDayOfLunar(int lunarYear, int month, int day, bool leap) {
    const int yearIndex = lunarYear - lunarFirstYear;
    if (yearIndex < 0 || yearIndex >= lunarYearCount || month < 1 || month > 12 || day < 1 ||
        day > 30)
        return std::nullopt;
    int days = 0;
    for (int i = 0; i <= yearIndex; ++i) {
        const uint32_t code = lunarYearCodes[i];
        const int leapMonth = leapMonthOf(code);
        const int count = leapMonth != 0 ? 13 : 12;
        for (int index = 0; index < count; ++index) {
            // The leap month follows the month whose number it repeats.
            const bool isLeap = leapMonth != 0 && index == leapMonth;
            const int number = leapMonth != 0 && index >= leapMonth ? index : index + 1;
            const int length = monthLength(code, count, index);
            if (i == yearIndex && number == month && isLeap == leap) {
                if (day > length)
                    return std::nullopt;
                return stepDays(CivilDay{lunarEpochYear, lunarEpochMonth, lunarEpochDay},
                                days + day - 1);
            }
            days += length;
        }
    }
    return std::nullopt;
}
