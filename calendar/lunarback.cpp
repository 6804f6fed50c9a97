#include "calendar/lunarback.h"

#include "calendar/lunar.h"
#include "calendar/lunaryears.h"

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
        for (int index = 0; index < lunarMonthCount(code); ++index) {
            const int length = lunarMonthLength(code, index);
            if (i == yearIndex && lunarMonthNumber(code, index) == month &&
                lunarMonthIsLeap(code, index) == leap) {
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
