#pragma once

#include "calendar/lunar.h"
#include "i18n/language.h"
#include "i18n/region.h"

#include <QString>
#include <ctime>

// What the month grid prints under a day, as a Chinese wall calendar does: the lunar day
// (初五), the lunar month's name on its first day (八月, 闰六月), or in its place the day's
// festival or solar term (春节, 清明). A major festival (a public holiday's, the great
// traditional ones) goes before the term; the term goes before the lesser festivals.
// English grids, for readers without Chinese, print the lunar day's number ("15") and the
// month on its first day ("8th mo", "leap 6"); a festival or term day keeps its number and
// takes the festival colour, and its names are in the tooltip.
struct GridNote {
    QString text;
    // A festival or solar term: printed in the festival colour.
    bool festive = false;
};

// The note of a date (tm_year, tm_mon, tm_mday and tm_wday are read) in a language, with the
// festivals of a region: the mainland's, Taiwan's, or Hong Kong's and Macau's.
GridNote gridNoteOf(const struct tm& date, Language language, Region region);

// The short name a grid prints for the day's festival of the region, in a script (simplified
// or traditional Chinese; in English the name the tooltip gives), and whether it is a major
// one; an empty name where the day has none the grid prints. lunar is the date's own lunar
// texts.
struct GridFestival {
    QString name;
    bool major = false;
};
GridFestival gridFestivalOf(const struct tm& date, const LunarTexts& lunar, Language language,
                            Region region);
