#pragma once

#include "calendar/reminder.h"

#include <vector>

// A reminder's occasion within a stretch of days: the day, the reminder's index in its list,
// and the year the occasion belongs to (the lunar year for lunar reminders), which counts it.
struct ReminderDay {
    CivilDay day;
    int index = 0;
    int year = 0;
};

// Every occasion of the reminders from first through last, by day and then in the list's
// order. Each reminder is placed once a year, not once a day, so that a month's grid with a
// thousand reminders stays cheap.
std::vector<ReminderDay> reminderDaysBetween(const std::vector<Reminder>& reminders,
                                             const CivilDay& first, const CivilDay& last);

// Those of one day.
inline std::vector<ReminderDay> reminderDaysOn(const std::vector<Reminder>& reminders,
                                               const CivilDay& day) {
    return reminderDaysBetween(reminders, day, day);
}
