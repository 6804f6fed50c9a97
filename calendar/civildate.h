#pragma once

#include <cstdint>

// Plain arithmetic on dates of the proleptic Gregorian calendar, with months 1 to 12: no time
// zone and no library clock, so a date means the same day wherever the clock runs.

bool isLeapYear(int64_t year);

// The days of a month, 0 for a month outside 1 to 12.
int daysInMonth(int64_t year, int month);

// True for a date that exists: month 1 to 12, day 1 to the month's length.
bool isCivilDate(int64_t year, int month, int day);

// Days from 1970-01-01 to a date, negative before it.
int64_t daysFromCivil(int64_t year, int month, int day);
