/*
 * Proleptic Gregorian arithmetic: the leap-year rule, month lengths, date validity and a day count
 * from 1970-01-01 built from 400-year eras.
 */
#include "calendar/civildate.h"

bool isLeapYear(int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int64_t year, int month) {
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return lengths[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

bool isCivilDate(int64_t year, int month, int day) {
    return day >= 1 && day <= daysInMonth(year, month);
}

int64_t daysFromCivil(int64_t year, int month, int day) {
    // Counts in 400-year eras of 146097 days, each year starting on March 1 so that the leap
    // day comes last.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    // Floors negative years: y = -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // Shifts March to 0 and February to 11; (153 * m + 2) / 5 is each shifted month's first day: m
    // = 1 (April) gives 31.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Subtracting 719468 makes 1970-01-01 day 0.
    return era * 146097 + dayOfEra - 719468;
}
