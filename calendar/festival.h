#pragma once

#include <QString>
#include <QStringList>
#include <ctime>

// Which occurrence of its weekday in the month a day of the month is: days 1 to 7 give 1,
// 29 to 31 give 5.
int weekOfMonth(int monthDay);

// The archive members that may hold the day's text, in the order tar is asked for them: the
// weekday rule ("days/M5W2D0.txt"), the fixed date ("days/M5D13.txt") and the lunar date
// ("days/L3D27.txt"). The lunar member is left out when the key is empty or not a lunar key.
QStringList festivalMemberNames(const struct tm& date, const QString& lunarKey);

// The shell command that extracts the day's members from data.tgz into the cache file.
QString festivalCommand(const struct tm& date, const QString& lunarKey, const QString& cachePath);

// The first line (at most 63 bytes, decoded from GB2312) of the day's festival text, or an
// empty string. Extracts from data.tgz in the working directory into the cache file when the
// cache is missing or was filled for another date; otherwise reads the cache again.
QString festivalText(const struct tm& date, const QString& lunarKey, const QString& cachePath);

// Removes the festival cache file, so that the next lookup extracts the day's text afresh.
void clearFestivalCache(const QString& cachePath);
