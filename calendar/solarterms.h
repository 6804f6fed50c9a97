#pragma once

#include "i18n/language.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// The 24 solar terms as China's calendar prints them: a term falls on the day, in China time
// (UTC+8), on which the sun's apparent longitude reaches a multiple of 15 degrees. Indices
// follow the Gregorian year: 0 is 小寒 (285 degrees, early January), 23 is 冬至 (270 degrees),
// so terms 2k and 2k + 1 fall in month k + 1.
constexpr int solarTermCount = 24;
constexpr int solarTermFirstYear = 2000;
constexpr int solarTermLastYear = 2100;

// The term on a civil date (month 1 to 12), or -1 for none or a date outside the table.
int solarTermOn(int year, int month, int day);

// The name of a term in a language, such as 清明, 驚蟄 or "Winter Solstice"; empty for an
// index outside 0 to 23.
QString solarTermName(int index, Language language = Language::Simplified);

// The instant a term of a year begins, in seconds since 1970 UTC; none outside the table.
std::optional<qint64> solarTermInstant(int year, int index);
