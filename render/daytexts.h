#pragma once

#include "calendar/holidays.h"
#include "i18n/language.h"
#include "render/daypage.h"

// A day off or make-up working day names its holiday among the day's events where the day has
// no festival of its own (the days around National Day). Chinese pages put the 休 or 班 mark
// beside the festival box; English ones say "Day off" or "Working day" first among the events.
void addDayOffMark(DayPageTexts* texts, const HolidayMark& mark, Language language);
