#pragma once

#include "calendar/holidays.h"
#include "calendar/reminder.h"
#include "i18n/language.h"
#include "i18n/region.h"
#include "render/monthpage.h"

// What the grid of a month (1 to 12) shows beyond its numbers: every day's note (gridNoteOf),
// official mark and reminders, weeks from firstWeekday. The marks' words are 休 and 班 in
// Chinese; English grids show none, and a day off's number in the weekend colour says it.
MonthPageTexts monthPageTexts(int year, int month, int firstWeekday, Language language,
                              Region region, const HolidayTable& holidays,
                              const std::vector<Reminder>& reminders = {});
