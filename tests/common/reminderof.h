#pragma once

#include "calendar/reminder.h"

#include <QString>

// A reminder for a test, its fields in the order the reminders file writes them.
inline Reminder reminderOf(Reminder::Kind kind, int month, int day, const QString& name = QString(),
                           int year = 0, bool leap = false, int daysAhead = 0) {
    Reminder reminder;
    reminder.name = name;
    reminder.kind = kind;
    reminder.month = month;
    reminder.day = day;
    reminder.year = year;
    reminder.leap = leap;
    reminder.daysAhead = daysAhead;
    return reminder;
}
