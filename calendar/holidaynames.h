#pragma once

#include "calendar/holidays.h"
#include "i18n/language.h"

#include <QString>

// A marked day's name for people: the shipped name in simplified Chinese, traditional Chinese
// or English; the user's own names as they were written. Empty for an unmarked day.
QString holidayName(const HolidayMark& mark, Language language);

// The short word for the kind of day: 休 or 班 in Chinese, "day off" or "working day" in
// English; empty for None.
QString dayOffWord(DayOff kind, Language language);
