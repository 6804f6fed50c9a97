#pragma once

#include <QDate>
#include <ctime>

// A date as the pages and the festival lookups take it: year, month, day and weekday, at noon.
inline struct tm brokenDownDate(const QDate& date) {
    struct tm day = {};
    day.tm_year = date.year() - 1900;
    day.tm_mon = date.month() - 1;
    day.tm_mday = date.day();
    day.tm_wday = date.dayOfWeek() % 7;
    day.tm_hour = 12;
    return day;
}
