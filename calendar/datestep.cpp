/*
 * Day steps go through daysFromCivil and back; month steps go through a year * 12 + month index.
 * The rest converts between CivilDay and struct tm fields.
 */
#include "calendar/datestep.h"

#include "calendar/civildate.h"

namespace {
// The inverse of daysFromCivil, in the same 400-year eras that start on March 1.
CivilDay civilFromDays(int64_t days) {
    days += 719468;
    // Floors negative day counts, as daysFromCivil floors negative years.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February end an era year that began in March, so they belong to the next civil
    // year.
    return {int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}
} // namespace

CivilDay civilDayOf(const struct tm& time) {
    return {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday};
}

CivilDay stepDays(CivilDay from, int days) {
    return civilFromDays(daysFromCivil(from.year, from.month, from.day) + days);
}

CivilDay stepMonths(CivilDay from, int months, int wantedDay) {
    const int64_t index = int64_t(from.year) * 12 + (from.month - 1) + months;
    // Floor division: index -1 gives year -1 and month 12.
    const int64_t year = (index >= 0 ? index : index - 11) / 12;
    const int month = int(index - year * 12) + 1;
    const int length = daysInMonth(year, month);
    // Clamps to the month's length: wantedDay 31 in April gives the 30th.
    const int day = wantedDay < 1 ? 1 : (wantedDay > length ? length : wantedDay);
    return {int(year), month, day};
}

int weekdayOf(CivilDay date) {
    // 1970-01-01 was a Thursday.
    const int64_t days = daysFromCivil(date.year, date.month, date.day);
    // Adding 11 keeps a negative remainder positive and maps day 0 to 4 (Thursday); day -1 gives
    // 3.
    return int(((days % 7) + 11) % 7);
}

struct tm withDate(struct tm time, CivilDay date) {
    time.tm_year = date.year - 1900;
    time.tm_mon = date.month - 1;
    time.tm_mday = date.day;
    time.tm_wday = weekdayOf(date);
    time.tm_yday =
        int(daysFromCivil(date.year, date.month, date.day) - daysFromCivil(date.year, 1, 1));
    return time;
}

int dateKey(const struct tm& time) {
    // tm_mon stays below 12 and tm_mday below 100, so each date has its own key: tm_year 107,
    // December 8 gives 1071108.
    return time.tm_year * 10000 + time.tm_mon * 100 + time.tm_mday;
}
