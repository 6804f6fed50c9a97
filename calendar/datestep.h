#pragma once

#include <cstdint>
#include <ctime>

// A day of the proleptic Gregorian calendar, month 1 to 12, as the calendar pages step
// through it: no time zone, so a step never lands on the same day twice or skips one on a
// day that the zone shifts.
struct CivilDay {
    int year = 1970;
    int month = 1;
    int day = 1;

    friend bool operator==(const CivilDay& a, const CivilDay& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
    friend bool operator!=(const CivilDay& a, const CivilDay& b) { return !(a == b); }
    // Earlier in time.
    friend bool operator<(const CivilDay& a, const CivilDay& b) {
        if (a.year != b.year)
            return a.year < b.year;
        if (a.month != b.month)
            return a.month < b.month;
        return a.day < b.day;
    }
};

// The date of a broken-down time.
CivilDay civilDayOf(const struct tm& time);

// The date that many days later (earlier when negative).
CivilDay stepDays(CivilDay from, int days);

// The same day number that many months later (earlier when negative), cut to the month's
// length: wantedDay 31 gives the 28th or 29th in February and the 31st again in March.
CivilDay stepMonths(CivilDay from, int months, int wantedDay);

// The key of a page's date, which changes at midnight: tm_year * 10000 + tm_mon * 100 +
// tm_mday.
int dateKey(const struct tm& time);

// 0 = Sunday to 6 = Saturday.
int weekdayOf(CivilDay date);

// The time with its date fields (year, month, day, weekday, day of the year) replaced by the
// given date; the time of day stays.
struct tm withDate(struct tm time, CivilDay date);
