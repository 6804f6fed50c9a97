#pragma once

#include <QString>

// The weekday a locale's weeks start on, 0 = Sunday to 6 = Saturday: as the C library's data
// for the installed locale has it, as the desktop's other programs do (Monday for zh_CN and
// en_GB, Sunday for zh_TW, en_US and C), else as the toolkit's calendar data has it. A name
// neither can place, or an empty one, starts on Sunday as the grid always did.
int firstWeekdayOfLocale(const QString& locale);

// The same for the time locale of an environment: LC_ALL, then LC_TIME, then LANG, the first
// that is set and not empty, as the C library reads it for dates.
int firstWeekdayOfEnvironment(const QString& lcAll, const QString& lcTime, const QString& lang);

// The same for the process's own environment.
int firstWeekdayOfProcess();
