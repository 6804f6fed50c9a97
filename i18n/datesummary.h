#pragma once

#include "i18n/language.h"

#include <QString>
#include <QStringList>

// What the clock says about a date when the pointer rests on it, and to a screen reader.
struct DateFacts {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;
    int weekday = 0; // 0 = Sunday
    // The lunar year's stem, branch and animal ("乙", "巳", "蛇"; "Snake") and the lunar month
    // and day as the day page writes them ("腊月廿九", "12th month, day 29"); empty outside
    // the lunar table.
    QString stem;
    QString branch;
    QString animal;
    QString lunarMonthDay;
    // The user's own reminders of the day, as the page titles them (奶奶生日（80周年）).
    QStringList reminders;
    // The day's solar term and festivals, in the order the page shows them.
    QStringList events;
    // The official mark's word (休, "day off") and the holiday's name; empty for none.
    QString dayOffWord;
    QString holidayName;
    // The time and date in the user's home time zone, and the zone's name; empty for none.
    QString homeZone;
    int homeMonth = 0;
    int homeDay = 0;
    int homeWeekday = 0;
    int homeHour = 0;
    int homeMinute = 0;
};

// The summary, one fact a line: the date and weekday, the lunar date with the year's stem,
// branch and animal, each reminder, the events, the official mark, the time at home. In Chinese
// "2026年2月16日 星期一", "农历乙巳蛇年 腊月廿九"; in English "Monday, 16 February 2026",
// "Lunar 12th month, day 29, Year of the Snake (乙巳)".
QString dateSummary(const DateFacts& facts, Language language);

// The time as a screen reader says it: "10:08" in every language.
QString spokenTime(int hour, int minute);
